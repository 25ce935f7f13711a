/*
 * Translates between state codes and siglas by searching kStates; a code or sigla is valid when
 * its translation finds something, with EX as the exception.
 */
#include "document/states.h"

namespace orsel {

std::string UFCodeToSigla(int cUF) { return std::string(cUF == 90 || cUF == 91 ? "DF" : UFSiglaFromCode(cUF)); }

bool IsValidUFCode(int cUF) { return !UFCodeToSigla(cUF).empty(); }

int UFSiglaToCode(std::string_view sigla) {
  for (const auto& [code, each] : kStates) {
    if (each == sigla) return code;
  }
  return 0;
}

bool IsValidUFSigla(std::string_view sigla) { return sigla == kSiglaAbroad || UFSiglaToCode(sigla) != 0; }

}  // namespace orsel
