#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/files.h"
#include "tests/support/issuer.h"
#include "tests/support/local_authority.h"
#include "tests/support/sample_invoices.h"
#include "tests/support/test_pki.h"

namespace orsel::test {

// An issuer whose log is kept and whose waits take no time.
class ServiceTest : public IssuerTest {
 protected:
  ServiceTest() {
    component.OnGerarLog = [this](const std::string& line, bool& handled) {
      log.push_back(line);
      handled = handlesErrors;
    };
  }

  // Also configures the invoice's model.
  NotaFiscal& Add(const TNFe& invoice, int32_t number) {
    settings.Geral.ModeloDF = StrToModeloDF(std::to_string(invoice.Ide.modelo));
    return AddInvoice(invoice, number);
  }

  TInfEvento& AddEvent(TzdlTpEvento type, std::string_view key, int32_t sequence = 1) {
    TInfEvento& event = component.EventoNFe.Evento.New().InfEvento;
    event.tpAmb = settings.WebServices.Ambiente;
    event.tpEvento = type;
    event.chNFe = key;
    event.nSeqEvento = sequence;
    event.CNPJ = kCertificateCnpj;
    event.dhEvento = DateTime::Now();
    return event;
  }

  std::vector<std::string> Files(std::string_view mask = "*") const {
    return ListFilesByMask(folder / mask, /*withPath=*/false, FileSort::byName);
  }
  Bytes Stored(std::string_view name) const { return ReadFileBytes(folder / name); }
  Bytes StoredInvoice(const std::string& key) const { return Stored(key + "-nfe.xml"); }

  FakeClock clock{DateTime::Now()};
  TWebServices& services = component.WebServices;
  std::vector<std::string> log;
  bool handlesErrors = false;
};

// The same, talking to the local authority, which knows the issuer's security code.
class AuthorityTest : public ServiceTest {
 protected:
  static constexpr int32_t kPatience = 60'000;  // the machine may be busy

  AuthorityTest() {
    settings.Arquivos.SetIniServicos(authority.AddressTable());
    settings.WebServices.SetTimeOut(kPatience);
    authority.RegisterCsc(kCscId, kCsc);
  }

  // The signature verifies, and the whole is valid by the authority's schema when that package is there.
  static testing::AssertionResult IsProof(std::string_view xml, std::string_view schemaFile = "procNFe_v4.00.xsd",
                                          std::string_view signedElement = "infNFe") {
    const testing::AssertionResult verified = SignatureVerifies(xml, signedElement);
    return !verified || AuthoritySchemas().empty() ? verified : ValidatesAgainst(xml, schemaFile);
  }

  LocalAuthority authority;
};

}  // namespace orsel::test
