#include "fiscal/mail/smtp_client.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <algorithm>

#include "fiscal/mail/tls_stream.h"
#include "foundation/binary.h"
#include "foundation/encoding.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/clock.h"
#include "platform/openssl.h"
#include "platform/socket.h"

namespace orsel {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kDefaultTimeout{60'000};
constexpr size_t kLongestReply = 65536;
constexpr char kClientName[] = "[127.0.0.1]";  // valid anywhere, and gives nothing away

constexpr int kReady = 220;
constexpr int kClosing = 221;
constexpr int kAuthenticated = 235;
constexpr int kChallenge = 334;
constexpr int kSendData = 354;

bool IsPositive(int code) { return code / 100 == 2; }

// RFC 2195.
std::string CramMd5Digest(BytesView password, BytesView challenge) {
  Bytes mac(MD5_DIGEST_LENGTH, '\0');
  if (!EVP_Q_mac(CryptoContext(), "HMAC", nullptr, "MD5", nullptr, password.data(), password.size(),
                 UnsignedData(challenge), challenge.size(), MutableUnsignedData(mac), mac.size(), nullptr)) {
    ERR_clear_error();
    throw EStreamError("Erro ao calcular a resposta CRAM-MD5");
  }
  return LowerCase(BytesToHexText(mac));
}

// RFC 3461, 4.
std::string XText(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    const bool plain = c >= '!' && c <= '~' && c != '+' && c != '=';
    encoded += plain ? std::string(1, c) : "+" + BytesToHexText({&c, 1});
  }
  return encoded;
}

// RFC 5321, 4.5.2.
Bytes DotStuffed(BytesView message) {
  return (message.starts_with('.') ? "." : "") + ReplaceAll(message, "\n.", "\n..");
}

}  // namespace

template <class Step>
bool SmtpClient::WhileConnected(Step step) {
  try {
    return FStream && step();
  } catch (const std::runtime_error& error) {
    FResultString = error.what();
    Disconnect();  // a late reply would be taken for that of the next command
    return false;
  }
}

bool SmtpClient::Login(const SmtpAccount& account) {
  Disconnect();
  FTimeout = account.TimeOut > 0 ? milliseconds(account.TimeOut) : kDefaultTimeout;
  try {
    FStream = ConnectTcp(account.Host, account.Port, FTimeout);
  } catch (const EStreamError& error) {
    FResultString = error.what();
  }
  return WhileConnected([&] {
    if (account.SetSSL) Secure(account.Host);
    if (ReadReply() != kReady || !Greet()) return false;

    if (account.SetTLS && !account.SetSSL) {
      if (FindCapability("STARTTLS")) {
        if (Command("STARTTLS") != kReady) return false;
        Secure(account.Host);
        if (!Greet()) return false;
      } else if (!account.Username.empty()) {
        throw EStreamError("O servidor não oferece STARTTLS; a senha não foi enviada");
      }
    }
    return account.Username.empty() || Authenticate(account);
  });
}

bool SmtpClient::MailFrom(std::string_view address, size_t messageSize, bool notify) {
  return WhileConnected([&] {
    const std::string size = FindCapability("SIZE") ? fmt::format(" SIZE={}", messageSize) : "";
    FAwaitingData = IsPositive(Command(fmt::format("MAIL FROM:<{}>{}{}", address, size, notify ? " RET=FULL" : "")));
    return FAwaitingData;
  });
}

bool SmtpClient::MailTo(std::string_view address, bool notify) {
  return WhileConnected([&] {
    const std::string dsn = notify ? " NOTIFY=SUCCESS,FAILURE ORCPT=rfc822;" + XText(address) : "";
    return IsPositive(Command(fmt::format("RCPT TO:<{}>{}", address, dsn)));
  });
}

bool SmtpClient::MailData(BytesView message) {
  return WhileConnected([&] {
    if (!FAwaitingData || Command("DATA") != kSendData) return false;
    FAwaitingData = false;
    return IsPositive(Command(DotStuffed(message) + "."));
  });
}

bool SmtpClient::Logout() {
  const bool closed = WhileConnected([&] { return Command("QUIT") == kClosing; });
  if (closed) Disconnect();
  return closed;
}

