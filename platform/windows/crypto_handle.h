#pragma once

#include "platform/windows/win32.h"

namespace orsel::win32 {

// Owns one of CryptoAPI's handles, which are integers and come back through an argument.
template <auto Release>
class CryptoHandle {
 public:
  CryptoHandle() = default;
  ~CryptoHandle() {
    if (FHandle) Release(FHandle);
  }
  CryptoHandle(const CryptoHandle&) = delete;
  CryptoHandle& operator=(const CryptoHandle&) = delete;

  // Only while it is empty.
  ULONG_PTR* Out() { return &FHandle; }
  operator ULONG_PTR() const { return FHandle; }

 private:
  ULONG_PTR FHandle = 0;
};

inline void ReleaseProvider(HCRYPTPROV provider) { CryptReleaseContext(provider, 0); }
using CryptoProvider = CryptoHandle<ReleaseProvider>;

}  // namespace orsel::win32
