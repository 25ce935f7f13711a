#pragma once

#include <string>

#include "platform/windows/system_certificate.h"

namespace orsel::win32 {

// A certificate in the form that Windows' TLS presents to a server. That takes only keys which the system holds, so the
// key of a PKCS#12 file is lent to a key container of the user's for as long as this object lives.
class ClientIdentity {
 public:
  explicit ClientIdentity(const Certificate& certificate);
  ~ClientIdentity();
  ClientIdentity(const ClientIdentity&) = delete;
  ClientIdentity& operator=(const ClientIdentity&) = delete;

  // Null when the system does not take the key.
  const CERT_CONTEXT* Context() const { return FContext.get(); }

 private:
  std::wstring FContainer;
  CertContextPtr FContext;
};

}  // namespace orsel::win32
