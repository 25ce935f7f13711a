/*
 * Checks how the settings of an invoice component are read from INI, copied, written back,
 * corrected by their setters and turned into folders. The INI tests load a text with LerIni and
 * compare what GravarIni writes with an expected text. The cipher key is not among the stored
 * values, so it has to be set on the object before LerIni reads secrets made with it. Settings
 * owned by a TVuroNFe also pass values on to its SSL object, which is why some tests build a whole
 * component.
 */
#include <fmt/format.h>

#include "fiscal/configuration_nfe.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/binary.h"
#include "foundation/files.h"
#include "foundation/ini_file.h"
#include "tests/support/issuer.h"
#include "tests/support/test_pki.h"

namespace orsel {
namespace {

using namespace std::string_literals;
using test::FailureOf;
using testing::HasSubstr;
using testing::Not;

// Every key, in the stored order, with a value that is not its default. The secrets are in the form for the key "k";
// by hand: "aç" is 61 E7, and XOR 6B gives 0A 8C, which is "Cow=" in Base64.
constexpr char kFullIni[] = R"([DFe]
SSLCryptLib=1
SSLHttpLib=3
SSLXmlSignLib=4
UF=RS
TimeZone.Modo=2
TimeZone.Str=-04:00
Proxy.Host=proxy
Proxy.Port=3128
Proxy.User=ana
Proxy.Pass=Cg==
ArquivoPFX=a.pfx
DadosPFX=
Senha=Cow=
NumeroSerie=0A1B
VerificarValidade=0

[NFe]
FormaEmissao=6
SalvarGer=0
ExibirErroSchema=0
FormatoAlerta=%MSG%
RetirarAcentos=0
RetirarEspacos=0
IdentarXML=1
ValidarDigest=0
IdCSC=000002
CSC=CQ==
ModeloDF=1
VersaoDF=2
AtualizarXMLCancelado=1
VersaoQRCode=2
CamposFatObrigatorios=0
TagNT2018005=3
Ambiente=0
SalvarWS=1
Timeout=9000
TimeoutPorThread=1
Visualizar=1
AjustaAguardaConsultaRet=1
AguardarConsultaRet=700
IntervaloTentativas=2000
Tentativas=9
SSLType=5
QuebradeLinha=#
PathSalvar=/docs/
PathSchemas=/xsd/
IniServicos=/t.ini
SalvarArq=0
AdicionarLiteral=1
SepararPorCNPJ=1
SepararPorModelo=1
SepararPorAno=1
SepararPorMes=1
SepararPorDia=1
SalvarEvento=1
SalvarApenasNFeProcessadas=1
EmissaoPathNFe=1
NormatizarMunicipios=1
PathNFe=n
PathInu=i
PathEvento=e
PathArquivoMunicipios=m
Download.PathDownload=d
Download.SepararPorNome=1
IdCSRT=3
CSRT=CA==
)";

// Takes the base class by reference, and a TConfiguracoesNFe passed here still writes its [NFe]
// section after [DFe].
IniFile Saved(TConfiguracoes& settings) {
  IniFile ini;
  settings.GravarIni(ini);
  return ini;
}

// Reads into one component, copies to a second and writes from there, so a key dropped by any of
// the three steps shows as a difference. This works only while the value in kFullIni is not the
// default.
TEST(ConfigurationIni, ReadsCopiesAndWritesEveryKey) {
  TVuroNFe source;
  source.Configuracoes.ChaveCryptINI = "k";
  source.Configuracoes.LerIni(IniFile(kFullIni));

  TVuroNFe copy;
  TConfiguracoesNFe& settings = copy.Configuracoes;
  settings.Assign(source.Configuracoes);
  settings.ChaveCryptINI = "k";

  EXPECT_EQ(Saved(settings).Text(), IniFile(kFullIni).Text());
  EXPECT_EQ(settings.Certificados.Senha(), "aç");
  // Under the key "k", 6B, "a" is 61 and is stored as 0A, "b" is 62 and stored as 09, and "c" is
  // 63 and stored as 08.
  EXPECT_EQ(settings.WebServices.ProxyPass(), "a");
  EXPECT_EQ(settings.Geral.CSC(), "b");
  EXPECT_EQ(settings.RespTec.CSRT, "c");
  // The preset has no key of its own and follows from the three stored provider kinds.
  // Enumerations are stored by position, not by fiscal code: FormaEmissao=6 is code 7 and
  // Ambiente=0 is code 1.
  EXPECT_EQ(settings.Geral.SSLLib(), TSSLLib::libOpenSSL);
  EXPECT_EQ(settings.Geral.FormaEmissaoCodigo(), 7);
  EXPECT_EQ(settings.Geral.ModeloDFCodigo(), 65);
  EXPECT_EQ(settings.WebServices.AmbienteCodigo(), 1);
  EXPECT_EQ(settings.WebServices.UFCodigo(), 43);

  const TDFeSSL& ssl = copy.SSL;
  EXPECT_EQ(fmt::format("{}:{}@{}:{}", ssl.ProxyUser, ssl.ProxyPass, ssl.ProxyHost, ssl.ProxyPort), "ana:a@proxy:3128");
  EXPECT_EQ(ssl.TimeOut, 9000);
  EXPECT_TRUE(ssl.TimeOutPorThread);
  EXPECT_EQ(ssl.SSLType, TSSLType::LT_TLSv1_2);
  EXPECT_EQ(ssl.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
  EXPECT_EQ(ssl.NumeroSerie(), "0A1B");
  EXPECT_EQ(ssl.ArquivoPFX(), "a.pfx");
}

TEST(ConfigurationIni, MissingKeysAndBadValuesChangeNothingButThePasswords) {
  TConfiguracoesNFe settings;
  settings.ChaveCryptINI = "k";
  settings.LerIni(IniFile(kFullIni));
  // Gives the next read a container to drop: DadosPFX is expected to be empty although the new
  // text does not mention it.
  settings.Certificados.SetDadosPFX("pfx");

  settings.LerIni(
      IniFile("[DFe]\nUF=xx\nSSLHttpLib=6\n[NFe]\nModeloDF=2\nVersaoDF=-1\nAguardarConsultaRet=-5\nTimeout=x"));

  // A missing Senha or Proxy.Pass is read as an empty password, while a missing CSC or CSRT keeps
  // its former value.
  IniFile expected(kFullIni);
  expected.WriteString("DFe", "Senha", "");
  expected.WriteString("DFe", "Proxy.Pass", "");
  EXPECT_EQ(Saved(settings).Text(), expected.Text());
}

TEST(ConfigurationIni, WithoutAKeySecretsAreNotWrittenButCanBeRead) {
  TConfiguracoesNFe settings;
  // With no key, Senha is plain Base64 and CSC and CSRT are taken as they stand, even though
  // "code" would also pass as Base64. The proxy password is undone with the proxy host instead:
  // "Cg==" is 0A, and 0A XOR 6B, the host "k", gives 61, an "a".
  settings.LerIni(
      IniFile("[DFe]\nProxy.Host=k\nProxy.Pass=Cg==\nSenha=YWJj\nDadosPFX=AAE=\n[NFe]\nCSC=code\nCSRT=other"));
  EXPECT_EQ(settings.WebServices.ProxyPass(), "a");
  EXPECT_EQ(settings.Certificados.Senha(), "abc");
  EXPECT_EQ(settings.Certificados.DadosPFX(), "\0\1"s);
  EXPECT_EQ(settings.Geral.CSC(), "code");
  EXPECT_EQ(settings.RespTec.CSRT, "other");

  const IniFile ini = Saved(settings);
  EXPECT_EQ(ini.Find("DFe", "DadosPFX"), "AAE=");
  for (const char* key : {"Proxy.Pass", "Senha"}) EXPECT_EQ(ini.Find("DFe", key), "") << key;
  for (const char* key : {"CSC", "CSRT"}) EXPECT_EQ(ini.Find("NFe", key), "") << key;

  TConfiguracoes general;
  EXPECT_THAT(Saved(general).SectionNames(), testing::ElementsAre("DFe"));
}

TEST(ConfigurationIni, TheContainerIsEncipheredAndReachesTheDispatcher) {
  const Bytes container = "\0container\0\xFF"s;
  TConfiguracoesNFe source;
  source.ChaveCryptINI = "chave";
  source.Certificados.SetDadosPFX(container);
  source.Certificados.SetNumeroSerie(" 0a 1b ");
  const IniFile ini = Saved(source);
  EXPECT_THAT(DecodeBase64(ini.ReadString("DFe", "DadosPFX")), Not(HasSubstr("container")));
  EXPECT_NE(Saved(source).Text(), ini.Text()) << "the salt is random";

  TVuroNFe component;
  component.Configuracoes.ChaveCryptINI = "outra";
  // A wrong key has to raise and name DadosPFX, not hand garbled bytes on; the same component can
  // then read again with the right key.
  EXPECT_THAT(FailureOf([&] { component.Configuracoes.LerIni(ini); }), HasSubstr("DadosPFX"));
  component.Configuracoes.ChaveCryptINI = "chave";
  component.Configuracoes.LerIni(ini);
  EXPECT_EQ(component.SSL.DadosPFX(), container);
  EXPECT_EQ(component.SSL.NumeroSerie(), "0A1B");

  TVuroNFe copy;
  copy.Configuracoes.Assign(source);
  EXPECT_EQ(copy.SSL.DadosPFX(), container);
}

TEST(Configuration, ThePresetFollowsTheProviderKinds) {
  TVuroNFe component;
  TGeralConf& general = component.Configuracoes.Geral;
  // A preset sets the provider kinds, and setting a kind works the preset out again. After the
  // first change the kinds are mixed, hence libCustom; the HTTP kind then completes the OpenSSL
  // set, as both presets sign with xsLibXml2.
  general.SetSSLLib(TSSLLib::libWinCrypt);
  EXPECT_EQ(component.SSL.SSLHttpLib(), TSSLHttpLib::httpWinHttp);
  general.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  EXPECT_EQ(general.SSLLib(), TSSLLib::libCustom);
  general.SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
  EXPECT_EQ(general.SSLLib(), TSSLLib::libOpenSSL);

  EXPECT_THROW(general.SetSSLXmlSignLib(TSSLXmlSignLib::xsXmlSec), EVuroDFeException);
  EXPECT_EQ(general.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
}

TEST(Configuration, SettersCorrectOrIgnoreBadValues) {
  TConfiguracoesNFe settings;
  for (const char* uf : {"rs", "EX", ""}) settings.WebServices.SetUF(uf);
  EXPECT_EQ(settings.WebServices.UFCodigo(), 35);
  settings.WebServices.SetTentativas(-3);
  EXPECT_EQ(settings.WebServices.Tentativas(), 5);
  settings.WebServices.SetIntervaloTentativas(500);
  EXPECT_EQ(settings.WebServices.IntervaloTentativas(), 1000U);
  settings.Geral.SetFormatoAlerta("no marker");
  EXPECT_EQ(settings.Geral.FormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
  settings.Geral.SetIdCSC("x");
  EXPECT_EQ(settings.Geral.IdCSC(), "000000");
  settings.Geral.SetCSC(" code ");
  EXPECT_EQ(settings.Geral.CSC(), "code");
  // The day level needs the month level, so turning the day on turns the month on, and turning the
  // month off takes the day with it.
  settings.Arquivos.SetSepararPorDia(true);
  EXPECT_TRUE(settings.Arquivos.SepararPorMes());
  settings.Arquivos.SetSepararPorMes(false);
  EXPECT_FALSE(settings.Arquivos.SepararPorDia());
}

TEST(Configuration, DefaultPathsAreInTheHostsFolder) {
  TVuroNFe component;
  component.Configuracoes.WebServices.ResourceName = "Later";
  const TArquivosConf& files = component.Configuracoes.Arquivos;
  EXPECT_EQ(files.PathSalvar(), HostExeFolder() + "Docs/");
  EXPECT_EQ(files.PathSchemas(), HostExeFolder() + "Schemas/");
  EXPECT_EQ(files.IniServicos(), HostExeFolder() + "VuroNFeServicos.ini");
}

class Folders : public test::IssuerTest {
 protected:
  void SetFlags(std::string_view keys) { files.LerIni(IniFile(fmt::format("[NFe]\n{}", keys))); }

  test::FakeClock clock{DateTime::FromParts(2025, 11, 20)};
  const DateTime march = DateTime::FromParts(2024, 3, 7);
  TArquivosConfNFe& files = settings.Arquivos;
};

TEST_F(Folders, LevelsFollowTheFlags) {
  // The day alone gives 202403/07 because it switches the month on; with a separate year level the
  // month shrinks to 03. The literal is left out directly after an equal model name, but appears
  // again once the month stands between them.
  const std::pair<const char*, const char*> kCases[] = {
      {"", ""},
      {"SepararPorMes=1", "202403"},
      {"SepararPorAno=1", "2024"},
      {"SepararPorDia=1", "202403/07"},
      {"SepararPorAno=1\nSepararPorDia=1", "2024/03/07"},
      {"SepararPorModelo=1\nAdicionarLiteral=1", "NFCe"},
      {"SepararPorCNPJ=1\nSepararPorModelo=1\nSepararPorMes=1\nAdicionarLiteral=1", "99999999000191/NFCe/202403/NFCe"},
  };
  for (const auto& [flags, levels] : kCases) {
    // Assign resets the flags of the previous case and the level order, which is fixed at first
    // use. It replaces PathSalvar too, so that is set afterwards.
    files.Assign(TConfiguracoesNFe().Arquivos);
    files.SetPathSalvar(folder.Path());
    SetFlags(flags);
    EXPECT_EQ(files.GetPathNFe(march, "99.999.999/0001-91", 65), folder / levels) << flags;
    EXPECT_TRUE(FolderExists(folder / levels));
  }
}

TEST_F(Folders, TheOrderFreezesAtFirstUseOrIsTheCallers) {
  files.SepararPorModelo = true;
  EXPECT_EQ(files.GetPathInu(), folder / "NFe");
  // This flag comes too late: the first GetPathInu has already taken the order of levels from the
  // flags.
  files.SetSepararPorMes(true);
  EXPECT_EQ(files.GetPathInu(), folder / "NFe");
  // An order set by the caller overrides the flags: the literal appears without its flag, and the
  // model is gone despite its own. With no date passed, the clock supplies 202511.
  files.OrdenacaoPath = {TTagOrdenacaoPath::opLiteral, TTagOrdenacaoPath::opData};
  EXPECT_EQ(files.GetPathInu(), folder / "Inu/202511");
}

TEST_F(Folders, AMissingCnpjIsTheCertificatesWhenThereIsOne) {
  files.SepararPorCNPJ = true;
  EXPECT_EQ(files.GetPathNFe(), folder / test::kCertificateCnpj);

  TVuroNFe bare;
  bare.Configuracoes.Arquivos.Assign(files);
  EXPECT_EQ(bare.Configuracoes.Arquivos.GetPathNFe(), folder.Path());
}

TEST_F(Folders, EventsAndDownloadsHaveLevelsOfTheirOwn) {
  SetFlags("AdicionarLiteral=1\nDownload.SepararPorNome=1");
  EXPECT_EQ(files.GetPathEvento(TzdlTpEvento::teCancelamento), folder / "Evento/Cancelamento");
  EXPECT_TRUE(FolderExists(folder / "Evento/Cancelamento"));
  // The dots, slash, spaces and "&" are dropped from the name, so "../" does not lead out of the
  // folder.
  EXPECT_EQ(files.GetPathDownload("../Loja A&B Ltda."), folder / "LojaABLtda/Down");
}

}  // namespace
}  // namespace orsel
