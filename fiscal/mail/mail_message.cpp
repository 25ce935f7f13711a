#include "fiscal/mail/mail_message.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "fiscal/mail/mailbox.h"
#include "fiscal/mail/mime_encoding.h"
#include "foundation/date_text.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

MimeCharset CharsetOf(TMimeChar charset) {
  switch (charset) {
    case TMimeChar::CP1252: return {"windows-1252", 1252};
    case TMimeChar::ISO_8859_1: return {"ISO-8859-1", kCodePageLatin1};
    default: return {"UTF-8", kCodePageUtf8};
  }
}

std::string_view MediaTypeOf(std::string_view fileName) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {".xml", "application/xml"}, {".pdf", "application/pdf"}, {".zip", "application/zip"}, {".txt", "text/plain"},
      {".html", "text/html"},      {".htm", "text/html"},       {".png", "image/png"},       {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},     {".gif", "image/gif"}};
  for (const auto& [extension, type] : kTypes) {
    if (EqualsNoCase(ExtensionPart(fileName), extension)) return type;
  }
  return "application/octet-stream";
}

std::string FormatMailDate(DateTime local) {
  static constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const DateTimeParts at = local.Parts();
  const auto offset = static_cast<int>(Current<Clock>().UtcOffset().count());
  return fmt::format("{}, {} {} {:04} {:02}:{:02}:{:02} {}{:02}{:02}", kDays[local.Weekday().c_encoding()], at.day,
                     kMonths[at.month - 1], at.year, at.hour, at.minute, at.second, offset < 0 ? '-' : '+',
                     std::abs(offset) / 60, std::abs(offset) % 60);
}

std::string UniqueToken() {
  RandomSource& random = Current<RandomSource>();
  return fmt::format("{:08X}{:08X}", random.Between(0, INT32_MAX), random.Between(0, INT32_MAX));
}

std::string NewMessageId(std::string_view sender) {
  const size_t at = sender.rfind('@');
  const std::string_view domain = at == sender.npos ? "localhost" : sender.substr(at + 1);
  return fmt::format("<{}.{}@{}>", DateTimeToCompactText(DateTime::Now()), UniqueToken(), OnOneLine(domain));
}

// Nothing for an empty value.
std::string HeaderLine(std::string_view name, std::string_view value) {
  return value.empty() ? "" : fmt::format("{}: {}\r\n", name, value);
}

std::string_view PriorityLines(TMessPriority priority) {
  switch (priority) {
    case TMessPriority::MP_low: return "X-Priority: 5\r\nPriority: non-urgent\r\nImportance: low\r\n";
    case TMessPriority::MP_high: return "X-Priority: 1\r\nPriority: urgent\r\nImportance: high\r\n";
    default: return {};
  }
}

// "=_" occurs in neither quoted-printable nor Base64 data, so no content can be taken for the boundary.
std::string Multipart(std::string_view subtype, const std::vector<std::string>& parts) {
  const std::string boundary = fmt::format("=_{}_{}", subtype, UniqueToken());
  std::string text = fmt::format("Content-Type: multipart/{};\r\n boundary=\"{}\"\r\n\r\n", subtype, boundary);
  for (const std::string& part : parts) text.append("--" + boundary + kCrLf).append(part).append(kCrLf);
  return text.append("--" + boundary + "--" + kCrLf);
}

// Writes the texts of one message in its character set.
class MimeWriter {
 public:
  explicit MimeWriter(const MailMessage& message)
      : FCharset(CharsetOf(message.DefaultCharset)), FHostCodePage(CharsetOf(message.IDECharset).codePage) {}

  std::string Text(std::string_view given) const {
    return IsValidUtf8(given) ? std::string(given) : DecodeText(given, FHostCodePage);
  }

  std::string Unstructured(std::string_view given) const {
    const std::string text = OnOneLine(Text(given));
    return IsPlainHeaderText(text) ? text : EncodeWords(text, FCharset);
  }

  std::string Address(std::string_view entry) const {
    const Mailbox mailbox = ParseMailbox(OnOneLine(Text(entry)));
    if (IsPlainHeaderText(mailbox.name)) return FormatMailbox(mailbox.name, mailbox.address);
    return fmt::format("{} <{}>", EncodeWords(mailbox.name, FCharset), mailbox.address);
  }

