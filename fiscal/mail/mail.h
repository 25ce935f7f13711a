// Sends e-mail over SMTP. Fill in the account (SmtpAccount) and the message (MailMessage), then call Send.
//
// A failure goes to OnMailException and is then raised as std::runtime_error, or as EMailAborted when the handler
// cleared `throwIt`. After a send, good or bad, the message is cleared; the account, sender, flags and events stay.
//
// A threaded send works on a copy, which is what its events receive, and shows its failures through them alone.
// Threaded sends of the whole process take turns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/mail/mail_message.h"
#include "fiscal/mail/smtp_client.h"
#include "foundation/component.h"

namespace orsel {

// Ends an operation whose failure the host has already dealt with; it is not to be reported again.
class EMailAborted : public std::runtime_error {
 public:
  EMailAborted() : std::runtime_error("Operation aborted") {}
};

enum class TMailStatus {
  pmsStartProcess,
  pmsConfigHeaders,
  pmsAddingMimeParts,
  pmsLoginSMTP,
  pmsStartSends,
  pmsSendTo,
  pmsSendCC,
  pmsSendBCC,
  pmsSendReplyTo,  // never reported
  pmsSendData,
  pmsLogoutSMTP,
  pmsDone,
  pmsError,
};

class TVuroMail;
using TVuroOnMailProcess = std::function<void(TVuroMail& mail, TMailStatus status)>;
using TVuroOnMailException = std::function<void(TVuroMail& mail, const std::exception& error, bool& throwIt)>;

struct MailEvents {
  std::function<void(TVuroMail& mail)> OnBeforeMailProcess;  // before the message is assembled
  std::function<void(TVuroMail& mail)> OnAfterMailProcess;   // after it was sent
  TVuroOnMailProcess OnMailProcess;
  TVuroOnMailException OnMailException;
  // How a threaded send calls the four above: it must run `call`, on the host's main thread for example, and return
  // only afterwards, also while the process exits. When empty they run on the mail thread.
  std::function<void(const std::function<void()>& call)> Synchronize;
};

class TVuroMail : public TVuroComponent, public SmtpAccount, public MailMessage, public MailEvents {
 public:
  bool UseThread = false;
  intptr_t Tag = 0;  // the host's own; tells the copies of threaded sends apart

  // Tries for each SMTP step, at least 1.
  int Attempts() const { return FAttempts; }
  void SetAttempts(uint8_t value) { FAttempts = std::max<int>(value, 1); }

  // Without a name, `email` may be a list separated by ";", "," or "|".
  void AddAddress(std::string_view email, std::string_view name = {});
  void AddCC(std::string_view email, std::string_view name = {});
  void AddReplyTo(std::string_view email, std::string_view name = {});
  void AddBCC(std::string_view email);

  // A file, described by its own name unless a description is given.
  void AddAttachment(std::string_view fileName, std::string_view description = {},
                     TMailAttachmentDisposition disposition = TMailAttachmentDisposition::adInline);
  // Content held in memory; the description is also its file name.
  void AddAttachmentData(BytesView content, std::string_view description = {},
                         TMailAttachmentDisposition disposition = TMailAttachmentDisposition::adInline);
  void ClearAttachments() { Attachments.Clear(); }

  void Clear();
  // Raises unless the source is a TVuroMail. Its attachments are added to those already here.
  void Assign(const TVuroComponent& source);

  void BuildMimeMess();
  // The message as last assembled.
  const Bytes& MIMEMess() const { return FMimeMess; }
  // Assembles, writes the file unless the name is empty, and clears.
  void SaveToFile(std::string_view fileName);

  void Send() { Send(UseThread); }
  void Send(bool useThreadNow);
  // Returns when every threaded send of the process has ended, as unloading the library also does. Not to be called
  // from an event, nor from the thread that Synchronize needs.
  static void WaitForThreadedSends();

  void MailProcess(TMailStatus status);
  const std::string& GetLastSmtpError() const { return FLastSmtpError; }
  const SmtpClient& SMTP() const { return FSmtp; }

 private:
  void SendNow();
  void SendOnThread();
  void CheckHeaders();
  void Transmit();
  void Attempt(std::string_view what, const std::function<bool()>& step);
  void AnnounceRecipients(const std::vector<std::string>& entries, std::string_view what);
  [[noreturn]] void FailSend(const std::string& message);
  [[noreturn]] void Raise(const std::string& message);

  int FAttempts = 3;
  SmtpClient FSmtp;
  Bytes FMimeMess;
  std::string FLastSmtpError;
};

}  // namespace orsel
