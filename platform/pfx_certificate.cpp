/*
 * Turns the bytes of a PFX file into a certificate with its private key, which can then sign
 * digests, be exported again and identify a TLS client. Opening looks up a digest of the input in
 * a table shared by all threads and parses only when nothing is stored there; failures are stored
 * as well as successes. Work on the PKCS#12 format runs while the library's own OpenSSL context is
 * the thread's default. A certificate object keeps its handles unchanged from construction on, and
 * its methods lend them to OpenSSL.
 */
#include "platform/pfx_certificate.h"

#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/code_page.h"
#include "platform/rsa_signature.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

using Outcome = PfxImport::Outcome;
using Pkcs12Ptr = Handle<PKCS12, PKCS12_free>;

// Owns the stack but not its certificates.
void FreeStack(STACK_OF(X509) * stack) { sk_X509_free(stack); }
using X509StackPtr = Handle<STACK_OF(X509), FreeStack>;

// The table is emptied as a whole when it is full: with 64 outcomes stored, the 65th distinct
// input clears it and becomes its sole entry.
constexpr size_t kRememberedImports = 64;

// OpenSSL 3.0 does not pass a context down to every step of PKCS#12, so ours is this thread's default meanwhile.
class OwnContextAsDefault {
 public:
  // The call returns the default it replaces, which the destructor puts back.
  OwnContextAsDefault() : FPrevious(OSSL_LIB_CTX_set0_default(CryptoContext())) {}
  // Errors left in this thread's OpenSSL queue by a failed parse would otherwise show up in later,
  // unrelated OpenSSL calls of the host.
  ~OwnContextAsDefault() {
    ERR_clear_error();
    OSSL_LIB_CTX_set0_default(FPrevious);
  }
  OwnContextAsDefault(const OwnContextAsDefault&) = delete;
  OwnContextAsDefault& operator=(const OwnContextAsDefault&) = delete;

 private:
  OSSL_LIB_CTX* FPrevious;
};

// OpenSSL takes passwords in UTF-8; a host may have given its own code page.
std::string PasswordText(BytesView password) { return IsValidUtf8(password) ? Bytes(password) : FromAnsi(password); }

// Tells a wrong password from a damaged file after PKCS12_parse has failed. Without a MAC there is
// nothing to test the password against, and with a matching MAC the fault lies elsewhere; both
// give false, which Parse reports as unreadable.
bool RejectsPassword(PKCS12& pfx, const std::string& password) {
  if (!PKCS12_mac_present(&pfx) || PKCS12_verify_mac(&pfx, password.c_str(), -1) == 1) return false;
  // An empty string and a null pointer derive different MAC keys, so an empty password is rejected
  // only when both fail.
  return !password.empty() || PKCS12_verify_mac(&pfx, nullptr, 0) != 1;  // "no password" has two encodings
}

PfxImport Parse(BytesView data, const std::string& password) {
  // Declared first so that it is destroyed last, after the PKCS#12 objects below have been freed.
  const OwnContextAsDefault context;
  const Pkcs12Ptr pfx(d2i_PKCS12_bio(MemoryReader(data).get(), nullptr));
  if (!pfx) return {Outcome::notPfx};

  EVP_PKEY* rawKey = nullptr;
  X509* rawCertificate = nullptr;
  STACK_OF(X509)* rawOthers = nullptr;
  if (PKCS12_parse(pfx.get(), password.c_str(), &rawKey, &rawCertificate, &rawOthers) != 1) {
    return {RejectsPassword(*pfx, password) ? Outcome::wrongPassword : Outcome::unreadable};
  }
  // The handles take ownership of all three results before any return, so a file that lacks a key
  // or a certificate leaks nothing.
  EvpPkeyPtr key(rawKey);
  X509Ptr certificate(rawCertificate);
  const X509StackPtr others(rawOthers);
  // Shifting moves ownership of each certificate from the stack to this vector, which leaves the
  // stack empty for FreeStack. A file without further certificates leaves the stack null, and the
  // loop ends at once.
  std::vector<X509Ptr> issuers;
  while (X509* issuer = sk_X509_shift(others.get())) issuers.emplace_back(issuer);

  // Parsing succeeds even when the file holds certificates alone, so the absence of a key has to
  // be tested here.
  if (!key || !certificate) return {Outcome::noPrivateKey};
  return {Outcome::imported,
          std::make_shared<PfxCertificate>(std::move(certificate), std::move(key), std::move(issuers))};
}

}  // namespace

