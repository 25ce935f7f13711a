#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orsel {

// The integrator's own verdict on an exchange, as opposed to the answer that it passes on.
struct TIntegradorResposta {
  int32_t Identificador = 0;  // the session number
  std::string Codigo;         // "EE" when the integrator could not run the command
  std::string Valor;

  void Clear() { *this = {}; }
  // Names match in any letter case. A group that is missing leaves its fields as they are.
  void LerResposta(std::string_view xml);
};

// The first element of exactly that name, in any letter case, with its tags; empty when it is missing or unclosed.
std::string_view FindAnswerGroup(std::string_view xml, std::string_view name);

}  // namespace orsel
