/*
 * Converts a report component's settings into what printing, page layout and PDF output take. The
 * functions are static and share no state, so each can be called alone and in any order.
 */
#include "danfe/report/report_setup.h"

#include <fmt/format.h>

#include "danfe/picture.h"
#include "foundation/files.h"
#include "foundation/text.h"

namespace orsel {

void TDFeReportFortes::AjustarReport(PrintJob& job, const TVuroDFeReport& config) {
  // With neither a preview nor a printer name the user has to be asked; a named printer without a
  // preview prints with no dialog unless MostraSetup is on.
  job.showDialog = config.MostraSetup || (!config.MostraPreview && IsBlank(config.Impressora));
  if (IsNotBlank(config.Impressora)) job.printer = config.Impressora;
  job.copies = config.NumCopias();
}

Margins TDFeReportFortes::AjustarMargem(const TVuroDFeReport& config) {
  // Centimetres become millimetres: 0.5 gives 5.
  return {config.MargemSuperior * 10, config.MargemInferior * 10, config.MargemEsquerda * 10,
          config.MargemDireita * 10};
}

std::string TDFeReportFortes::AjustarFiltroPDF(std::string_view fileName) {
  std::string path(Trim(fileName));
  if (path.empty()) throw EReportError("Erro ao gerar PDF. Arquivo não informado");
  if (FolderPart(path).empty()) path.insert(0, HostExeFolder());
  if (!CreateFolders(FolderPart(path))) {
    throw EReportError(fmt::format("Erro ao gerar PDF. Diretório: {} não pode ser criado", FolderPart(path)));
  }
  return path;
}

std::optional<Picture> TDFeReportFortes::CarregarLogo(std::string_view logo) {
  // The system would read a picture's bytes as a name that ends at their first NUL.
  const bool isFile = logo.find('\0') == logo.npos && FileExists(logo);
  try {
    return DecodePicture(isFile ? BytesView(ReadFileBytes(logo)) : logo);
  } catch (const EVuroImage& error) {
    // Bytes that fail to decode mean no logo, but a file that exists and fails is reported by
    // name.
    if (isFile) throw EVuroImage(fmt::format("Erro ao carregar o logo \"{}\": {}", logo, error.what()));
    return std::nullopt;
  }
}

}  // namespace orsel
