// TArquivosConf: where files are stored.
#include "fiscal/configuration.h"
#include "fiscal/settings_ini.h"
#include "fiscal/vuro_dfe.h"
#include "foundation/date_text.h"
#include "foundation/files.h"
#include "foundation/text.h"

namespace orsel {

using enum TTagOrdenacaoPath;

void TArquivosConf::Assign(const TArquivosConf& other) {
  FPathSalvar = other.PathSalvar();
  FPathSchemas = other.PathSchemas();
  FIniServicos = other.IniServicos();
  Salvar = other.Salvar;
  AdicionarLiteral = other.AdicionarLiteral;
  SepararPorCNPJ = other.SepararPorCNPJ;
  SepararPorModelo = other.SepararPorModelo;
  SepararPorAno = other.SepararPorAno;
  FSepararPorMes = other.FSepararPorMes;
  FSepararPorDia = other.FSepararPorDia;
  OrdenacaoPath = other.OrdenacaoPath;
}

std::string TArquivosConf::FolderOrDefault(const std::string& folder, std::string_view defaultName) const {
  if (folder.empty() && FConfiguracoes.Owner()) return WithTrailingBackslash(HostExeFolder().append(defaultName));
  return WithTrailingBackslash(folder);
}

std::string TArquivosConf::PathSalvar() const { return FolderOrDefault(FPathSalvar, "Docs"); }

std::string TArquivosConf::PathSchemas() const { return FolderOrDefault(FPathSchemas, "Schemas"); }

const std::string& TArquivosConf::IniServicos() const {
  if (FIniServicos.empty() && FConfiguracoes.Owner()) {
    FIniServicos = HostExeFolder() + FConfiguracoes.WebServices.ResourceName + ".ini";
  }
  return FIniServicos;
}

void TArquivosConf::SetSepararPorMes(bool value) {
  FSepararPorMes = value;
  if (!value) FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool value) {
  FSepararPorDia = value;
  if (value) FSepararPorMes = true;
}

TOrdenacaoPath TArquivosConf::OrderFromFlags() const {
  TOrdenacaoPath order;
  if (SepararPorCNPJ) order.push_back(opCNPJ);
  if (SepararPorModelo) order.push_back(opModelo);
  if (SepararPorAno || FSepararPorMes) order.push_back(opData);
  if (AdicionarLiteral) order.push_back(opLiteral);
  return order;
}

std::string TArquivosConf::CnpjLevel(std::string_view cnpj) const {
  std::string digits = DigitsOnly(cnpj);
  TDFeSSL* ssl = Dispatcher();
  if (!digits.empty() || !ssl) return digits;
  const bool hasCertificate =
      ssl->CertificadoLido() || !ssl->NumeroSerie().empty() || !ssl->ArquivoPFX().empty() || !ssl->DadosPFX().empty();
  return hasCertificate ? DigitsOnly(ssl->CertCNPJ()) : std::string();
}

std::vector<std::string> TArquivosConf::DateLevels(DateTime date) const {
  if (date.IsEmpty()) date = DateTime::Now();
  std::vector<std::string> levels;
  if (SepararPorAno) levels.push_back(FormatDateTime(date, "yyyy"));
  if (FSepararPorMes) levels.push_back(FormatDateTime(date, SepararPorAno ? "mm" : "yyyymm"));
  if (FSepararPorDia) levels.push_back(FormatDateTime(date, "dd"));
  return levels;
}

std::string TArquivosConf::GetPath(std::string_view path, std::string_view literal, std::string_view cnpj,
                                   DateTime date, std::string_view modeloDescr) {
  std::string folder = path.empty() ? PathSalvar() : NativePath(path);
  const auto descend = [&folder](std::string_view level) { folder = WithTrailingBackslash(folder).append(level); };
  const TVuroDFe* owner = FConfiguracoes.Owner();

  if (OrdenacaoPath.empty()) OrdenacaoPath = OrderFromFlags();
  for (const TTagOrdenacaoPath part : OrdenacaoPath) {
    switch (part) {
      case opCNPJ:
        if (const std::string digits = CnpjLevel(cnpj); !digits.empty()) descend(digits);
        break;
      case opModelo:
        descend(modeloDescr.empty() && owner ? owner->GetNomeModeloDFe() : std::string(modeloDescr));
        break;
      case opData:
        for (const std::string& level : DateLevels(date)) descend(level);
        break;
      case opLiteral:
        if (!folder.ends_with(literal)) descend(literal);
        break;
      case opNenhum: break;
    }
  }
  CreateFolders(folder);
  return folder;
}

void TArquivosConf::Exchange(SettingsIni& ini) {
  if (auto folder = ini.Value(OwnKey("PathSalvar"), PathSalvar())) SetPathSalvar(*folder);
  if (auto folder = ini.Value(OwnKey("PathSchemas"), PathSchemas())) SetPathSchemas(*folder);
  if (auto file = ini.Value(OwnKey("IniServicos"), IniServicos())) SetIniServicos(*file);
  ini.Field(OwnKey("SalvarArq"), Salvar);
  ini.Field(OwnKey("AdicionarLiteral"), AdicionarLiteral);
  ini.Field(OwnKey("SepararPorCNPJ"), SepararPorCNPJ);
  ini.Field(OwnKey("SepararPorModelo"), SepararPorModelo);
  ini.Field(OwnKey("SepararPorAno"), SepararPorAno);
  if (auto byMonth = ini.Value(OwnKey("SepararPorMes"), FSepararPorMes)) SetSepararPorMes(*byMonth);
  if (auto byDay = ini.Value(OwnKey("SepararPorDia"), FSepararPorDia)) SetSepararPorDia(*byDay);
}

}  // namespace orsel
