// The stand-in for the separate library OrselDFeLib. Like that library it chooses the certificate by NumeroSerie; the
// store, password, digest, proxy and time-out are the dispatcher's. Without a serial, or when the dispatcher names a
// PFX, it uses the dispatcher's own certificate.
#pragma once

#include "security/providers/http_providers.h"

namespace orsel {

// Signs the first `infElement` by its Id, in place of any signature beside it. Raises EVuroDFeException.
std::string BuiltInSignature(TDFeSSL& ssl, std::string_view xml, std::string_view infElement);

class BuiltInHttp : public SoapHttpProvider {
 public:
  // The request ends when `abort` is set.
  BuiltInHttp(TDFeSSL& dispatcher, const std::atomic<bool>& abort) : SoapHttpProvider(dispatcher), FAbort(abort) {}

  void ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) override;

 private:
  const std::atomic<bool>& AbortFlag() const override { return FAbort; }

  const std::atomic<bool>& FAbort;
};

}  // namespace orsel
