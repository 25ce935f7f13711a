/*
 * Holds the texts that the printed forms of an NFC-e have in common: consumer document, payments,
 * taxes, QR code and query address. The values stored in the invoice come first, and the component
 * is asked only for those that are missing. An invoice that carries both its QR code and its
 * address can therefore do without a component here.
 */
#include "danfe/danfce.h"

#include <fmt/format.h>

#include <stdexcept>

#include "document/codes/payment_codes.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/date_text.h"
#include "foundation/masks.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {

bool HasProtocol(const TNFe& nfe) { return !Trim(nfe.procNFe.nProt).empty(); }

std::string DateAndTime(DateTime moment) { return DateToText(moment) + ' ' + TimeToText(moment); }

// Fewer than 12 characters count as a CPF, which has 11 digits, and more as a CNPJ, which has 14.
// An empty document also takes the CPF branch.
std::string ConsumerDocument(const TDest& dest, std::string_view separator) {
  return NativeLength(Trim(dest.CNPJCPF)) < 12 ? fmt::format("CPF{}{}", separator, MaskCpf(dest.CNPJCPF))
                                               : fmt::format("CNPJ{}{}", separator, MaskCnpj(dest.CNPJCPF));
}

std::string TVuroNFeDANFCEClass::ManterDescricaoPagamentos(const TpagCollectionItem& payment) const {
  using enum TDescricaoPagamento;
  using enum TzdlFormaPagamento;
  // Brand and authorisation are printed only for credit or debit cards whose payment is
  // integrated.
  const bool integratedCard = (payment.tPag == fpCartaoCredito || payment.tPag == fpCartaoDebito) &&
                              payment.tpIntegra == TtpIntegra::tiPagIntegrado;
  std::string text;
  if (DescricaoPagamentos.Contains(icaTipo)) text.append(FormaPagamentoToDescription(payment.tPag)).append(" ");
  if (DescricaoPagamentos.Contains(icaBandeira)) {
    // The space is added even when there is no brand to print.
    text.append(integratedCard ? BandeiraCartaoToDescription(payment.tBand) : "").append(" ");
  }
  if (DescricaoPagamentos.Contains(icaAutorizacao) && integratedCard) text += "- Aut: " + payment.cAut;
  return text;
}

std::string TVuroNFeDANFCEClass::TaxText(const TNFe& nfe) const {
  if (ImprimeTributos == TzdlTributos::trbNenhum) return {};
  const Currency sum = vTribFed + vTribEst + vTribMun;
  // With shares of 10, 5 and 1 the text shows a total of 16 and then each share. When they add up
  // to zero, the separate form falls through to the invoice's own total, and if that is zero too,
  // the text is empty.
  if (ImprimeTributos == TzdlTributos::trbSeparadamente && sum > 0) {
    return fmt::format(
        "Tributos Incidentes Lei Federal 12.741/12 - Total R$ {} Federal R$ {} Estadual R$ {} Municipal R$ {}",
        FormatFloatBrazil(sum), FormatFloatBrazil(vTribFed), FormatFloatBrazil(vTribEst), FormatFloatBrazil(vTribMun));
  }
  const Currency total = nfe.Total.ICMSTot.vTotTrib;
  return total > 0 ? "Tributos Totais Incidentes(Lei Federal 12.741/12): R$ " + FormatFloatBrazil(total) : "";
}

TVuroNFe& TVuroNFeDANFCEClass::RequireComponent() const {
  if (!VuroNFe()) throw std::runtime_error("Componente VuroNFe não atribuído");
  return *VuroNFe();
}

// A null pointer selects the first invoice of the component, so only that case needs one.
const TNFe& TVuroNFeDANFCEClass::PickNFe(const TNFe* nfe) const {
  return nfe ? *nfe : RequireComponent().NotasFiscais[0].NFe;
}

std::string TVuroNFeDANFCEClass::QrCodeText(const TNFe& nfe) const {
  if (!Trim(nfe.infNFeSupl.qrCode).empty()) return nfe.infNFeSupl.qrCode;
  QrCodeData data = QrCodeData::Of(nfe);
  // A foreign identification takes precedence: cDest then stays as QrCodeData::Of left it.
  if (nfe.Dest.idEstrangeiro.empty()) data.cDest = DocumentInQrCode(nfe.Dest.CNPJCPF);
  return RequireComponent().GetURLQRCode(data);
}

std::string TVuroNFeDANFCEClass::QueryAddress(const TNFe& nfe) const {
  const std::string& stored = nfe.infNFeSupl.urlChave;
  return stored.empty() ? RequireComponent().GetURLConsultaNFCe(nfe.Ide.cUF, nfe.Ide.tpAmb, nfe.infNFe.Versao())
                        : stored;
}

}  // namespace orsel
