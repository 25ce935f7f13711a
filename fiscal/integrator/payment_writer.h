#pragma once

#include "document/xml/gerador.h"
#include "fiscal/integrator/payment_messages.h"

namespace orsel {

// Writes a request, which must outlive it, as a command for the integrator.
template <class Request>
class PaymentWriter {
 public:
  explicit PaymentWriter(const Request& request) : FRequest(request) {}

  TGerador Gerador;
  TGeradorOpcoes& Opcoes() { return Gerador.Opcoes; }

  // False when a value is missing; Gerador has the message all the same, and the alerts.
  bool GerarXml();

 private:
  const Request& FRequest;
};

using TEnviarPagamentoW = PaymentWriter<TEnviarPagamento>;
using TStatusPagamentoW = PaymentWriter<TStatusPagamento>;
using TRespostaFiscalW = PaymentWriter<TRespostaFiscal>;
using TVerificarStatusValidadorW = PaymentWriter<TVerificarStatusValidador>;

}  // namespace orsel
