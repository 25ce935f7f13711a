#include "foundation/digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "platform/openssl.h"

namespace orsel {

std::optional<Bytes> TryDigest(const char* algorithm, BytesView data) {
  Bytes digest(EVP_MAX_MD_SIZE, '\0');
  size_t size = 0;
  if (!EVP_Q_digest(CryptoContext(), algorithm, nullptr, data.data(), data.size(), MutableUnsignedData(digest),
                    &size)) {
    ERR_clear_error();
    return std::nullopt;
  }
  digest.resize(size);
  return digest;
}

Bytes Sha1(BytesView data) { return TryDigest("SHA1", data).value(); }

}  // namespace orsel
