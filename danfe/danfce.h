// What the two DANFEs of the consumer invoice (NFC-e) share: the settings of a narrow receipt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fiscal/report/danfe_report.h"
#include "foundation/currency.h"
#include "foundation/enum_set.h"

namespace orsel {

// The parts of a payment's line: its type, the card's brand and the card's authorisation code.
enum class TDescricaoPagamento { icaTipo, icaBandeira, icaAutorizacao };
using TDescricaoPagamentos = EnumSet<TDescricaoPagamento>;

// Prints nothing itself.
class TVuroNFeDANFCEClass : public TVuroDFeDANFeReport {
 public:
  std::string_view ClassName() const override { return "TVuroNFeDANFCEClass"; }

  // Brand and authorisation are known only for cards read by an integrated terminal. The type and the brand, even an
  // empty one, are each followed by a space.
  virtual std::string ManterDescricaoPagamentos(const TpagCollectionItem& payment) const;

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
};

}  // namespace orsel
