// RSASSA-PKCS1-v1_5 over a finished digest, by OpenSSL's name for the algorithm ("SHA256").
#pragma once

#include <openssl/types.h>

#include <optional>

#include "platform/bytes.h"

namespace orsel {

// As long as the modulus. Nothing when the key is not a private RSA key, or cannot sign such a digest.
std::optional<Bytes> TryRsaSign(EVP_PKEY& key, const char* algorithm, BytesView digest);
bool RsaVerifies(EVP_PKEY& key, const char* algorithm, BytesView digest, BytesView signature);

}  // namespace orsel
