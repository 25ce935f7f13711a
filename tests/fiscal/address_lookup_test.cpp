/*
 * Checks how a service is resolved to an address and version, from the built-in table, a
 * replacement file or the schema folder. The fixture's component reads the shared settings at each
 * call, so tests change state, environment or emission form and simply ask again. Tables and
 * folder listings, by contrast, are kept after their first use. The ServiceTable tests build small
 * tables directly to show the version and redirection rules behind those lookups.
 */
#include <fmt/format.h>

#include "foundation/text.h"
#include "tests/support/issuer.h"

namespace orsel {
namespace {

using enum TLayOut;
using enum TzdlTipoAmbiente;
using test::FailureOf;
using testing::HasSubstr;
using testing::StartsWith;

using AddressLookup = test::IssuerTest;

TEST_F(AddressLookup, EveryStateResolvesForBothModelsAndEnvironments) {
  const std::pair<TLayOut, double> kServices[] = {{LayNfeStatusServico, 4},  {LayNfeAutorizacao, 4},
                                                  {LayNfeRetAutorizacao, 4}, {LayNfeConsulta, 4},
                                                  {LayNFeEvento, 1},         {LayNfeInutilizacao, 4}};
  // Crosses every state with both environments, both models and each service, so one missing table
  // entry fails with its state and environment in the trace.
  for (const auto& state : kStates) {
    settings.WebServices.SetUF(state.code);
    for (const TzdlTipoAmbiente environment : {taProducao, taHomologacao}) {
      SCOPED_TRACE(fmt::format("{} {}", state.code, TipoAmbienteToStr(environment)));
      settings.WebServices.Ambiente = environment;
      for (const TzdlModeloDF model : {TzdlModeloDF::moNFe, TzdlModeloDF::moNFCe}) {
        settings.Geral.ModeloDF = model;
        for (const auto& [layout, version] : kServices) {
          const ServiceAddress address = component.LerServicoDeParams(layout);
          EXPECT_THAT(address.URL, testing::AllOf(StartsWith("https://"), HasSubstr(".br")));
          EXPECT_EQ(address.Versao, version);
        }
      }
      EXPECT_THAT(component.GetURLConsultaNFCe(state.member, environment, 4), HasSubstr(".br"));
      EXPECT_THAT(component.GetURLQRCode({.cUF = state.member, .tpAmb = environment}), StartsWith("http"));
    }
  }
}

TEST_F(AddressLookup, StatesWithoutAServiceAndContingencyGoToSharedAuthorities) {
  const auto host = [this](const char* uf) {
    settings.WebServices.SetUF(uf);
    return std::string(Split(component.LerServicoDeParams(LayNfeAutorizacao).URL, '/').at(2));
  };
  EXPECT_EQ(host("SP"), "homologacao.nfe.fazenda.sp.gov.br");
  settings.WebServices.Ambiente = taProducao;
  EXPECT_EQ(host("CE"), "nfe.svrs.rs.gov.br");
  EXPECT_EQ(host("PA"), "nfe.svrs.rs.gov.br");
  EXPECT_EQ(host("MA"), "www.sefazvirtual.fazenda.gov.br");
  // From here the contingency form, not the state, picks the authority: SP now leaves its own
  // server too.
  settings.Geral.FormaEmissao = TzdlTipoEmissao::teSVCRS;
  EXPECT_EQ(host("PR"), "nfe.svrs.rs.gov.br");
  settings.Geral.FormaEmissao = TzdlTipoEmissao::teSVCAN;
  EXPECT_EQ(host("SP"), "www.sefazvirtual.fazenda.gov.br");
}

TEST_F(AddressLookup, AFileReplacesTheBuiltInTableAndIsReadOnce) {
  settings.Arquivos.SetIniServicos(folder.Write("table.ini", "[nfe_sp_h]\nService=first"));
  EXPECT_EQ(component.LerURLDeParams("NFe", "SP", taHomologacao, "Service", 4), "first");
  // The file replaces the whole table, so a state it lacks throws instead of falling back to the
  // built-in entry. Section names match in any case, as the lookup above shows.
  EXPECT_THROW(component.LerURLDeParams("NFe", "RS", taHomologacao, "NfeAutorizacao", 4), EVuroDFeException);

  // The path is unchanged, so the table already read stays in use and the new content is not seen.
  settings.LerParams(folder.Write("table.ini", "[NFe_SP_H]\nService=second"));
  EXPECT_EQ(component.LerURLDeParams("NFe", "SP", taHomologacao, "Service", 4), "first");
  EXPECT_EQ(FailureOf([&] { settings.LerParams("none.ini"); }), "Arquivo de Parâmetro não encontrado: none.ini");
}

TEST(ServiceTable, TakesTheHighestVersionUpToTheOneAskedFor) {
  // Asking for 3 gives "two": 3.10 is too high, and of the equal versions 2.00 and 2.0 the first
  // one wins. Asking for 3.1 takes the empty 3.10 entry rather than dropping to 2.00. Below every
  // version the plain key answers with version 0, and SvcX is a different key.
  const ServiceTable table("[S]\nSvc=plain\nSVC_4.00=four\nsvc_2.00=two\nSvc_2.0=again\nSvc_3.10=\nSvcX_1.00=no", "T");
  const std::tuple<double, const char*, double> kCases[] = {{4, "four", 4}, {9, "four", 4},  {3, "two", 2},
                                                            {3.1, "", 3.1}, {1, "plain", 0}, {0, "plain", 0}};
  for (const auto& [asked, value, version] : kCases) {
    const VersionedValue found = table.Read("S", "Svc", asked);
    EXPECT_EQ(found.Value, value) << asked;
    EXPECT_EQ(found.Versao, version) << asked;
  }
}

TEST(ServiceTable, FollowsRedirectionsAndNamesTheFault) {
  const ServiceTable table(
      "[A]\nUsar=B\nSvc_9.00=late\n[B]\nSvc_3.10=url\nWSDL=W\nSoapAction=X\n[W]\nSvc_2.00=wsdl\n[X]\nSvc_2.00=action\n"
      "Svc_3.10=too new\n[C]\nUsar=D\n[D]\nUsar=C\n[E]\nUsar=F",
      "T");
  // Usar sends A to B, whose 3.10 entry is the highest not above 4. WSDL and SoapAction then name
  // further sections; in X the 2.00 entry is chosen over 3.10, in step with the version found in
  // W.
  const ServiceAddress address = table.Resolve("A", "Svc", 4);
  EXPECT_EQ(fmt::format("{} {} {}", address.URL, address.Servico, address.SoapAction), "url wsdl action");

  const auto failure = [&](const char* section) { return FailureOf([&] { table.Resolve(section, "Other", 4); }); };
  // The message names B, where the search ended, not A, where it began.
  EXPECT_EQ(failure("A"), R"(URL para o serviço "Other" não encontrada na sessão "B" no arquivo "T")");
  EXPECT_EQ(failure("C"), R"(Redirecionamento circular detectado: Sessão "C" no arquivo "T")");
  EXPECT_EQ(failure("E"), R"(Sessão "F", não encontrada no arquivo "T")");
}

TEST_F(AddressLookup, TheSchemaFileDecidesTheVersion) {
  settings.Arquivos.SetPathSchemas(folder.Path());
  EXPECT_EQ(FailureOf([&] { component.LerServicoDeParams(LayNfeStatusServico); }),
            "Nenhum arquivo de Schema encontrado na pasta: \r\n" + folder.Path());

  for (const char* name : {"consStatServ_v2.00.xsd", "consStatServ_v3.10.xsd", "nfe_v4.00.xsd"})
    folder.Write(name, "x");
  // The service key says 4, but the highest schema not above it is 3.10, and that version wins.
  EXPECT_EQ(component.LerVersaoDeParams(LayNfeStatusServico), "3.10");
  EXPECT_EQ(component.LerVersaoDeParams(LayNfeConsulta), "4.00") << "without a schema, the key's version";
  EXPECT_EQ(component.GerarNomeArqSchema(LayNfeAutorizacao, 4), folder / "nfe_v4.00.xsd");
  // Version 3 rules out 3.10, so the 2.00 schema is the nearest below; for version 1 nothing
  // qualifies and the name is empty.
  EXPECT_EQ(component.GerarNomeArqSchema(LayNfeStatusServico, 3), folder / "consStatServ_v2.00.xsd");
  EXPECT_EQ(component.GerarNomeArqSchema(LayNfeStatusServico, 1), "");

  folder.Write("consStatServ_v4.00.xsd", "x");
  EXPECT_EQ(component.LerVersaoDeParams(LayNfeStatusServico), "3.10") << "a folder is listed once";
  const std::string other = folder.Write("other/consStatServ_v4.00.xsd", "x");
  // Pointing to another folder makes a new listing, so the 4.00 schema there is found.
  settings.Arquivos.SetPathSchemas(folder / "other");
  EXPECT_EQ(component.GerarNomeArqSchema(LayNfeStatusServico, 4), other);
}

}  // namespace
}  // namespace orsel
