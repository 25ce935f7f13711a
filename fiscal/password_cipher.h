// Enciphers data under a password: AES-256-GCM, with the key and the nonce from PBKDF2-HMAC-SHA256 and a random salt.
// The result is the salt (16 bytes), the cipher text and the tag (16 bytes); stored files depend on that form.
#pragma once

#include <optional>

#include "platform/bytes.h"

namespace orsel {

Bytes EncipherWithPassword(BytesView data, BytesView password);
// Empty when the password is another, or the data was changed.
std::optional<Bytes> DecipherWithPassword(BytesView sealed, BytesView password);

}  // namespace orsel
