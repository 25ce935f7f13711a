// The shape and check digits of each state's registration number (Inscrição Estadual). Most callers want
// InscEstErrorMessage, which cleans the text first.
#pragma once

#include <string>
#include <string_view>

namespace orsel {

// "ISENTO", trimmed and in any letter case.
bool IsExemptRegistration(std::string_view registration);

struct RegistrationOptions {
  bool adjustLength = false;  // fill with zeros on the left, or cut, to the state's length
  bool showDigit = false;     // name the right digit in the fault
};

struct RegistrationVerdict {
  std::string registration;   // with the zeros that were put in front
  std::string fault;          // the first one found; empty when valid
  std::string computedDigit;  // the last one computed
};

// The registration holds only digits, after an optional "P".
RegistrationVerdict CheckStateRegistration(std::string_view registration, std::string_view uf,
                                           RegistrationOptions options = {});

}  // namespace orsel
