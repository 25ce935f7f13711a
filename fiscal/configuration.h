// The configuration of a fiscal component: five groups of settings, and their INI form.
//
// A setter that concerns the dispatcher (TDFeSSL) hands its value to the owner's at once; a configuration without an
// owner only stores. In the INI form section "DFe" holds what all kinds of document share, and the section named by
// SessaoIni the rest. A missing key, or an ordinal outside its enumeration, leaves the setting as it is.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/codes/codes.h"
#include "document/time_zone.h"
#include "foundation/component.h"
#include "foundation/date_time.h"
#include "platform/bytes.h"
#include "security/dfe_ssl.h"

namespace orsel {

class IniFile;
class SettingsIni;
class TConfiguracoes;
class TVuroDFe;

class ConfigurationGroup : public TVuroComponent {
 public:
  explicit ConfigurationGroup(TConfiguracoes& configuracoes) : FConfiguracoes(configuracoes) {}

  void GravarIni(IniFile& ini);
  void LerIni(const IniFile& ini);

 protected:
  // Names the group's keys once, for reading and for writing.
  virtual void Exchange(SettingsIni& ini) = 0;
  // The owner's dispatcher; null without an owner.
  TDFeSSL* Dispatcher() const;

  TConfiguracoes& FConfiguracoes;
};

class TGeralConf : public ConfigurationGroup {
 public:
  using ConfigurationGroup::ConfigurationGroup;

  void Assign(const TGeralConf& other);

  // A preset of the three provider kinds below; libCustom when they match none. A kind whose provider cannot be
  // created raises and is not stored.
  TSSLLib SSLLib() const { return FSSLLib; }
  void SetSSLLib(TSSLLib value);
  TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
  void SetSSLCryptLib(TSSLCryptLib value);
  TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
  void SetSSLHttpLib(TSSLHttpLib value);
  TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
  void SetSSLXmlSignLib(TSSLXmlSignLib value);

  int32_t FormaEmissaoCodigo() const;

  // The default format answers for one that holds no marker.
  std::string FormatoAlerta() const;
  void SetFormatoAlerta(std::string_view value) { FFormatoAlerta = value; }

  TzdlTipoEmissao FormaEmissao = TzdlTipoEmissao::teNormal;
  bool Salvar = true;  // the services' request and answer messages
  bool ExibirErroSchema = true;
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  bool ValidarDigest = true;

 protected:
  void Exchange(SettingsIni& ini) override;

 private:
  void DeriveSSLLib();

  TSSLLib FSSLLib = TSSLLib::libNone;
  TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
  TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
  TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
  std::string FFormatoAlerta;
};

// Times are in milliseconds.
class TWebServicesConf : public ConfigurationGroup {
 public:
  using ConfigurationGroup::ConfigurationGroup;

  void Assign(const TWebServicesConf& other);

  // Fills Params from the file Arquivos.IniServicos, or else from the built-in table named ResourceName.
  void LerParams();
  std::string ReadParamsFromFile() const;      // empty when there is no such file
  std::string ReadParamsFromResource() const;  // raises when there is no such table

  // Anything but the upper-case abbreviation of a state is ignored.
  const std::string& UF() const { return FUF; }
  void SetUF(std::string_view value);
  int32_t UFCodigo() const;
  int32_t AmbienteCodigo() const;

  const std::string& ProxyHost() const { return FProxyHost; }
  void SetProxyHost(std::string_view value);
  const std::string& ProxyPort() const { return FProxyPort; }
  void SetProxyPort(std::string_view value);
  const std::string& ProxyUser() const { return FProxyUser; }
  void SetProxyUser(std::string_view value);
  const std::string& ProxyPass() const { return FProxyPass; }
  void SetProxyPass(std::string_view value);

  int32_t TimeOut() const { return FTimeOut; }
  void SetTimeOut(int32_t value);
  bool TimeOutPorThread() const { return FTimeOutPorThread; }
  void SetTimeOutPorThread(bool value);
  TSSLType SSLType() const { return FSSLType; }
  void SetSSLType(TSSLType value);

  // Further queries of a receipt while its batch is in process, and the pause between them.
  int32_t Tentativas() const { return FTentativas; }
  void SetTentativas(int32_t value) { FTentativas = value > 0 ? value : kDefaultAttempts; }
  uint32_t IntervaloTentativas() const { return FIntervaloTentativas; }
  void SetIntervaloTentativas(uint32_t value) {
    FIntervaloTentativas = value > kShortestPause ? value : kShortestPause;
  }

  bool Visualizar = false;  // show the services' results in a message box
  TzdlTipoAmbiente Ambiente = TzdlTipoAmbiente::taHomologacao;
  uint32_t AguardarConsultaRet = 0;  // wait before the first query of a receipt
  bool AjustaAguardaConsultaRet = false;
  bool Salvar = false;  // the SOAP envelopes
  std::string QuebradeLinha = "|";
  TTimeZoneConf TimeZoneConf;
  std::string ResourceName = "VuroServicos";
  // The lines of the address table. The component reads them once, at its first lookup.
  std::vector<std::string> Params;

 private:
  static constexpr int32_t kDefaultAttempts = 5;
  static constexpr uint32_t kShortestPause = 1000;

  void Exchange(SettingsIni& ini) override;

