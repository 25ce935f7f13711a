/*
 * Maps a digest kind to its names through one table built at compile time.
 */
#pragma once

#include <array>
#include <cstddef>

#include "document/codes/digest_kind.h"

namespace orsel {

struct DigestNames {
  const char* member;     // for messages
  const char* algorithm;  // for TryDigest, Certificate::SignDigest and PublicCertificate::VerifyDigest
};

constexpr DigestNames NamesOf(TSSLDgst digest) {
  // The position in the table is the enumerator's value, so the rows must stand in the order of
  // TSSLDgst: value 5 picks SHA1.
  constexpr std::array<DigestNames, 8> kNames{{{"dgstMD2", "MD2"},
                                               {"dgstMD4", "MD4"},
                                               {"dgstMD5", "MD5"},
                                               {"dgstRMD160", "RMD160"},
                                               {"dgstSHA", "SHA"},
                                               {"dgstSHA1", "SHA1"},
                                               {"dgstSHA256", "SHA256"},
                                               {"dgstSHA512", "SHA512"}}};
  // A negative value turns into a huge index here, so the one comparison below rejects it too; the
  // names are then empty strings, not null pointers.
  const auto index = static_cast<size_t>(digest);
  return index < kNames.size() ? kNames[index] : DigestNames{"", ""};
}

}  // namespace orsel
