#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "document/dfe_exception.h"
#include "platform/file_system.h"
#include "security/dfe_ssl.h"
#include "tests/support/environment.h"
#include "tests/support/test_pki.h"

namespace orsel::test {

// The output of the openssl program, which must succeed.
inline Bytes OpenSsl(std::vector<std::string> arguments, BytesView input = {}) {
  arguments.insert(arguments.begin(), "openssl");
  const CommandResult result = RunCommand(arguments, input);
  if (result.status != 0) throw std::runtime_error(result.errors);
  return result.output;
}

// A dispatcher that takes the test certificate from the store.
class DispatcherTest : public testing::Test {
 protected:
  struct CertificateOrder {
    std::string key;  // a file of test_pki.h
    std::string subject;
    std::string alternativeNames;
    std::string serial = "0x10";
    std::string days = "30";
    std::string digest = "-sha256";
  };

  DispatcherTest() {
    ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    ssl.SetNumeroSerie(kCertificateSerial);
  }

  void UsePfxFile(const std::string& path = PkiPath("client.pfx")) {
    ssl.SetNumeroSerie("");
    ssl.SetArquivoPFX(path);
    ssl.SetSenha(kPfxPassword);
  }

  // A further certificate from the test intermediate, in PEM.
  std::string Certify(const CertificateOrder& order) const {
    const Bytes request = OpenSsl({"req", "-new", "-utf8", "-key", PkiPath(order.key), "-subj", order.subject,
                                   "-addext", "subjectAltName=" + order.alternativeNames});
    return OpenSsl({"x509", "-req", order.digest, "-copy_extensions", "copy", "-set_serial", order.serial, "-days",
                    order.days, "-CA", PkiPath("intermediate.pem"), "-CAkey", PkiPath("intermediate.key")},
                   request);
  }

  // The message of the EVuroDFeException that the action raises.
  template <class Action>
  static std::string FailureOf(Action action) {
    try {
      (void)action();
    } catch (const EVuroDFeException& error) {
      return error.what();
    }
    return "(no failure)";
  }

  TempFolder folder;
  ScopedVariable storeRoot{"ORSEL_NFE_CERT_DIR", PkiPath("store")};
  TDFeSSL ssl;
};

}  // namespace orsel::test