// The key of the table starts with the length of the data, so that moving bytes between data and
// password changes it: "ab" with "c" gives "2:abc", but "a" with "bc" gives "1:abc".
PfxImport PfxCertificate::Open(BytesView data, BytesView password) {
  // The password is remembered only through a digest.
  const Bytes source = std::to_string(data.size()).append(":").append(data).append(password);
  // SHA-256 fills the first 32 bytes and the rest stay zero, so all keys have the same length.
  Bytes fingerprint(EVP_MAX_MD_SIZE, '\0');
  if (!EVP_Q_digest(CryptoContext(), "SHA256", nullptr, source.data(), source.size(), MutableUnsignedData(fingerprint),
                    nullptr)) {
    return {Outcome::unreadable};
  }

  static std::mutex mutex;
  static std::map<Bytes, PfxImport> imports;
  // Held during the parse too, so threads that open the same file at once parse it once; the
  // others wait and find the outcome stored.
  const std::lock_guard lock(mutex);
  if (const auto known = imports.find(fingerprint); known != imports.end()) return known->second;
  // Certificates already handed out survive this, because callers share their ownership.
  if (imports.size() >= kRememberedImports) imports.clear();
  return imports.emplace(std::move(fingerprint), Parse(data, PasswordText(password))).first->second;
}

// Encodes the certificate once, so that Der can return a reference. The body must use
// FCertificate, as the parameter has been moved from by then.
PfxCertificate::PfxCertificate(X509Ptr certificate, EvpPkeyPtr key, std::vector<X509Ptr> issuers)
    : FCertificate(std::move(certificate)), FKey(std::move(key)), FIssuers(std::move(issuers)) {
  const BioPtr writer = MemoryWriter();
  if (!writer || i2d_X509_bio(writer.get(), FCertificate.get()) != 1) throw std::bad_alloc();
  FDer = WrittenBytes(*writer);
}

Bytes PfxCertificate::SignDigest(const char* algorithm, BytesView digest) const {
  // An empty result means that this key could not sign with RSA and this algorithm; it becomes an
  // ESigningError, so callers never receive an empty signature for it.
  if (auto signature = TryRsaSign(*FKey, algorithm, digest)) return std::move(*signature);
  constexpr uint32_t kInternalError = 0x80090020;
  throw ESigningError(std::string("A chave privada não pôde assinar com RSA e ") + algorithm,
                      ESigningError::Step::signing, kInternalError);
}

// Builds a new PFX under the given password instead of keeping the bytes it was opened from. Null
// means that OpenSSL could not build or encode it.
std::optional<Bytes> PfxCertificate::ExportPfx(BytesView password) const {
  const OwnContextAsDefault context;
  // This stack borrows the certificates: pushing takes no reference, and FreeStack leaves them to
  // FIssuers.
  const X509StackPtr issuers(sk_X509_new_null());
  for (const X509Ptr& issuer : FIssuers) {
    if (sk_X509_push(issuers.get(), issuer.get()) <= 0) throw std::bad_alloc();
  }
  // The zeros leave the encryption, the iteration counts and the key type to OpenSSL's defaults.
  const Pkcs12Ptr pfx(PKCS12_create(PasswordText(password).c_str(), nullptr, FKey.get(), FCertificate.get(),
                                    issuers.get(), 0, 0, 0, 0, 0));
  const BioPtr writer = MemoryWriter();
  if (!pfx || !writer || i2d_PKCS12_bio(writer.get(), pfx.get()) != 1) return std::nullopt;
  return WrittenBytes(*writer);
}

// The certificate goes first, since OpenSSL checks the key against it and attaches the chain to
// it. The context takes its own references and may outlive this object. A failure part of the way
// leaves the context half set, so the caller must give it up.
bool PfxCertificate::PresentIn(SSL_CTX& context) const {
  if (SSL_CTX_use_certificate(&context, FCertificate.get()) != 1) return false;
  if (SSL_CTX_use_PrivateKey(&context, FKey.get()) != 1) return false;
  for (const X509Ptr& issuer : FIssuers) {
    // A root tells the server nothing, and an old one may be too weak for OpenSSL to accept in a chain.
    const bool isRoot = X509_NAME_cmp(X509_get_subject_name(issuer.get()), X509_get_issuer_name(issuer.get())) == 0;
    if (!isRoot && SSL_CTX_add1_chain_cert(&context, issuer.get()) != 1) return false;
  }
  return true;
}

}  // namespace orsel
