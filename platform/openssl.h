// The library's OpenSSL context, and owners for the OpenSSL objects that certificates and keys are made of.
#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "platform/bytes.h"
#include "platform/handle.h"

namespace orsel {

// The library's own OpenSSL context, with the default and the legacy provider (many A1 certificates use RC2). Every
// OpenSSL call that takes a context takes this one, so the host's use of OpenSSL is neither read nor changed.
OSSL_LIB_CTX* CryptoContext();

using BioPtr = Handle<BIO, BIO_free_all>;
using EvpMdPtr = Handle<EVP_MD, EVP_MD_free>;
using EvpPkeyPtr = Handle<EVP_PKEY, EVP_PKEY_free>;
using EvpPkeyCtxPtr = Handle<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;
using X509Ptr = Handle<X509, X509_free>;
using X509StorePtr = Handle<X509_STORE, X509_STORE_free>;

// Reads `data`, which must outlive it.
inline BioPtr MemoryReader(BytesView data) {
  return BioPtr(BIO_new_mem_buf(data.empty() ? "" : data.data(), static_cast<int>(data.size())));
}
inline BioPtr MemoryWriter() { return BioPtr(BIO_new(BIO_s_mem())); }
// What a MemoryWriter has been given.
inline Bytes WrittenBytes(BIO& writer) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(&writer, &data);
  return size > 0 ? Bytes(data, static_cast<size_t>(size)) : Bytes();
}

}  // namespace orsel
