// What an e-mail says, and its MIME form (RFC 5322, RFC 2045-2047, RFC 2231).
//
// No text can add a header: line breaks and NUL in a header's text are written as blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/date_time.h"
#include "foundation/owning_list.h"
#include "platform/bytes.h"

namespace orsel {

enum class TMessPriority { MP_unknown, MP_low, MP_normal, MP_high };
enum class TMimeChar { UTF_8, CP1252, ISO_8859_1 };
enum class TMailAttachmentDisposition { adAttachment, adInline };

struct TMailAttachment {
  std::string FileName;     // its extension gives the media type
  std::string Description;  // an HTML body refers to the attachment as "cid:" and this
  Bytes Stream;
  TMailAttachmentDisposition Disposition = TMailAttachmentDisposition::adInline;

  void Clear() { *this = {.Disposition = Disposition}; }
};

using TMailAttachments = OwningList<TMailAttachment>;

struct TMessHeader {
  std::vector<std::string> ToList;
  std::vector<std::string> CCList;
  std::vector<std::string> CustomHeaders;  // whole "Name: value" lines
  std::string Organization;
  DateTime Date;  // local time; the moment of assembly when empty
};

// An entry of an address list is a bare address or has the form "name" <address>.
struct MailMessage {
  // These usually outlast one message.
  std::string From;
  std::string FromName;
  TMessPriority Priority = TMessPriority::MP_normal;
  bool ReadingConfirmation = false;
  bool DeliveryConfirmation = false;
  bool IsHTML = false;
  TMimeChar DefaultCharset = TMimeChar::UTF_8;  // of the message
  TMimeChar IDECharset = TMimeChar::CP1252;     // of a text given here that is not valid UTF-8

  TMessHeader Header;
  std::vector<std::string> ReplyTo;
  std::vector<std::string> BCC;  // in no header
  std::string Subject;
  std::vector<std::string> Body;     // HTML lines, sent only with IsHTML
  std::vector<std::string> AltBody;  // plain-text lines
  TMailAttachments Attachments;
};

// A MIME message is its header followed by its body. Lines end in CR LF.
Bytes EncodeMailHeader(const MailMessage& message);
// Begins with the header fields that describe the body.
Bytes EncodeMailBody(const MailMessage& message);

}  // namespace orsel
