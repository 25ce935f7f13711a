/*
 * Signs and verifies finished digests with RSA and PKCS #1 v1.5 padding through OpenSSL. Both
 * directions share one setup step, which gives an empty context when any part of it fails.
 * Failures come back as nothing or false, with OpenSSL's error queue cleared.
 */
#include "platform/rsa_signature.h"

#include <openssl/err.h>
#include <openssl/rsa.h>

#include "platform/openssl.h"

namespace orsel {
namespace {

EvpPkeyCtxPtr Begin(int (*operation)(EVP_PKEY_CTX*), EVP_PKEY& key, const char* algorithm) {
  const EvpMdPtr method(EVP_MD_fetch(CryptoContext(), algorithm, nullptr));
  EvpPkeyCtxPtr context(EVP_PKEY_CTX_new_from_pkey(CryptoContext(), &key, nullptr));
  // The operation's init must come first, since the padding and digest settings apply to an
  // initialised context. OpenSSL may return negative values for failure, hence "> 0" and not a
  // test for nonzero.
  const bool ready = method && context && operation(context.get()) > 0 &&
                     EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) > 0 &&
                     EVP_PKEY_CTX_set_signature_md(context.get(), method.get()) > 0;
  if (!ready) context.reset();
  return context;
}

}  // namespace

std::optional<Bytes> TryRsaSign(EVP_PKEY& key, const char* algorithm, BytesView digest) {
  if (const EvpPkeyCtxPtr signer = Begin(EVP_PKEY_sign_init, key, algorithm)) {
    // For a 2048-bit key this is 256 bytes, the full length of an RSA signature.
    auto size = static_cast<size_t>(EVP_PKEY_get_size(&key));
    Bytes signature(size, '\0');
    if (EVP_PKEY_sign(signer.get(), MutableUnsignedData(signature), &size, UnsignedData(digest), digest.size()) > 0) {
      return signature;
    }
  }
  ERR_clear_error();
  return std::nullopt;
}

bool RsaVerifies(EVP_PKEY& key, const char* algorithm, BytesView digest, BytesView signature) {
  const EvpPkeyCtxPtr verifier = Begin(EVP_PKEY_verify_init, key, algorithm);
  // Only 1 means a match; 0 is a mismatch and negative values are errors, and both give false.
  const bool valid = verifier && EVP_PKEY_verify(verifier.get(), UnsignedData(signature), signature.size(),
                                                 UnsignedData(digest), digest.size()) == 1;
  ERR_clear_error();
  return valid;
}

}  // namespace orsel
