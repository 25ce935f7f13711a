/*
 * Builds the versioned tags, service names and file names that messages share, and finds the
 * author of an event.
 */
#include "document/messages/message_parts.h"

#include <fmt/format.h>

#include "foundation/date_text.h"

namespace orsel {

std::string VersionedTag(std::string_view name, std::string_view versao, std::string_view nameSpace) {
  return fmt::format(R"({} {} versao="{}")", name, nameSpace, versao);
}

void WriteServiceName(TGerador& out, std::string_view id, std::string_view service) {
  // The name's own length serves as both minimum and maximum.
  const int size = static_cast<int>(service.size());
  out.wCampo({TzdlTipoCampo::tcStr, id, "xServ", size, size, kRequired, "Descrição do serviço"}, service);
}

std::string TimestampedFileName(std::string_view suffix) {
  return DateTimeToCompactText(DateTime::Now()).append(suffix);
}

std::string ReadEventAuthor(const TLeitor& leitor) {
  const std::string_view event = leitor.Grupo();
  TLeitor heading;
  // Cutting here hides a CNPJ or CPF in the details; without detEvento the whole group is
  // searched.
  heading.BorrowArquivo(event.substr(0, event.find("<detEvento")));
  return heading.rCampoCNPJCPF();
}

}  // namespace orsel
