#pragma once

#include <optional>

#include "platform/bytes.h"
#include "platform/openssl.h"

namespace orsel {

// The raw digest by OpenSSL's name for it ("SHA256"); empty when there is no such algorithm.
std::optional<Bytes> TryDigest(const char* algorithm, BytesView data);
Bytes Sha1(BytesView data);

}  // namespace orsel
