#include "fiscal/configuration.h"

#include <fmt/format.h>

#include <algorithm>

#include "document/states.h"
#include "document/xml/gerador.h"
#include "fiscal/service_table.h"
#include "fiscal/settings_ini.h"
#include "fiscal/vuro_dfe.h"
#include "foundation/binary.h"
#include "foundation/date_text.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using enum TSSLLib;
using enum TSSLCryptLib;
using enum TSSLHttpLib;
using enum TSSLXmlSignLib;

struct ProviderPreset {
  TSSLLib name;
  TSSLCryptLib crypt;
  TSSLHttpLib http;
  TSSLXmlSignLib xmlSign;
};

constexpr ProviderPreset kPresets[] = {
    {libNone, cryNone, httpNone, xsNone},
    {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
    {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
    {libCapicomPlatformSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
    {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
};

constexpr std::string_view kAlertMarkers[] = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};

// Stores a value that differs, in the group's field and in the dispatcher's.
template <class Field, class Value, class Target>
void StoreAndPush(Field& field, const Value& value, TDFeSSL* dispatcher, Target DFeSSLSettings::*target) {
  if (field == value) return;
  field = value;
  if (dispatcher) dispatcher->*target = field;
}

}  // namespace

void ConfigurationGroup::GravarIni(IniFile& ini) {
  SettingsIni settings = SettingsIni::Writing(ini, FConfiguracoes);
  Exchange(settings);
}

void ConfigurationGroup::LerIni(const IniFile& ini) {
  SettingsIni settings = SettingsIni::Reading(ini, FConfiguracoes);
  Exchange(settings);
}

TDFeSSL* ConfigurationGroup::Dispatcher() const {
  TVuroDFe* owner = FConfiguracoes.Owner();
  return owner ? &owner->SSL : nullptr;
}

// Geral

void TGeralConf::Assign(const TGeralConf& other) {
  SetSSLCryptLib(other.FSSLCryptLib);
  SetSSLHttpLib(other.FSSLHttpLib);
  SetSSLXmlSignLib(other.FSSLXmlSignLib);
  FFormatoAlerta = other.FFormatoAlerta;
  FormaEmissao = other.FormaEmissao;
  Salvar = other.Salvar;
  ExibirErroSchema = other.ExibirErroSchema;
  RetirarAcentos = other.RetirarAcentos;
  RetirarEspacos = other.RetirarEspacos;
  IdentarXML = other.IdentarXML;
  ValidarDigest = other.ValidarDigest;
}

void TGeralConf::SetSSLLib(TSSLLib value) {
  for (const ProviderPreset& preset : kPresets) {
    if (preset.name != value) continue;
    SetSSLCryptLib(preset.crypt);
    SetSSLHttpLib(preset.http);
    SetSSLXmlSignLib(preset.xmlSign);
  }
  FSSLLib = value;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib value) {
  if (TDFeSSL* ssl = Dispatcher()) ssl->SetSSLCryptLib(value);
  FSSLCryptLib = value;
  DeriveSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib value) {
  if (TDFeSSL* ssl = Dispatcher()) ssl->SetSSLHttpLib(value);
  FSSLHttpLib = value;
  DeriveSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib value) {
  if (TDFeSSL* ssl = Dispatcher()) ssl->SetSSLXmlSignLib(value);
  FSSLXmlSignLib = value;
  DeriveSSLLib();
}

void TGeralConf::DeriveSSLLib() {
  FSSLLib = libCustom;
  for (const ProviderPreset& preset : kPresets) {
    if (preset.crypt == FSSLCryptLib && preset.http == FSSLHttpLib && preset.xmlSign == FSSLXmlSignLib) {
      FSSLLib = preset.name;
    }
  }
}

int32_t TGeralConf::FormaEmissaoCodigo() const { return TextToInt(TipoEmissaoToStr(FormaEmissao)); }

std::string TGeralConf::FormatoAlerta() const {
  const bool hasMarker = std::any_of(std::begin(kAlertMarkers), std::end(kAlertMarkers),
                                     [this](std::string_view marker) { return Contains(FFormatoAlerta, marker); });
  return hasMarker ? FFormatoAlerta : kDefaultAlertFormat;
}

void TGeralConf::Exchange(SettingsIni& ini) {
  if (auto kind = ini.Value(SharedKey("SSLCryptLib"), FSSLCryptLib, cryWinCrypt)) SetSSLCryptLib(*kind);
  if (auto kind = ini.Value(SharedKey("SSLHttpLib"), FSSLHttpLib, httpOrsel)) SetSSLHttpLib(*kind);
  if (auto kind = ini.Value(SharedKey("SSLXmlSignLib"), FSSLXmlSignLib, xsOrsel)) SetSSLXmlSignLib(*kind);
  ini.Field(OwnKey("FormaEmissao"), FormaEmissao, TzdlTipoEmissao::teOffLine);
  ini.Field(OwnKey("SalvarGer"), Salvar);
  ini.Field(OwnKey("ExibirErroSchema"), ExibirErroSchema);
  if (auto format = ini.Value(OwnKey("FormatoAlerta"), FormatoAlerta())) SetFormatoAlerta(*format);
  ini.Field(OwnKey("RetirarAcentos"), RetirarAcentos);
  ini.Field(OwnKey("RetirarEspacos"), RetirarEspacos);
  ini.Field(OwnKey("IdentarXML"), IdentarXML);
  ini.Field(OwnKey("ValidarDigest"), ValidarDigest);
}

// WebServices

void TWebServicesConf::Assign(const TWebServicesConf& other) {
  ResourceName = other.ResourceName;
  Visualizar = other.Visualizar;
  FUF = other.FUF;
  Ambiente = other.Ambiente;
  SetProxyHost(other.FProxyHost);
  SetProxyPort(other.FProxyPort);
  SetProxyUser(other.FProxyUser);
  SetProxyPass(other.FProxyPass);
  AguardarConsultaRet = other.AguardarConsultaRet;
  FTentativas = other.FTentativas;
  FIntervaloTentativas = other.FIntervaloTentativas;
  AjustaAguardaConsultaRet = other.AjustaAguardaConsultaRet;
  Salvar = other.Salvar;
  QuebradeLinha = other.QuebradeLinha;
  SetSSLType(other.FSSLType);
  SetTimeOut(other.FTimeOut);
  SetTimeOutPorThread(other.FTimeOutPorThread);
  Params = other.Params;
  TimeZoneConf = other.TimeZoneConf;
}

void TWebServicesConf::LerParams() {
  const std::string external = ReadParamsFromFile();
  Params = SplitLines(external.empty() ? ReadParamsFromResource() : external);
}

std::string TWebServicesConf::ReadParamsFromFile() const {
  const std::string& file = FConfiguracoes.Arquivos.IniServicos();
  return FileExists(file) ? ReadTextFile(file) : std::string();
}

std::string TWebServicesConf::ReadParamsFromResource() const {
  const std::optional<std::string_view> table = BuiltInServiceTable(ResourceName);
  if (!table) throw std::runtime_error(fmt::format("Resource {} not found", ResourceName));
  return std::string(*table);
}

void TWebServicesConf::SetUF(std::string_view value) {
  if (UFSiglaToCode(value) != 0) FUF = value;
}

int32_t TWebServicesConf::UFCodigo() const { return UFSiglaToCode(FUF); }

int32_t TWebServicesConf::AmbienteCodigo() const { return TextToInt(TipoAmbienteToStr(Ambiente)); }

void TWebServicesConf::SetProxyHost(std::string_view value) {
  StoreAndPush(FProxyHost, value, Dispatcher(), &DFeSSLSettings::ProxyHost);
}

void TWebServicesConf::SetProxyPort(std::string_view value) {
  StoreAndPush(FProxyPort, value, Dispatcher(), &DFeSSLSettings::ProxyPort);
}

void TWebServicesConf::SetProxyUser(std::string_view value) {
  StoreAndPush(FProxyUser, value, Dispatcher(), &DFeSSLSettings::ProxyUser);
}

void TWebServicesConf::SetProxyPass(std::string_view value) {
  StoreAndPush(FProxyPass, value, Dispatcher(), &DFeSSLSettings::ProxyPass);
}

void TWebServicesConf::SetTimeOut(int32_t value) {
  StoreAndPush(FTimeOut, value, Dispatcher(), &DFeSSLSettings::TimeOut);
}

void TWebServicesConf::SetTimeOutPorThread(bool value) {
  StoreAndPush(FTimeOutPorThread, value, Dispatcher(), &DFeSSLSettings::TimeOutPorThread);
}

void TWebServicesConf::SetSSLType(TSSLType value) {
  StoreAndPush(FSSLType, value, Dispatcher(), &DFeSSLSettings::SSLType);
}

void TWebServicesConf::Exchange(SettingsIni& ini) {
  if (auto uf = ini.Value(SharedKey("UF"), FUF)) SetUF(*uf);
  if (auto mode = ini.Value(SharedKey("TimeZone.Modo"), TimeZoneConf.ModoDeteccao(), TTimeZoneModoDeteccao::tzManual)) {
    TimeZoneConf.SetModoDeteccao(*mode);
  }
  if (auto zone = ini.Value(SharedKey("TimeZone.Str"), TimeZoneConf.TimeZoneStr())) TimeZoneConf.SetTimeZoneStr(*zone);
  if (auto host = ini.Value(SharedKey("Proxy.Host"), FProxyHost)) SetProxyHost(*host);
  if (auto port = ini.Value(SharedKey("Proxy.Port"), FProxyPort)) SetProxyPort(*port);
  if (auto user = ini.Value(SharedKey("Proxy.User"), FProxyUser)) SetProxyUser(*user);
  if (auto password = ini.Password(SharedKey("Proxy.Pass"), FProxyPass, FProxyHost)) SetProxyPass(*password);
  ini.Field(OwnKey("Ambiente"), Ambiente, TzdlTipoAmbiente::taHomologacao);
  ini.Field(OwnKey("SalvarWS"), Salvar);
  if (auto timeOut = ini.Value(OwnKey("Timeout"), FTimeOut)) SetTimeOut(*timeOut);
  if (auto threaded = ini.Value(OwnKey("TimeoutPorThread"), FTimeOutPorThread)) SetTimeOutPorThread(*threaded);
  ini.Field(OwnKey("Visualizar"), Visualizar);
  ini.Field(OwnKey("AjustaAguardaConsultaRet"), AjustaAguardaConsultaRet);
  ini.Field(OwnKey("AguardarConsultaRet"), AguardarConsultaRet);
  if (auto pause = ini.Value(OwnKey("IntervaloTentativas"), FIntervaloTentativas)) SetIntervaloTentativas(*pause);
  if (auto attempts = ini.Value(OwnKey("Tentativas"), FTentativas)) SetTentativas(*attempts);
  if (auto type = ini.Value(OwnKey("SSLType"), FSSLType, TSSLType::LT_SSHv2)) SetSSLType(*type);
  ini.Field(OwnKey("QuebradeLinha"), QuebradeLinha);
}

// Certificados

void TCertificadosConf::Assign(const TCertificadosConf& other) {
  SetSenha(other.Senha());
  SetNumeroSerie(other.FNumeroSerie);
  SetArquivoPFX(other.FArquivoPFX);
  SetDadosPFX(other.FDadosPFX);
  VerificarValidade = other.VerificarValidade;
}

void TCertificadosConf::SetArquivoPFX(std::string_view value) {
  if (value == FArquivoPFX) return;
  FArquivoPFX = value;
  if (TDFeSSL* ssl = Dispatcher()) ssl->SetArquivoPFX(FArquivoPFX);
}

void TCertificadosConf::SetDadosPFX(BytesView value) {
  // The dispatcher drops its copy with each new file or serial number, so even unchanged data is handed over again.
  if (value.empty() && FDadosPFX.empty()) return;
  FDadosPFX = value;
  if (TDFeSSL* ssl = Dispatcher()) ssl->SetDadosPFX(FDadosPFX);
}

void TCertificadosConf::SetNumeroSerie(std::string_view value) {
  if (value == FNumeroSerie) return;
  FNumeroSerie = UpperCase(Trim(RemoveAllOccurrences(" ", value)));
  if (TDFeSSL* ssl = Dispatcher()) ssl->SetNumeroSerie(FNumeroSerie);
}

std::string TCertificadosConf::Senha() const { return XorScramble(FScrambledSenha, FSenhaKey); }

void TCertificadosConf::SetSenha(std::string_view value) {
  if (!FSenhaKey.empty() && value == Senha()) return;
  FSenhaKey = FormatDateTime(DateTime::Now(), "hhnnsszzz");
  FScrambledSenha = XorScramble(value, FSenhaKey);
  if (TDFeSSL* ssl = Dispatcher()) ssl->SetSenha(value);
}

void TCertificadosConf::Exchange(SettingsIni& ini) {
  if (auto file = ini.Value(SharedKey("ArquivoPFX"), FArquivoPFX)) SetArquivoPFX(*file);
  const std::optional<Bytes> container = ini.Container(SharedKey("DadosPFX"), FDadosPFX);
  if (auto password = ini.Password(SharedKey("Senha"), Senha())) SetSenha(*password);
  if (auto serial = ini.Value(SharedKey("NumeroSerie"), FNumeroSerie)) SetNumeroSerie(*serial);
  if (container) SetDadosPFX(*container);  // after the serial number, which would make the dispatcher drop it
  ini.Field(SharedKey("VerificarValidade"), VerificarValidade);
}

// RespTec

void TRespTecConf::Assign(const TRespTecConf& other) {
  IdCSRT = other.IdCSRT;
  CSRT = other.CSRT;
}

void TRespTecConf::Exchange(SettingsIni& ini) {
  ini.Field(OwnKey("IdCSRT"), IdCSRT);
  if (auto code = ini.SecurityCode(OwnKey("CSRT"), CSRT)) CSRT = *code;
}

// The whole

void TConfiguracoes::Assign(const TConfiguracoes& other) {
  Geral.Assign(other.Geral);
  WebServices.Assign(other.WebServices);
  Certificados.Assign(other.Certificados);
  Arquivos.Assign(other.Arquivos);
  RespTec.Assign(other.RespTec);
}

std::array<ConfigurationGroup*, 5> TConfiguracoes::AllGroups() {
  return {&Geral, &WebServices, &Certificados, &Arquivos, &RespTec};
}

void TConfiguracoes::GravarIni(IniFile& ini) {
  for (ConfigurationGroup* group : AllGroups()) group->GravarIni(ini);
}

void TConfiguracoes::LerIni(const IniFile& ini) {
  for (ConfigurationGroup* group : AllGroups()) group->LerIni(ini);
}

void TConfiguracoes::LerParams(std::string_view nomeArqParams) {
  if (!FileExists(nomeArqParams)) {
    throw EVuroDFeException(fmt::format("Arquivo de Parâmetro não encontrado: {}", nomeArqParams));
  }
  WebServices.Params = SplitLines(ReadTextFile(nomeArqParams));
}

}  // namespace orsel
