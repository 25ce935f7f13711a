/*
 * Collects into one string whatever the component lets out while it works: log lines, error texts,
 * exported and saved settings text, and the path and content of each file under the test folder.
 * It then searches that string for six secrets. The first operations must succeed against a local
 * authority, and later ones must fail, so that error messages are covered as well. The search has
 * to stay last, because it only covers what was collected before it.
 */
#include <filesystem>

#include "foundation/binary.h"
#include "foundation/files.h"
#include "foundation/ini_file.h"
#include "foundation/text.h"
#include "tests/support/issuer.h"
#include "tests/support/local_authority.h"
#include "tests/support/sample_invoices.h"
#include "tests/support/test_pki.h"

namespace orsel::test {
namespace {

constexpr char kCsrt[] = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
constexpr char kRevokedCsc[] = "FEDCBA9876543210";
constexpr char kProxyPassword[] = "senha-do-proxy";
constexpr char kWrongPassword[] = "senha-errada";

using Secrets = IssuerTest;

TEST_F(Secrets, NoneAppearsInALogLineAnErrorOrASavedFile) {
  LocalAuthority authority;
  authority.RegisterCsc(kCscId, kCsc);
  authority.RegisterCsc(2, kRevokedCsc);
  settings.Arquivos.SetIniServicos(authority.AddressTable());
  settings.Geral.Salvar = settings.WebServices.Salvar = settings.Arquivos.SalvarEvento = true;
  settings.Geral.ModeloDF = TzdlModeloDF::moNFCe;
  settings.RespTec.IdCSRT = 1;
  settings.RespTec.CSRT = kCsrt;
  std::string told;
  component.OnGerarLog = [&](const std::string& line, bool&) { told += line; };

  TNFe sale = SampleNFCe();
  sale.infRespTec = {kCertificateCnpj, "Suporte", "suporte@example.com", "1133334444"};
  const NotaFiscal& invoice = AddInvoice(sale);
  ASSERT_TRUE(component.Enviar(1, {.Sincrono = true}));
  ASSERT_TRUE(Contains(invoice.XML(), "<hashCSRT>"));
  told += invoices.GerarIni() + invoices[0].GerarTXT();
  ASSERT_TRUE(component.Cancelamento("Pedido cancelado pelo cliente"));
  ASSERT_TRUE(component.Inutilizar(kCertificateCnpj, "Falha na sequencia do caixa", 2026, 1, 10, 20));
  ASSERT_TRUE(component.AdministrarCSC("11222333", TzdlIndOperacao::ioConsultaCSC, 0, ""));
  ASSERT_TRUE(component.AdministrarCSC("11222333", TzdlIndOperacao::ioRevogaCSC, 2, kRevokedCsc));

  // Gives true only for an action that failed with a text, and keeps that text for the search.
  const auto fails = [&](auto action) {
    const std::string message = FailureOf(action);
    told += message;
    return !message.empty();
  };
  const auto askStatus = [&] { component.WebServices.StatusServico.Executar(); };
  // Id 2 was registered with the other code and has just been revoked, so this request has to be
  // refused.
  EXPECT_TRUE(fails([&] { component.AdministrarCSC("11222333", TzdlIndOperacao::ioRevogaCSC, 2, kCsc); }));
  settings.WebServices.SetProxyHost("127.0.0.1");
  settings.WebServices.SetProxyPort(std::to_string(FreePort()));
  settings.WebServices.SetProxyUser("caixa");
  settings.WebServices.SetProxyPass(kProxyPassword);
  EXPECT_TRUE(fails(askStatus));

  for (const char* key : {"", "chave"}) {
    IniFile ini;
    settings.ChaveCryptINI = key;
    settings.GravarIni(ini);
    told += ini.Text();
  }
  settings.Certificados.SetSenha(kWrongPassword);
  EXPECT_TRUE(fails(askStatus));

  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (!entry.is_regular_file()) continue;
    told += entry.path().native() + ReadFileBytes(entry.path().native());
    ++files;
  }
  // Without a minimum, an empty folder would let the search below pass with nothing to look at.
  EXPECT_GT(files, 10);
  for (const char* secret : {kPfxPassword, kWrongPassword, kProxyPassword, kCsc, kRevokedCsc, kCsrt}) {
    // An encoded secret would slip past a search for the plain text alone.
    EXPECT_FALSE(Contains(told, secret) || Contains(told, EncodeBase64(secret))) << secret;
  }
}

}  // namespace
}  // namespace orsel::test
