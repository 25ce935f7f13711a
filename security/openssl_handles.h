// Owners for OpenSSL's objects: those of platform/openssl.h, and the ones for big numbers, digests and TLS.
#pragma once

#include <openssl/bn.h>
#include <openssl/ssl.h>

#include "platform/openssl.h"

namespace orsel {

using BignumPtr = Handle<BIGNUM, BN_free>;
using EvpMdCtxPtr = Handle<EVP_MD_CTX, EVP_MD_CTX_free>;
// UseTrustedRoots (platform/trusted_roots.h) makes a context verify its peer.
using SslCtxPtr = Handle<SSL_CTX, SSL_CTX_free>;
using SslPtr = Handle<SSL, SSL_free>;

}  // namespace orsel
