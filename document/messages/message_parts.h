// The pieces that the messages' own sources share.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "document/messages/message.h"

namespace orsel {

// Requests

inline constexpr Field kTpAmb{TzdlTipoCampo::tcStr, "", "tpAmb", 1, 1, kRequired, "Identificação do Ambiente"};
inline constexpr Field kCUF{TzdlTipoCampo::tcInt, "", "cUF", 2, 2, kRequired, "Código do UF (Unidade da Federação)"};

// The start tag's text for an element that declares its namespace and its version.
std::string VersionedTag(std::string_view name, std::string_view versao,
                         std::string_view nameSpace = kNFeNamespaceAttribute);
// xServ, whose text is fixed for each service.
void WriteServiceName(TGerador& out, std::string_view id, std::string_view service);
// The local time as yyyymmddhhnnss, and the suffix.
std::string TimestampedFileName(std::string_view suffix);

// Answers

// The four fields that open nearly every answer and every result in it.
template <class Answer>
void ReadStatus(const TLeitor& leitor, Answer& answer) {
  answer.tpAmb = StrToTipoAmbiente(leitor.rCampoStr("tpAmb"));
  answer.verAplic = leitor.rCampoStr("verAplic");
  answer.cStat = leitor.rCampoInt("cStat");
  answer.xMotivo = leitor.rCampoStr("xMotivo");
}

// The result of `read`, or false when it meets a malformed value.
template <class Read>
bool ReadOrFalse(Read read) {
  try {
    return read();
  } catch (const std::exception&) {
    return false;
  }
}

// The CNPJ or CPF of the author of the event in the current group, whose details may name other parties.
std::string ReadEventAuthor(const TLeitor& leitor);

}  // namespace orsel