  std::string AddressList(const std::vector<std::string>& entries) const {
    std::vector<std::string> addresses;
    addresses.reserve(entries.size());
    for (const std::string& entry : entries) addresses.push_back(Address(entry));
    return Join(addresses, ",\r\n ");
  }

  std::string TextPart(std::string_view type, std::string_view description, std::string_view given) const {
    return HeaderLine("Content-Type", fmt::format("{}; charset={}", type, FCharset.name)) +
           HeaderLine("Content-Transfer-Encoding", "quoted-printable") + HeaderLine("Content-Disposition", "inline") +
           HeaderLine("Content-Description", description) + kCrLf +
           EncodeQuotedPrintable(EncodeText(Text(given), FCharset.codePage));
  }

  std::string AttachmentPart(const TMailAttachment& attachment, bool referenced) const {
    const std::string fileName = OnOneLine(Text(attachment.FileName));
    std::string type(MediaTypeOf(fileName));
    if (type.starts_with("text/")) type += fmt::format("; charset={}", FCharset.name);
    const bool isInline = attachment.Disposition == TMailAttachmentDisposition::adInline;

    std::string part = HeaderLine("Content-Type", type + Parameter("name", fileName));
    part += HeaderLine("Content-Transfer-Encoding", "base64");
    part += HeaderLine("Content-Disposition", (isInline ? "inline" : "attachment") + Parameter("filename", fileName));
    part += HeaderLine("Content-Description", Unstructured(attachment.Description));
    if (referenced) part += HeaderLine("Content-ID", "<" + OnOneLine(Text(attachment.Description)) + ">");
    return part + kCrLf + EncodeBase64Lines(attachment.Stream);
  }

 private:
  std::string Parameter(std::string_view name, std::string_view value) const {
    return ";\r\n " + EncodeParameter(name, value, FCharset);
  }

  MimeCharset FCharset;
  int FHostCodePage;
};

}  // namespace

Bytes EncodeMailHeader(const MailMessage& message) {
  const MimeWriter writer(message);
  const TMessHeader& header = message.Header;
  const std::string from = writer.Address(FormatMailbox(message.FromName, message.From));

  Bytes lines;
  if (message.DeliveryConfirmation) lines += HeaderLine("Return-Receipt-To", from);
  if (message.ReadingConfirmation) lines += HeaderLine("Disposition-Notification-To", from);
  for (const std::string& custom : header.CustomHeaders) {
    if (const std::string line = OnOneLine(Trim(custom)); !line.empty()) lines += line + kCrLf;
  }
  lines += HeaderLine("From", from);
  lines += HeaderLine("To", writer.AddressList(header.ToList));
  lines += HeaderLine("Cc", writer.AddressList(header.CCList));
  lines += HeaderLine("Reply-To", writer.AddressList(message.ReplyTo));
  lines += HeaderLine("Subject", writer.Unstructured(message.Subject));
  lines += HeaderLine("Organization", writer.Unstructured(header.Organization));
  lines += HeaderLine("Date", FormatMailDate(header.Date.IsEmpty() ? DateTime::Now() : header.Date));
  lines += HeaderLine("Message-ID", NewMessageId(ParseMailbox(message.From).address));
  lines += PriorityLines(message.Priority);
  lines += HeaderLine("X-Mailer", "VuroMail");
  lines += HeaderLine("MIME-Version", "1.0");
  return lines;
}

Bytes EncodeMailBody(const MailMessage& message) {
  const MimeWriter writer(message);
  const std::string html = message.IsHTML ? JoinLines(message.Body) : "";
  const std::string lowerHtml = LowerCase(html);

  std::vector<std::string> parts;
  if (!html.empty()) parts.push_back(writer.TextPart("text/html", "HTML text", html));
  for (const TMailAttachment& attachment : message.Attachments) {
    parts.push_back(writer.AttachmentPart(attachment, Contains(lowerHtml, ":" + LowerCase(attachment.Description))));
  }

  const std::string plain = writer.TextPart("text/plain", "Message text", JoinLines(message.AltBody));
  const bool hasPlain = !message.AltBody.empty();
  if (hasPlain && !html.empty()) return Multipart("alternative", {plain, Multipart("related", parts)});
  if (hasPlain || parts.empty()) parts.insert(parts.begin(), plain);  // a multipart needs at least one part
  return Multipart("mixed", parts);
}

}  // namespace orsel
