/*
 * Turns an open connection into a TLS client session that is itself a ByteStream. The constructor
 * finishes the handshake, so StartTls never hands out a half-secured stream. Handshake, sending
 * and receiving share one loop, which repeats an OpenSSL call, passes on the ciphertext it
 * produced and fetches more when the call runs dry.
 */
#include "fiscal/mail/tls_stream.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>

#include "platform/trusted_roots.h"
#include "security/openssl_handles.h"

namespace orsel {
namespace {

using std::chrono::milliseconds;

constexpr size_t kRecordSize = 16384;

// OpenSSL talks to two memory buffers and this class moves their bytes, so the connection underneath keeps its
// time-outs and raises no signal.
class TlsStream final : public ByteStream {
 public:
  TlsStream(std::unique_ptr<ByteStream> connection, const std::string& host, milliseconds timeout)
      : FConnection(std::move(connection)) {
    const SslCtxPtr context(SSL_CTX_new_ex(CryptoContext(), nullptr, TLS_client_method()));
    if (!context) Fail();
    UseTrustedRoots(*context);
    FSsl.reset(SSL_new(context.get()));
    if (!FSsl) Fail();
    SSL_set_bio(FSsl.get(), BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
    if (!SSL_get_rbio(FSsl.get()) || !SSL_get_wbio(FSsl.get()) || !ExpectName(host)) Fail();
    if (!Complete([&] { return SSL_connect(FSsl.get()); }, timeout)) Fail();
  }

  // Takes one record's worth at most and reports how much, so the caller must go on with the rest:
  // 40000 bytes go as 16384, 16384 and 7232.
  size_t SendSome(BytesView data, milliseconds timeout) override {
    data = data.substr(0, kRecordSize);
    size_t sent = 0;
    if (!Complete([&] { return SSL_write_ex(FSsl.get(), data.data(), data.size(), &sent); }, timeout)) Fail();
    return sent;
  }

  Bytes Receive(size_t maxBytes, milliseconds timeout) override {
    Bytes data(maxBytes, '\0');
    size_t received = 0;
    Complete([&] { return SSL_read_ex(FSsl.get(), data.data(), data.size(), &received); }, timeout);
    data.resize(received);
    return data;
  }

  size_t Available() override { return static_cast<size_t>(SSL_pending(FSsl.get())); }

  void Purge() override {
    while (const size_t count = Available()) Receive(count, milliseconds(0));
  }

 private:
  bool ExpectName(const std::string& host) {
    // A literal IP address is matched against the certificate's IP entries and sends no server
    // name, which TLS allows for DNS names only.
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(FSsl.get()), host.c_str()) == 1) return true;
    SSL_set_hostflags(FSsl.get(), X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    return SSL_set1_host(FSsl.get(), host.c_str()) == 1 && SSL_set_tlsext_host_name(FSsl.get(), host.c_str()) == 1;
  }

  // Repeats an OpenSSL call until it has had the input it needs. False when the peer has closed.
  template <class Call>
  bool Complete(Call call, milliseconds timeout) {
    for (;;) {
      // SSL_get_error also looks at this thread's error queue, where a stale entry would turn a
      // mere wait for input into a failure.
      ERR_clear_error();
      const int status = SSL_get_error(FSsl.get(), call());
      if (status == SSL_ERROR_ZERO_RETURN) return false;
      if (status != SSL_ERROR_NONE && status != SSL_ERROR_WANT_READ) Fail();
      // Output leaves before the wait below, because the server cannot answer a handshake message
      // that is still in the buffer.
      SendPending(timeout);
      if (status == SSL_ERROR_NONE) return true;

      const Bytes input = FConnection->Receive(kRecordSize, timeout);
      if (input.empty()) return false;
      if (BIO_write(SSL_get_rbio(FSsl.get()), input.data(), static_cast<int>(input.size())) <= 0) Fail();
    }
  }

  void SendPending(milliseconds timeout) {
    BIO* output = SSL_get_wbio(FSsl.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(output, &data);
    // `data` points into the buffer itself, so the reset has to follow the sending.
    FConnection->Send({data, static_cast<size_t>(size)}, timeout);
    BIO_reset(output);
  }

  [[noreturn]] void Fail() const {
    const long verdict = FSsl ? SSL_get_verify_result(FSsl.get()) : X509_V_OK;
    // A certificate verdict names the exact cause, where the queue would only say that
    // verification failed.
    const char* reason =
        verdict == X509_V_OK ? ERR_reason_error_string(ERR_peek_last_error()) : X509_verify_cert_error_string(verdict);
    ERR_clear_error();
    throw EStreamError(fmt::format("Erro de TLS: {}", reason ? reason : "conexão encerrada pelo servidor"));
  }

  std::unique_ptr<ByteStream> FConnection;
  SslPtr FSsl;
};

}  // namespace

// The connection is consumed even when the handshake raises, since the stream being built already
// owns it.
std::unique_ptr<ByteStream> StartTls(std::unique_ptr<ByteStream> connection, const std::string& host,
                                     milliseconds timeout) {
  return std::make_unique<TlsStream>(std::move(connection), host, timeout);
}

}  // namespace orsel
