#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/openssl.h"

namespace orsel {

// Upper-case hexadecimal without leading zeros.
struct RsaNumbers {
  std::string Modulo;
  std::string Expoente;
};

// An RSA key in the forms that file signatures use. Failures raise EVuroEADException.
class RsaKey {
 public:
  static RsaKey Generate(int bits);
  // Unencrypted PEM, or the XML form when the text holds "<modulo>".
  static RsaKey FromPrivateText(std::string_view text);
  static RsaKey FromPublicText(std::string_view text);
  // <modulo> and <expoente_publico>, in hexadecimal.
  static RsaKey FromXml(std::string_view xml);
  static RsaKey FromOpenSsh(std::string_view line);
  static RsaKey FromPfx(BytesView pfx, std::string_view password);

  std::string PrivatePem() const;  // PKCS#1, unencrypted
  std::string PublicPem() const;   // SubjectPublicKeyInfo
  std::string OpenSshLine() const;
  RsaNumbers Numbers() const;
  size_t SignatureSize() const;

  // RSASSA-PKCS1-v1_5 over a finished digest, by OpenSSL's name for the algorithm.
  Bytes Sign(const char* algorithm, BytesView digest) const;
  bool Verify(const char* algorithm, BytesView digest, BytesView signature) const;
  // The bare public-key operation; nothing when the block cannot have come from this key.
  std::optional<Bytes> RecoverRaw(BytesView signature) const;

 private:
  RsaKey(EVP_PKEY* key, const char* failure);
  static RsaKey FromNumbers(std::string_view modulus, std::string_view exponent);

  EvpPkeyPtr FKey;
};

}  // namespace orsel
