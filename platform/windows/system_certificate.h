#pragma once

#include <atomic>

#include "platform/certificate_store.h"
#include "platform/windows/win32.h"

namespace orsel::win32 {

inline void CloseStore(HCERTSTORE store) { CertCloseStore(store, 0); }
using StorePtr = Handle<void, CloseStore>;
using CertContextPtr = Handle<const CERT_CONTEXT, CertFreeCertificateContext>;

// Read-only. Null on failure, with the reason in GetLastError.
StorePtr OpenSystemStore(const StoreAddress& address);

// A certificate of a Windows store, whose key is behind CryptoAPI or CNG. The key is opened anew for each operation, so
// listing a store wakes no token, and one that was unplugged for a while works again.
class SystemCertificate : public Certificate {
 public:
  explicit SystemCertificate(const CERT_CONTEXT& context);

  const Bytes& Der() const override { return FDer; }
  KeyLocation Key() const override;
  Bytes SignDigest(const char* algorithm, BytesView digest) const override;
  uint32_t PresentPin(BytesView pin) const override;
  std::optional<Bytes> ExportPfx(BytesView password) const override;

  const CERT_CONTEXT& Context() const { return *FContext; }

 private:
  CertContextPtr FContext;
  Bytes FDer;
  mutable std::atomic<KeyLocation> FKey = KeyLocation::none;  // once the key has been reached
};

}  // namespace orsel::win32
