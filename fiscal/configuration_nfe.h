// The configuration of the NF-e component: the general one, with INI section "NFe" and two extended groups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/codes/event_type.h"
#include "fiscal/configuration.h"

namespace orsel {

class TGeralConfNFe : public TGeralConf {
 public:
  using TGeralConf::TGeralConf;

  void Assign(const TGeralConfNFe& other);

  int32_t ModeloDFCodigo() const;  // 55 or 65

  // The NFC-e security code, trimmed, and its identifier in six digits ("000000" for what is no number).
  const std::string& CSC() const { return FCSC; }
  void SetCSC(std::string_view value);
  const std::string& IdCSC() const { return FIdCSC; }
  void SetIdCSC(std::string_view value);

  TzdlModeloDF ModeloDF = TzdlModeloDF::moNFe;
  TzdlVersaoDF VersaoDF = TzdlVersaoDF::ve400;
  bool AtualizarXMLCancelado = false;
  TzdlVersaoQrCode VersaoQRCode = TzdlVersaoQrCode::veqr000;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;

 private:
  void Exchange(SettingsIni& ini) override;

  std::string FCSC;
  std::string FIdCSC;
};

// Where the documents of the distribution service go.
struct TDownloadConfNFe {
  std::string PathDownload;
  bool SepararPorNome = false;
};

class TArquivosConfNFe : public TArquivosConf {
 public:
  using TArquivosConf::TArquivosConf;

  void Assign(const TArquivosConfNFe& other);

  // The folders for each kind of file; see GetPath. Model 0 is the configured one.
  std::string GetPathNFe(DateTime date = {}, std::string_view cnpj = {}, int32_t modelo = 0);
  std::string GetPathEvento(TzdlTpEvento tipoEvento, std::string_view cnpj = {}, DateTime date = {});
  std::string GetPathInu(std::string_view cnpj = {});
  std::string GetPathDownload(std::string_view xNome = {}, std::string_view cnpj = {}, DateTime date = {});

  // The date that files a document: its own with EmissaoPathNFe, otherwise now.
  DateTime FolderDate(DateTime emission) const { return EmissaoPathNFe ? emission : DateTime::Now(); }
  // "NFe", "NFCe", or empty for an unknown model number.
  std::string ModelFolderName(int32_t modelo) const;

  bool EmissaoPathNFe = false;
  bool SalvarEvento = false;
  bool SalvarApenasNFeProcessadas = false;
  bool NormatizarMunicipios = false;
  // Base folders; an empty one is PathSalvar.
  std::string PathNFe;
  std::string PathInu;
  std::string PathEvento;
  std::string PathArquivoMunicipios;
  TDownloadConfNFe DownloadNFe;

 private:
  void Exchange(SettingsIni& ini) override;
};

class TConfiguracoesNFe : public TConfiguracoes {
 public:
  explicit TConfiguracoesNFe(TVuroDFe* owner = nullptr);

  using TConfiguracoes::Assign;
  void Assign(const TConfiguracoesNFe& other);

  TGeralConfNFe& Geral = static_cast<TGeralConfNFe&>(TConfiguracoes::Geral);
  TArquivosConfNFe& Arquivos = static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos);
};

}  // namespace orsel
