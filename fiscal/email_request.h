#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"

namespace orsel {

inline constexpr char kNoMailComponent[] = "Componente VuroMail não associado";

// An e-mail that carries fiscal documents. The sender and the account are those of the mail component.
struct EmailRequest {
  std::string Para;
  std::string Assunto;
  std::vector<std::string> Mensagem;  // lines, which may be HTML
  std::vector<std::string> CC;
  std::vector<std::string> ReplyTo;
  std::vector<std::string> Anexos;  // file names
  // A document held in memory, and the name it is attached under.
  std::optional<Bytes> StreamNFe;
  std::string NomeArq;
};

}  // namespace orsel
