#include "danfe/danfce.h"

#include <stdexcept>

#include "document/codes/payment_codes.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/text.h"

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

TVuroNFe& TVuroNFeDANFCEClass::RequireComponent() const {
  if (!VuroNFe()) throw std::runtime_error("Componente VuroNFe não atribuído");
  return *VuroNFe();
}

const TNFe& TVuroNFeDANFCEClass::PickNFe(const TNFe* nfe) const {
  return nfe ? *nfe : RequireComponent().NotasFiscais[0].NFe;
}

std::string TVuroNFeDANFCEClass::QrCodeText(const TNFe& nfe) const {
  const std::string& stored = nfe.infNFeSupl.qrCode;
  return Trim(stored).empty() ? RequireComponent().GetURLQRCode(QrCodeData::Of(nfe)) : stored;
}

std::string TVuroNFeDANFCEClass::QueryAddress(const TNFe& nfe) const {
  const std::string& stored = nfe.infNFeSupl.urlChave;
  return stored.empty() ? RequireComponent().GetURLConsultaNFCe(nfe.Ide.cUF, nfe.Ide.tpAmb, nfe.infNFe.Versao())
                        : stored;
}

}  // namespace orsel
