#include "fiscal/mail/mail.h"

#include <fmt/format.h>

#include "fiscal/mail/mail_threads.h"
#include "fiscal/mail/mailbox.h"
#include "foundation/date_text.h"
#include "foundation/files.h"
#include "foundation/finally.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using enum TMailStatus;

void AddEntries(std::vector<std::string>& list, std::string_view email, std::string_view name) {
  if (!Trim(name).empty()) {
    list.push_back(FormatMailbox(name, email));
    return;
  }
  email = Trim(email);
  std::vector<std::string> items;
  if (const char delimiter = DetectListDelimiter(email); delimiter != ' ') {
    SplitIntoList(email, delimiter, items);
  } else {
    items.emplace_back(email);
  }
  for (const std::string& item : items) {
    if (!Trim(item).empty()) list.emplace_back(Trim(item));
  }
}

// The same events, called the way the host wants them from another thread. No failure is to be raised there.
MailEvents ForMailThread(const MailEvents& host) {
  const auto synchronized = [&host](auto handler) -> decltype(handler) {
    if (!handler || !host.Synchronize) return handler;
    return
        [handler, synchronize = host.Synchronize](auto&&... arguments) { synchronize([&] { handler(arguments...); }); };
  };
  return {.OnBeforeMailProcess = synchronized(host.OnBeforeMailProcess),
          .OnAfterMailProcess = synchronized(host.OnAfterMailProcess),
          .OnMailProcess = synchronized(host.OnMailProcess),
          .OnMailException = [handler = synchronized(host.OnMailException)](
                                 TVuroMail& mail, const std::exception& error, bool& throwIt) {
            bool ignored = throwIt = false;
            if (handler) handler(mail, error, ignored);
          }};
}

}  // namespace

void TVuroMail::AddAddress(std::string_view email, std::string_view name) { AddEntries(Header.ToList, email, name); }
void TVuroMail::AddCC(std::string_view email, std::string_view name) { AddEntries(Header.CCList, email, name); }
void TVuroMail::AddReplyTo(std::string_view email, std::string_view name) { AddEntries(ReplyTo, email, name); }
void TVuroMail::AddBCC(std::string_view email) { AddEntries(BCC, email, {}); }

void TVuroMail::AddAttachment(std::string_view fileName, std::string_view description,
                              TMailAttachmentDisposition disposition) {
  if (!FileExists(fileName)) Raise("Add Attachment: File not Exists.");
  const std::string name(FileNamePart(fileName));
  Attachments.New(TMailAttachment{.FileName = name,
                                  .Description = description.empty() ? name : std::string(description),
                                  .Stream = ReadFileBytes(fileName),
                                  .Disposition = disposition});
}

void TVuroMail::AddAttachmentData(BytesView content, std::string_view description,
                                  TMailAttachmentDisposition disposition) {
  const std::string name =
      Trim(description).empty() ? "file_" + FormatDateTime(DateTime::Now(), "hhnnsszzz") : std::string(description);
  Attachments.New(
      TMailAttachment{.FileName = name, .Description = name, .Stream = Bytes(content), .Disposition = disposition});
}

void TVuroMail::Clear() {
  Header = {};
  ReplyTo.clear();
  BCC.clear();
  Subject.clear();
  Body.clear();
  AltBody.clear();
  ClearAttachments();
}

void TVuroMail::Assign(const TVuroComponent& source) {
  const auto* other = dynamic_cast<const TVuroMail*>(&source);
  if (!other) throw std::runtime_error("Source must be TVuroMail");
  if (other == this) return;

  TMailAttachments attachments = std::move(Attachments);
  for (const TMailAttachment& attachment : other->Attachments) attachments.New(attachment);
  static_cast<SmtpAccount&>(*this) = *other;
  static_cast<MailMessage&>(*this) = *other;
  static_cast<MailEvents&>(*this) = *other;
  Attachments = std::move(attachments);
  UseThread = other->UseThread;
  Tag = other->Tag;
  FAttempts = other->FAttempts;
}

void TVuroMail::BuildMimeMess() {
  if (OnBeforeMailProcess) OnBeforeMailProcess(*this);
  MailProcess(pmsStartProcess);
  MailProcess(pmsConfigHeaders);
  const Bytes header = EncodeMailHeader(*this);
  MailProcess(pmsAddingMimeParts);
  FMimeMess = header + EncodeMailBody(*this);
}

void TVuroMail::SaveToFile(std::string_view fileName) {
  BuildMimeMess();
  WriteBytesToFile(fileName, FMimeMess);
  Clear();
}

