#include "fiscal/configuration_nfe.h"

#include "fiscal/service_table.h"
#include "fiscal/settings_ini.h"
#include "fiscal/vuro_dfe.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {

// Geral

void TGeralConfNFe::Assign(const TGeralConfNFe& other) {
  TGeralConf::Assign(other);
  ModeloDF = other.ModeloDF;
  VersaoDF = other.VersaoDF;
  AtualizarXMLCancelado = other.AtualizarXMLCancelado;
  FIdCSC = other.FIdCSC;
  FCSC = other.FCSC;
  VersaoQRCode = other.VersaoQRCode;
  CamposFatObrigatorios = other.CamposFatObrigatorios;
  ForcarGerarTagRejeicao938 = other.ForcarGerarTagRejeicao938;
}

int32_t TGeralConfNFe::ModeloDFCodigo() const { return TextToInt(ModeloDFToStr(ModeloDF)); }

void TGeralConfNFe::SetCSC(std::string_view value) { FCSC = Trim(value); }

void TGeralConfNFe::SetIdCSC(std::string_view value) {
  if (value != FIdCSC) FIdCSC = IntToZeroFilled(TextToIntOr(value, 0), 6);
}

void TGeralConfNFe::Exchange(SettingsIni& ini) {
  TGeralConf::Exchange(ini);
  if (auto id = ini.Value(OwnKey("IdCSC"), FIdCSC)) SetIdCSC(*id);
  if (auto code = ini.SecurityCode(OwnKey("CSC"), FCSC)) SetCSC(*code);
  ini.Field(OwnKey("ModeloDF"), ModeloDF, TzdlModeloDF::moNFCe);
  ini.Field(OwnKey("VersaoDF"), VersaoDF, TzdlVersaoDF::ve400);
  ini.Field(OwnKey("AtualizarXMLCancelado"), AtualizarXMLCancelado);
  ini.Field(OwnKey("VersaoQRCode"), VersaoQRCode, TzdlVersaoQrCode::veqr200);
  ini.Field(OwnKey("CamposFatObrigatorios"), CamposFatObrigatorios);
  ini.Field(OwnKey("TagNT2018005"), ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSempre);
}

// Arquivos

void TArquivosConfNFe::Assign(const TArquivosConfNFe& other) {
  TArquivosConf::Assign(other);
  EmissaoPathNFe = other.EmissaoPathNFe;
  SalvarEvento = other.SalvarEvento;
  SalvarApenasNFeProcessadas = other.SalvarApenasNFeProcessadas;
  NormatizarMunicipios = other.NormatizarMunicipios;
  PathNFe = other.PathNFe;
  PathInu = other.PathInu;
  PathEvento = other.PathEvento;
  PathArquivoMunicipios = other.PathArquivoMunicipios;
  DownloadNFe = other.DownloadNFe;
}

std::string TArquivosConfNFe::ModelFolderName(int32_t modelo) const {
  if (modelo == 0) return FConfiguracoes.Owner() ? FConfiguracoes.Owner()->GetNomeModeloDFe() : "NFe";
  bool known = false;
  const TzdlModeloDF model = StrToModeloDF(std::to_string(modelo), &known);
  return known ? std::string(ModeloDFToDocPrefix(model)) : std::string();
}

std::string TArquivosConfNFe::GetPathNFe(DateTime date, std::string_view cnpj, int32_t modelo) {
  const std::string model = ModelFolderName(modelo);
  return GetPath(PathNFe, model, cnpj, date, model);
}

std::string TArquivosConfNFe::GetPathEvento(TzdlTpEvento tipoEvento, std::string_view cnpj, DateTime date) {
  std::string folder = GetPath(PathEvento, "Evento", cnpj, date);
  if (AdicionarLiteral) {
    folder = WithTrailingBackslash(folder).append(TpEventoToName(tipoEvento));
    CreateFolders(folder);
  }
  return folder;
}

std::string TArquivosConfNFe::GetPathInu(std::string_view cnpj) { return GetPath(PathInu, "Inu", cnpj); }

std::string TArquivosConfNFe::GetPathDownload(std::string_view xNome, std::string_view cnpj, DateTime date) {
  if (DownloadNFe.PathDownload.empty()) DownloadNFe.PathDownload = PathSalvar();
  std::string base = DownloadNFe.PathDownload;
  if (DownloadNFe.SepararPorNome && !xNome.empty()) base = WithTrailingBackslash(base) + LettersAndDigitsOnly(xNome);
  return GetPath(base, "Down", cnpj, date);
}

void TArquivosConfNFe::Exchange(SettingsIni& ini) {
  TArquivosConf::Exchange(ini);
  ini.Field(OwnKey("SalvarEvento"), SalvarEvento);
  ini.Field(OwnKey("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
  ini.Field(OwnKey("EmissaoPathNFe"), EmissaoPathNFe);
  ini.Field(OwnKey("NormatizarMunicipios"), NormatizarMunicipios);
  ini.Field(OwnKey("PathNFe"), PathNFe);
  ini.Field(OwnKey("PathInu"), PathInu);
  ini.Field(OwnKey("PathEvento"), PathEvento);
  ini.Field(OwnKey("PathArquivoMunicipios"), PathArquivoMunicipios);
  ini.Field(OwnKey("Download.PathDownload"), DownloadNFe.PathDownload);
  ini.Field(OwnKey("Download.SepararPorNome"), DownloadNFe.SepararPorNome);
}

// The whole

TConfiguracoesNFe::TConfiguracoesNFe(TVuroDFe* owner)
    : TConfiguracoes(owner, "NFe", Groups<TGeralConfNFe, TArquivosConfNFe>()) {
  WebServices.ResourceName = kNFeServiceTableName;
}

void TConfiguracoesNFe::Assign(const TConfiguracoesNFe& other) {
  Geral.Assign(other.Geral);
  WebServices.Assign(other.WebServices);
  Certificados.Assign(other.Certificados);
  Arquivos.Assign(other.Arquivos);
  RespTec.Assign(other.RespTec);
}

}  // namespace orsel
