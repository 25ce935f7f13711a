// The eleven services of the NF-e component. Each keeps its last answer until it runs again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fiscal/services/authorisation_service.h"
#include "fiscal/services/consultation_service.h"
#include "fiscal/services/csc_service.h"
#include "fiscal/services/disabling_service.h"
#include "fiscal/services/distribution_service.h"
#include "fiscal/services/event_service.h"
#include "fiscal/services/pass_through_service.h"
#include "fiscal/services/receipt_services.h"
#include "fiscal/services/registry_service.h"
#include "fiscal/services/status_service.h"

namespace orsel {

class TWebServices {
 public:
  // The component's configuration, invoices and event batch must exist already.
  explicit TWebServices(TVuroNFe& owner);

  // For these two an answer that is no success is an error as well: they raise EVuroDFeException with the authority's
  // reason, or return false when the log handler marked the error handled.

  // Sends the loaded invoices, and polls the receipt when the answer is one.
  bool Envia(std::string_view lote, bool sincrono = false, bool zipado = false);
  bool Envia(int32_t lote, bool sincrono = false, bool zipado = false) {
    return Envia(std::to_string(lote), sincrono, zipado);
  }
  // An invalid CNPJ raises EVuroNFeException directly.
  bool Inutiliza(std::string_view cnpj, std::string_view justificativa, int32_t ano, int32_t modelo, int32_t serie,
                 int32_t numeroInicial, int32_t numeroFinal);

  TVuroNFe& VuroNFe;
  TNFeStatusServico StatusServico;
  TNFeRecepcao Enviar;
  TNFeRetRecepcao Retorno;
  TNFeRecibo Recibo;
  TNFeConsulta Consulta;
  TNFeInutilizacao Inutilizacao;
  TNFeConsultaCadastro ConsultaCadastro;
  TNFeEnvEvento EnvEvento;
  TAdministrarCSCNFCe AdministrarCSCNFCe;
  TDistribuicaoDFe DistribuicaoDFe;
  TNFeEnvioWebService EnvioWebService;
};

}  // namespace orsel