void SmtpClient::Disconnect() {
  FStream.reset();
  FReceived.clear();
  FAwaitingData = false;
}

std::optional<std::string> SmtpClient::FindCapability(std::string_view name) const {
  for (const std::string_view line : FCapabilities) {
    const size_t end = std::min(line.find_first_of(" ="), line.size());
    if (EqualsNoCase(line.substr(0, end), name)) return UpperCase(line.substr(std::min(end + 1, line.size())));
  }
  return std::nullopt;
}

bool SmtpClient::Greet() {
  FCapabilities.clear();
  if (!IsPositive(Command(fmt::format("EHLO {}", kClientName)))) {
    return IsPositive(Command(fmt::format("HELO {}", kClientName)));
  }
  FCapabilities.assign(FReplyLines.begin() + 1, FReplyLines.end());
  return true;
}

void SmtpClient::Secure(const std::string& host) {
  FReceived.clear();  // what came in the clear must not pass for a protected reply
  FStream = StartTls(std::move(FStream), host, FTimeout);
}

bool SmtpClient::Authenticate(const SmtpAccount& account) {
  const std::optional<std::string> offered = FindCapability("AUTH");
  if (!offered) return true;  // such a server goes by the client's address

  FResultString = "Nenhum mecanismo de autenticação conhecido: " + *offered;
  const std::vector<std::string_view> mechanisms = Split(*offered, ' ');
  for (const std::string_view mechanism : {"CRAM-MD5", "PLAIN", "LOGIN"}) {
    if (std::ranges::count(mechanisms, mechanism) > 0 && AuthenticateBy(mechanism, account)) return true;
  }
  return false;
}

bool SmtpClient::AuthenticateBy(std::string_view mechanism, const SmtpAccount& account) {
  const auto answer = [this](BytesView data) { return Command(EncodeBase64(data)); };
  if (mechanism == "PLAIN") {
    return Command("AUTH PLAIN " + EncodeBase64('\0' + account.Username + '\0' + account.Password)) == kAuthenticated;
  }
  if (Command(fmt::format("AUTH {}", mechanism)) != kChallenge) return false;
  if (mechanism == "LOGIN") return answer(account.Username) == kChallenge && answer(account.Password) == kAuthenticated;
  return answer(account.Username + " " + CramMd5Digest(account.Password, DecodeBase64(FReplyLines.back()))) ==
         kAuthenticated;
}

int SmtpClient::Command(std::string_view line) {
  FStream->Send(fmt::format("{}\r\n", line), FTimeout);
  return ReadReply();
}

int SmtpClient::ReadReply() {
  const auto deadline = Current<Clock>().Monotonic() + FTimeout;
  FReplyLines.clear();
  for (size_t size = 0; size < kLongestReply; size += FResultString.size()) {
    FResultString = Utf8BytesToNative(ReadLine(deadline));
    const std::string_view line = FResultString;
    if (line.size() < 3 || !AllDigits(line.substr(0, 3))) break;
    FReplyLines.emplace_back(line.substr(std::min<size_t>(4, line.size())));
    if (line.substr(3, 1) != "-") return TextToInt(line.substr(0, 3));
  }
  throw EStreamError(fmt::format("Resposta inválida do servidor: {}", LeftChars(FResultString, 200)));
}

Bytes SmtpClient::ReadLine(std::chrono::steady_clock::time_point deadline) {
  size_t end = 0;
  while ((end = FReceived.find('\n')) == Bytes::npos) {
    const auto left = std::chrono::ceil<milliseconds>(deadline - Current<Clock>().Monotonic());
    if (left <= milliseconds(0)) throw EStreamTimeout();
    if (FReceived.size() > kLongestReply) throw EStreamError("Resposta do servidor longa demais");
    const Bytes input = FStream->Receive(4096, left);
    if (input.empty()) throw EStreamError("Conexão encerrada pelo servidor");
    FReceived += input;
  }
  Bytes line(TrimRight(BytesView(FReceived).substr(0, end)));
  FReceived.erase(0, end + 1);
  return line;
}

}  // namespace orsel