  std::string FUF = "SP";
  std::string FProxyHost;
  std::string FProxyPort;
  std::string FProxyUser;
  std::string FProxyPass;
  int32_t FTimeOut = 5000;
  bool FTimeOutPorThread = false;
  TSSLType FSSLType = TSSLType::LT_all;
  int32_t FTentativas = kDefaultAttempts;
  uint32_t FIntervaloTentativas = kShortestPause;
};

class TCertificadosConf : public ConfigurationGroup {
 public:
  using ConfigurationGroup::ConfigurationGroup;

  void Assign(const TCertificadosConf& other);

  const std::string& ArquivoPFX() const { return FArquivoPFX; }
  void SetArquivoPFX(std::string_view value);
  const Bytes& DadosPFX() const { return FDadosPFX; }
  void SetDadosPFX(BytesView value);
  // Stored in upper case, without spaces.
  const std::string& NumeroSerie() const { return FNumeroSerie; }
  void SetNumeroSerie(std::string_view value);
  // Held scrambled, so that it does not show in a dump of the group.
  std::string Senha() const;
  void SetSenha(std::string_view value);

  bool VerificarValidade = true;

 private:
  void Exchange(SettingsIni& ini) override;

  std::string FArquivoPFX;
  Bytes FDadosPFX;
  std::string FNumeroSerie;
  Bytes FScrambledSenha;
  Bytes FSenhaKey;
};

enum class TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral };
using TOrdenacaoPath = std::vector<TTagOrdenacaoPath>;

class TArquivosConf : public ConfigurationGroup {
 public:
  using ConfigurationGroup::ConfigurationGroup;

  void Assign(const TArquivosConf& other);

  // The folder for a file: `path` (or PathSalvar) and the levels of OrdenacaoPath. It is created when missing; a
  // failure to do so shows when the file is written. An empty `cnpj` is the certificate's, an empty `date` is now.
  std::string GetPath(std::string_view path, std::string_view literal, std::string_view cnpj = {}, DateTime date = {},
                      std::string_view modeloDescr = {});

  // Unless they are set, these are "Docs", "Schemas" and ResourceName + ".ini" in the host program's folder. The two
  // folders end with a separator.
  std::string PathSalvar() const;
  void SetPathSalvar(std::string_view value) { FPathSalvar = value; }
  std::string PathSchemas() const;
  void SetPathSchemas(std::string_view value) { FPathSchemas = value; }
  const std::string& IniServicos() const;
  void SetIniServicos(std::string_view value) { FIniServicos = value; }

  // Days are separated only within months.
  bool SepararPorMes() const { return FSepararPorMes; }
  void SetSepararPorMes(bool value);
  bool SepararPorDia() const { return FSepararPorDia; }
  void SetSepararPorDia(bool value);

  bool Salvar = true;  // the documents themselves
  bool AdicionarLiteral = false;
  bool SepararPorCNPJ = false;
  bool SepararPorModelo = false;
  bool SepararPorAno = false;
  // When empty, GetPath fills it from the flags, and then it stays as it is.
  TOrdenacaoPath OrdenacaoPath;

 protected:
  void Exchange(SettingsIni& ini) override;

 private:
  std::string FolderOrDefault(const std::string& folder, std::string_view defaultName) const;
  TOrdenacaoPath OrderFromFlags() const;
  std::string CnpjLevel(std::string_view cnpj) const;
  std::vector<std::string> DateLevels(DateTime date) const;

  std::string FPathSalvar;
  std::string FPathSchemas;
  mutable std::string FIniServicos;  // the default is fixed when it is first read
  bool FSepararPorMes = false;
  bool FSepararPorDia = false;
};

// The security code of the party that is technically responsible for the issuing software.
class TRespTecConf : public ConfigurationGroup {
 public:
  using ConfigurationGroup::ConfigurationGroup;

  void Assign(const TRespTecConf& other);

  int32_t IdCSRT = 0;
  std::string CSRT;

 private:
  void Exchange(SettingsIni& ini) override;
};

class TConfiguracoes : public TVuroComponent {
  TVuroDFe* FOwner;
  std::string FSessaoIni;
  std::unique_ptr<TGeralConf> FGeral;
  std::unique_ptr<TArquivosConf> FArquivos;

 public:
  explicit TConfiguracoes(TVuroDFe* owner = nullptr) : TConfiguracoes(owner, "", Groups<TGeralConf, TArquivosConf>()) {}

  void Assign(const TConfiguracoes& other);
  void GravarIni(IniFile& ini);
  void LerIni(const IniFile& ini);
  // Loads the file into WebServices.Params.
  void LerParams(std::string_view nomeArqParams);

  TVuroDFe* Owner() const { return FOwner; }
  const std::string& SessaoIni() const { return FSessaoIni; }

  TGeralConf& Geral = *FGeral;
  TWebServicesConf WebServices{*this};
  TCertificadosConf Certificados{*this};
  TArquivosConf& Arquivos = *FArquivos;
  TRespTecConf RespTec{*this};
  // The key for the secrets in the INI form. Without one the passwords and security codes are written empty.
  std::string ChaveCryptINI;

 protected:
  // Names the classes of the two groups that a kind of document extends.
  template <class GeralConf, class ArquivosConf>
  struct Groups {};

  template <class GeralConf, class ArquivosConf>
  TConfiguracoes(TVuroDFe* owner, std::string_view sessaoIni, Groups<GeralConf, ArquivosConf>)
      : FOwner(owner),
        FSessaoIni(sessaoIni),
        FGeral(std::make_unique<GeralConf>(*this)),
        FArquivos(std::make_unique<ArquivosConf>(*this)) {}

 private:
  std::array<ConfigurationGroup*, 5> AllGroups();
};

}  // namespace orsel
