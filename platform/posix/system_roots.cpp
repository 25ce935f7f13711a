#include <openssl/err.h>
#include <openssl/x509_vfy.h>

#include "platform/trusted_roots.h"

namespace orsel {

void AddSystemRoots(X509_STORE& store) {
  X509_STORE_set_default_paths(&store);
  ERR_clear_error();  // a machine without a bundle simply has no roots of its own
}

}  // namespace orsel
