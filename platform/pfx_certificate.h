#pragma once

#include <vector>

#include "platform/certificate_store.h"
#include "platform/openssl.h"

namespace orsel {

// A certificate whose key OpenSSL holds in memory.
class PfxCertificate : public Certificate {
 public:
  // Opening costs as much as a dozen signatures, so the outcome for the same bytes and password is remembered.
  static PfxImport Open(BytesView data, BytesView password);

  PfxCertificate(X509Ptr certificate, EvpPkeyPtr key, std::vector<X509Ptr> issuers);

  const Bytes& Der() const override { return FDer; }
  KeyLocation Key() const override { return KeyLocation::software; }
  Bytes SignDigest(const char* algorithm, BytesView digest) const override;
  uint32_t PresentPin(BytesView) const override { return 0; }
  std::optional<Bytes> ExportPfx(BytesView password) const override;

  EVP_PKEY& PrivateKey() const { return *FKey; }
  // Makes it, with its issuers, the client certificate of the context.
  bool PresentIn(SSL_CTX& context) const;

 private:
  X509Ptr FCertificate;
  EvpPkeyPtr FKey;
  std::vector<X509Ptr> FIssuers;
  Bytes FDer;
};

}  // namespace orsel
