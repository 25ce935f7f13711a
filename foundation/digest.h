#pragma once

#include <openssl/types.h>

#include <optional>

#include "platform/bytes.h"

namespace orsel {

// The library's own OpenSSL context, with the default and the legacy provider (many A1 certificates use RC2). Every
// OpenSSL call that takes a context takes this one, so the host's use of OpenSSL is neither read nor changed.
OSSL_LIB_CTX* CryptoContext();

// The raw digest by OpenSSL's name for it ("SHA256"); empty when there is no such algorithm.
std::optional<Bytes> TryDigest(const char* algorithm, BytesView data);
Bytes Sha1(BytesView data);

}  // namespace orsel
