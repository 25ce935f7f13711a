// A small SMTP client (RFC 5321) with STARTTLS, AUTH, SIZE and DSN.
//
// A step does not raise: it answers false, and ResultString holds the server's reply or the reason why there was none.
// A connection that failed or timed out is dropped, and every step but Login then answers false at once.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_stream.h"

namespace orsel {

// TLS always checks the server's certificate chain and name, against the same roots as HTTPS.
struct SmtpAccount {
  std::string Host;
  std::string Port = "25";
  std::string Username;  // no authentication when empty
  std::string Password;
  bool SetSSL = false;  // TLS from the first byte
  bool SetTLS = false;  // STARTTLS when it is offered; a password is never sent without it
  int TimeOut = 0;      // milliseconds for connecting and for each reply; 0 is one minute
};

class SmtpClient {
 public:
  // Starts over on a new connection.
  bool Login(const SmtpAccount& account);
  // Addresses are bare, and have passed IsSafeAddress. With `notify` the server is asked for delivery notifications.
  bool MailFrom(std::string_view address, size_t messageSize, bool notify);
  bool MailTo(std::string_view address, bool notify);
  // The message ends in CR LF. It goes out at most once for each MailFrom: the server may have taken it even though no
  // reply came.
  bool MailData(BytesView message);
  bool Logout();
  void Disconnect();

  // The parameters of an extension that the server announced ("DSN", "SIZE" ...), in capitals.
  std::optional<std::string> FindCapability(std::string_view name) const;
  const std::string& ResultString() const { return FResultString; }

 private:
  template <class Step>
  bool WhileConnected(Step step);
  bool Greet();
  void Secure(const std::string& host);
  bool Authenticate(const SmtpAccount& account);
  bool AuthenticateBy(std::string_view mechanism, const SmtpAccount& account);
  // These give the reply's code, and raise EStreamError.
  int Command(std::string_view line);
  int ReadReply();
  Bytes ReadLine(std::chrono::steady_clock::time_point deadline);

  std::unique_ptr<ByteStream> FStream;
  std::chrono::milliseconds FTimeout{0};
  Bytes FReceived;
  std::vector<std::string> FReplyLines;  // without their codes
  std::vector<std::string> FCapabilities;
  std::string FResultString;
  bool FAwaitingData = false;
};

}  // namespace orsel
