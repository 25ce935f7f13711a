// The tax authority's rejection rules that can be decided without asking it.
//
// The check is advisory: it changes nothing, and passing it does not promise an authorisation. Every rule runs whatever
// the earlier ones found. Hosts may match the messages, so their order and their wording, slips included, are fixed.
#pragma once

#include <string>

#include "document/codes/codes.h"
#include "document/codes/invoice_codes.h"
#include "foundation/date_time.h"

namespace orsel {

struct TNFe;

// Where, how and when the invoice would be received.
struct Reception {
  int cUF = 0;
  TzdlTipoAmbiente environment = TzdlTipoAmbiente::taHomologacao;
  TzdlTipoEmissao emissionForm = TzdlTipoEmissao::teNormal;
  DateTime time;
};

// The message of every rule that fails, each followed by CR LF. Raises only for sums that no Currency can hold.
std::string BusinessRuleErrors(const TNFe& nfe, const Reception& reception);

}  // namespace orsel