void TVuroMail::Send(bool useThreadNow) {
  if (useThreadNow) {
    SendOnThread();
  } else {
    SendNow();
  }
}

void TVuroMail::WaitForThreadedSends() { JoinMailThreads(); }

void TVuroMail::MailProcess(TMailStatus status) {
  if (OnMailProcess) OnMailProcess(*this, status);
}

void TVuroMail::SendNow() {
  TryFinally(
      [this] {
        BuildMimeMess();
        Transmit();
        MailProcess(pmsDone);
        if (OnAfterMailProcess) OnAfterMailProcess(*this);
      },
      [this] {
        FSmtp.Disconnect();
        Clear();
      });
}

void TVuroMail::SendOnThread() {
  const auto copy = std::make_shared<TVuroMail>();
  copy->Assign(*this);
  copy->UseThread = false;
  static_cast<MailEvents&>(*copy) = ForMailThread(*this);
  StartMailThread([copy] { copy->SendNow(); });
}

// A line break anywhere, in a name too, would end the command or the header line early.
void TVuroMail::CheckHeaders() {
  const auto refuse = [this](std::string_view what, std::string_view text) {
    FailSend(fmt::format("SMTP Error: Invalid {}: {}", what, OnOneLine(text)));
  };
  if (HoldsLineBreak(FromName) || HoldsLineBreak(From) || !IsSafeAddress(ParseMailbox(From).address)) {
    refuse("address", FormatMailbox(FromName, From));
  }
  for (const auto* list :
       std::initializer_list<const std::vector<std::string>*>{&Header.ToList, &Header.CCList, &BCC, &ReplyTo}) {
    for (const std::string& entry : *list) {
      if (HoldsLineBreak(entry) || !IsSafeAddress(ParseMailbox(entry).address)) refuse("address", entry);
    }
  }

  std::vector<std::string_view> values{Subject, Header.Organization};
  values.insert(values.end(), Header.CustomHeaders.begin(), Header.CustomHeaders.end());
  for (const TMailAttachment& attachment : Attachments) {
    values.insert(values.end(), {attachment.FileName, attachment.Description});
  }
  for (const std::string_view value : values) {
    if (HoldsLineBreak(value)) refuse("header value", value);
  }
}

void TVuroMail::Transmit() {
  MailProcess(pmsLoginSMTP);
  if (Host.empty()) FailSend("SMTP Error: Server not informed");
  CheckHeaders();
  Attempt("Login", [&] { return FSmtp.Login(*this); });
  if (DeliveryConfirmation && !FSmtp.FindCapability("DSN")) {
    FailSend("SMTP Error: The SMTP Server does not support Delivery Status Notification");
  }

  MailProcess(pmsStartSends);
  Attempt("send MailFrom",
          [&] { return FSmtp.MailFrom(ParseMailbox(From).address, FMimeMess.size(), DeliveryConfirmation); });
  MailProcess(pmsSendTo);
  AnnounceRecipients(Header.ToList, "send MailTo");
  if (!Header.CCList.empty()) MailProcess(pmsSendCC);
  AnnounceRecipients(Header.CCList, "send CC list");
  if (!BCC.empty()) MailProcess(pmsSendBCC);
  AnnounceRecipients(BCC, "send BCC list");

  MailProcess(pmsSendData);
  Attempt("send Mail data", [&] { return FSmtp.MailData(FMimeMess); });
  MailProcess(pmsLogoutSMTP);
  Attempt("Logout", [&] { return FSmtp.Logout(); });
}

void TVuroMail::AnnounceRecipients(const std::vector<std::string>& entries, std::string_view what) {
  for (const std::string& entry : entries) {
    Attempt(what, [&] { return FSmtp.MailTo(ParseMailbox(entry).address, DeliveryConfirmation); });
  }
}

void TVuroMail::Attempt(std::string_view what, const std::function<bool()>& step) {
  for (int attempt = 0; attempt < FAttempts; ++attempt) {
    if (step()) return;
  }
  FailSend(fmt::format("SMTP Error: Unable to {}.\r\n{}", what, FSmtp.ResultString()));
}

void TVuroMail::FailSend(const std::string& message) {
  FLastSmtpError = message;
  MailProcess(pmsError);
  Raise(message);
}

void TVuroMail::Raise(const std::string& message) {
  bool throwIt = true;
  if (OnMailException) OnMailException(*this, std::runtime_error(message), throwIt);
  if (!throwIt) throw EMailAborted();
  throw std::runtime_error(message);
}

}  // namespace orsel
