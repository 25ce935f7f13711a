#include "fiscal/integrator/integrador_resposta.h"

#include <fmt/format.h>

#include "document/xml/leitor.h"
#include "foundation/text.h"

namespace orsel {

std::string_view FindAnswerGroup(std::string_view xml, std::string_view name) {
  const std::string opening = fmt::format("<{}", name);
  const std::string closing = fmt::format("</{}>", name);
  for (size_t start = FindNoCase(xml, opening); start != xml.npos; start = FindNoCase(xml, opening, start + 1)) {
    const std::string_view afterName = xml.substr(start + opening.size(), 1);
    if (afterName != ">" && !Trim(afterName).empty()) continue;
    const size_t end = FindNoCase(xml, closing, start);
    return end == xml.npos ? std::string_view() : xml.substr(start, end + closing.size() - start);
  }
  return {};
}

void TIntegradorResposta::LerResposta(std::string_view xml) {
  const std::string_view root = FindAnswerGroup(xml, "Integrador");
  TLeitor leitor;
  if (const std::string_view group = FindAnswerGroup(root, "Identificador"); !group.empty()) {
    leitor.BorrowArquivo(group);
    Identificador = leitor.rCampoInt("Valor");
  }
  if (const std::string_view group = FindAnswerGroup(root, "IntegradorResposta"); !group.empty()) {
    leitor.BorrowArquivo(group);
    Codigo = leitor.rCampoStr("Codigo");
    Valor = leitor.rCampoStr("Valor");
  }
}

}  // namespace orsel
