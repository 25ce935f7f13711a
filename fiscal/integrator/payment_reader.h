#pragma once

#include "document/xml/leitor.h"
#include "fiscal/integrator/payment_messages.h"

namespace orsel {

// Fills a message, which must outlive it, from the text in Leitor.
template <class Message>
class PaymentReader {
 public:
  explicit PaymentReader(Message& target) : FTarget(target) {}

  TLeitor Leitor;

  // Clears the message first.
  void LerXml();

 private:
  Message& FTarget;
};

using TEnviarPagamentoR = PaymentReader<TEnviarPagamento>;
using TRespostaPagamentoR = PaymentReader<TRespostaPagamento>;
using TRespostaStatusPagamentoR = PaymentReader<TRespostaStatusPagamento>;
using TRespostaVerificarStatusValidadorR = PaymentReader<TRespostaVerificarStatusValidador>;
using TRetornoRespostaFiscalR = PaymentReader<TRetornoRespostaFiscal>;

}  // namespace orsel
