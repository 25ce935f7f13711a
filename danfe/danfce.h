// What the two DANFEs of the consumer invoice (NFC-e) share: the settings of a narrow receipt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fiscal/report/danfe_report.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/enum_set.h"

namespace orsel {

// The parts of a payment's line: its type, the card's brand and the card's authorisation code.
enum class TDescricaoPagamento { icaTipo, icaBandeira, icaAutorizacao };
using TDescricaoPagamentos = EnumSet<TDescricaoPagamento>;

inline constexpr char kDiscountMask[] = "-,0.00";
inline constexpr char kSurchargeMask[] = "+,0.00";

inline bool IsHomologation(const TNFe& nfe) { return nfe.Ide.tpAmb == TzdlTipoAmbiente::taHomologacao; }
inline bool IsContingency(const TNFe& nfe) { return nfe.Ide.tpEmis != TzdlTipoEmissao::teNormal; }
inline bool IsIdentified(const TDest& dest) { return !dest.idEstrangeiro.empty() || !dest.CNPJCPF.empty(); }
bool HasProtocol(const TNFe& nfe);

// Of an item or of the totals.
template <class Amounts>
Currency Surcharge(const Amounts& amounts) {
  return amounts.vFrete + amounts.vSeg + amounts.vOutro;
}

// A receipt states the time even when it is midnight.
std::string DateAndTime(DateTime moment);
// "CPF" or "CNPJ", the separator, and the masked number.
std::string ConsumerDocument(const TDest& dest, std::string_view separator);

// Prints nothing itself.
class TVuroNFeDANFCEClass : public TVuroDFeDANFeReport {
 public:
  std::string_view ClassName() const override { return "TVuroNFeDANFCEClass"; }

  // Brand and authorisation are known only for cards read by an integrated terminal. The type and the brand, even an
  // empty one, are each followed by a space.
  virtual std::string ManterDescricaoPagamentos(const TpagCollectionItem& payment) const;
  // The approximate taxes of Lei 12.741/12; empty when there is nothing to state.
  std::string TaxText(const TNFe& nfe) const;

  // Each raises when it needs the linked component and there is none.
  TVuroNFe& RequireComponent() const;
  const TNFe& PickNFe(const TNFe* nfe) const;       // null means the component's first invoice
  std::string QrCodeText(const TNFe& nfe) const;    // the invoice's own, or else one made by the component
  std::string QueryAddress(const TNFe& nfe) const;  // likewise, the page where the access key is looked up

  // For the report DANFE, in pixels at 96 per inch: the roll (80 mm) and the blank space after the receipt.
  int32_t LarguraBobina = 302;
  int32_t EspacoFinal = 38;
  bool ImprimeItens = true;
  bool ImprimeDescAcrescItem = true;  // an item's discount and surcharge lines
  bool ImprimeQRCodeLateral = false;  // beside the consumer and the identification, not below them
  bool ImprimeLogoLateral = false;    // beside the issuer, not above it
  TDescricaoPagamentos DescricaoPagamentos{TDescricaoPagamento::icaTipo, TDescricaoPagamento::icaBandeira};
  bool ViaConsumidor = false;  // the consumer's copy, not the establishment's
  Currency vTroco;             // the change, for an invoice that states none

 protected:
  // The consumer's CPF or CNPJ as it goes into a QR code that the component makes.
  virtual std::string DocumentInQrCode(const std::string& cnpjCpf) const { return cnpjCpf; }
};

}  // namespace orsel
