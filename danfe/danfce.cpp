#include "danfe/danfce.h"

#include "document/codes/payment_codes.h"

namespace orsel {

std::string TVuroNFeDANFCEClass::ManterDescricaoPagamentos(const TpagCollectionItem& payment) const {
  using enum TDescricaoPagamento;
  using enum TzdlFormaPagamento;
  const bool integratedCard = (payment.tPag == fpCartaoCredito || payment.tPag == fpCartaoDebito) &&
                              payment.tpIntegra == TtpIntegra::tiPagIntegrado;
  std::string text;
  if (DescricaoPagamentos.Contains(icaTipo)) text.append(FormaPagamentoToDescription(payment.tPag)).append(" ");
  if (DescricaoPagamentos.Contains(icaBandeira)) {
    text.append(integratedCard ? BandeiraCartaoToDescription(payment.tBand) : "").append(" ");
  }
  if (DescricaoPagamentos.Contains(icaAutorizacao) && integratedCard) text += "- Aut: " + payment.cAut;
  return text;
}

}  // namespace orsel
