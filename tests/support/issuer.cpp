/*
 * Fills a component's settings with what issuing needs: OpenSSL, the test certificate and its
 * password, the security code, the schemas and a folder for saved files. The fixture does so in
 * its constructor, when its members already exist.
 */
#include "tests/support/issuer.h"

#include "tests/support/local_authority.h"
#include "tests/support/test_pki.h"

namespace orsel::test {

void ConfigureIssuer(TConfiguracoesNFe& settings, const std::string& folder) {
  settings.Geral.SetSSLLib(TSSLLib::libOpenSSL);
  settings.Geral.VersaoQRCode = TzdlVersaoQrCode::veqr200;
  settings.Geral.SetIdCSC(std::to_string(kCscId));
  settings.Geral.SetCSC(kCsc);
  settings.Certificados.SetArquivoPFX(PkiPath("client.pfx"));
  settings.Certificados.SetSenha(kPfxPassword);
  settings.Arquivos.SetPathSalvar(folder);
  settings.Arquivos.SetPathSchemas(SchemaFolder());
}

IssuerTest::IssuerTest() { ConfigureIssuer(settings, folder.Path()); }

NotaFiscal& IssuerTest::AddInvoice(const TNFe& nfe, int32_t number) {
  NotaFiscal& invoice = invoices.Add();
  invoice.NFe = nfe;
  // Changes the copy, so the caller's sample keeps its own number.
  invoice.NFe.Ide.nNF = number;
  return invoice;
}

}  // namespace orsel::test
