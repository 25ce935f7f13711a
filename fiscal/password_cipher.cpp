/*
 * Seals bytes under a password and opens them again. Both directions take the same path: password
 * and salt are stretched into key and nonce, StartCipher loads them, Transform runs the data
 * through the cipher, and Finish settles the tag. Sealing draws a random salt and puts it in front
 * of the result; opening reads it back from there. A failing library call raises through Require,
 * while a tag that does not match gives an empty result.
 */
#include "fiscal/password_cipher.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

#include "platform/openssl.h"

namespace orsel {
namespace {

constexpr size_t kSaltSize = 16;
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// The count is not stored with the data, so with another one the same password derives another key
// and existing files no longer open.
constexpr unsigned kIterations = 200'000;

using CipherContext = Handle<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>;
enum class Direction { decipher, encipher };

void Require(bool succeeded) {
  if (succeeded) return;
  // OpenSSL keeps its errors in a queue for the thread, where a later, unrelated call could take
  // these entries for its own.
  ERR_clear_error();
  throw std::runtime_error("Falha na criptografia dos dados da configuração");
}

// The parameter holds a pointer to the bytes, not a copy, so value must stay alive until the
// derivation is done.
OSSL_PARAM BytesParameter(const char* name, Bytes& value) {
  return OSSL_PARAM_construct_octet_string(name, value.data(), value.size());
}

std::array<unsigned char, kKeySize + kNonceSize> DeriveKeyAndNonce(Bytes password, Bytes salt) {
  const Handle<EVP_KDF, EVP_KDF_free> kdf(EVP_KDF_fetch(CryptoContext(), "PBKDF2", nullptr));
  const Handle<EVP_KDF_CTX, EVP_KDF_CTX_free> context(EVP_KDF_CTX_new(kdf.get()));
  unsigned iterations = kIterations;
  char digest[] = "SHA256";
  const OSSL_PARAM parameters[] = {
      BytesParameter(OSSL_KDF_PARAM_PASSWORD, password), BytesParameter(OSSL_KDF_PARAM_SALT, salt),
      OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iterations),
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
  // Bytes 0 to 31 are the key, bytes 32 to 43 the nonce.
  std::array<unsigned char, kKeySize + kNonceSize> derived{};
  Require(context && EVP_KDF_derive(context.get(), derived.data(), derived.size(), parameters) == 1);
  return derived;
}

CipherContext StartCipher(BytesView password, BytesView salt, Direction direction) {
  const auto derived = DeriveKeyAndNonce(Bytes(password), Bytes(salt));
  const Handle<EVP_CIPHER, EVP_CIPHER_free> cipher(EVP_CIPHER_fetch(CryptoContext(), "AES-256-GCM", nullptr));
  CipherContext context(EVP_CIPHER_CTX_new());
  Require(cipher && context &&
          EVP_CipherInit_ex2(context.get(), cipher.get(), derived.data(), derived.data() + kKeySize,
                             direction == Direction::encipher ? 1 : 0, nullptr) == 1);
  return context;
}

Bytes Transform(EVP_CIPHER_CTX& context, BytesView input) {
  Bytes output(input.size(), '\0');
  int written = 0;
  Require(EVP_CipherUpdate(&context, MutableUnsignedData(output), &written, UnsignedData(input),
                           static_cast<int>(input.size())) == 1);
  return output;
}

// GCM holds nothing back, so finishing only makes or checks the tag.
bool Finish(EVP_CIPHER_CTX& context) {
  std::array<unsigned char, EVP_MAX_BLOCK_LENGTH> rest{};
  int written = 0;
  return EVP_CipherFinal_ex(&context, rest.data(), &written) == 1;
}

}  // namespace

Bytes EncipherWithPassword(BytesView data, BytesView password) {
  Bytes salt(kSaltSize, '\0');
  Require(RAND_bytes_ex(CryptoContext(), MutableUnsignedData(salt), salt.size(), 0) == 1);
  const CipherContext context = StartCipher(password, salt, Direction::encipher);
  const Bytes cipherText = Transform(*context, data);
  Bytes tag(kTagSize, '\0');
  // The tag exists only once Finish has run, so the order of these two calls matters.
  Require(Finish(*context) && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_GET_TAG, kTagSize, tag.data()) == 1);
  return salt + cipherText + tag;
}

std::optional<Bytes> DecipherWithPassword(BytesView sealed, BytesView password) {
  // A salt and a tag take 32 bytes, and anything shorter would make the subtractions below wrap.
  if (sealed.size() < kSaltSize + kTagSize) return std::nullopt;
  const CipherContext context = StartCipher(password, sealed.substr(0, kSaltSize), Direction::decipher);
  // Of 100 sealed bytes, 0 to 15 are the salt, 16 to 83 the cipher text and 84 to 99 the tag.
  Bytes data = Transform(*context, sealed.substr(kSaltSize, sealed.size() - kSaltSize - kTagSize));
  Bytes tag(sealed.substr(sealed.size() - kTagSize));
  // Finish compares against this tag, so it is set first; the deciphered data is handed out only
  // after that comparison succeeds.
  Require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_TAG, kTagSize, tag.data()) == 1);
  if (!Finish(*context)) return std::nullopt;
  return data;
}

}  // namespace orsel
