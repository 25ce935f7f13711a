#pragma once

#include <openssl/types.h>

namespace orsel {

// Makes the context verify its peer's chain against the system's roots and those in the PEM file ORSEL_NFE_CA_FILE,
// which is where ICP-Brasil's go. The host name is the caller's to check (SSL_set1_host). Raises std::runtime_error
// when that file cannot be read or holds no certificate.
void UseTrustedRoots(SSL_CTX& context);

// The operating system's part of those roots.
void AddSystemRoots(X509_STORE& store);

}  // namespace orsel
