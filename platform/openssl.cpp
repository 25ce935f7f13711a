#include "platform/openssl.h"

#include <openssl/err.h>
#include <openssl/provider.h>

#include <stdexcept>

namespace orsel {

OSSL_LIB_CTX* CryptoContext() {
  // Never freed: keys held by the host's static objects may be released after ours are gone.
  static OSSL_LIB_CTX* const context = [] {
    OSSL_LIB_CTX* created = OSSL_LIB_CTX_new();
    if (!created || !OSSL_PROVIDER_load(created, "default")) throw std::runtime_error("Erro ao inicializar OpenSSL");
    // Without the legacy provider only its old algorithms are missing.
    if (!OSSL_PROVIDER_load(created, "legacy")) ERR_clear_error();
    return created;
  }();
  return context;
}

}  // namespace orsel
