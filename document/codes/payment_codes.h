// Codes of the payments. The conversions follow codes.h.
#pragma once

#include <string_view>

namespace orsel {

// indPag
enum class TzdlIndicadorPagamento { ipVista, ipPrazo, ipOutras, ipNenhum };
// ipVista and ipOutras share their prefix with TzdlIndicadorProcesso, whose ipOutros differs from
// ipOutras by one letter.
std::string_view IndicadorPagamentoToStr(TzdlIndicadorPagamento member);
TzdlIndicadorPagamento StrToIndicadorPagamento(std::string_view code, bool* ok = nullptr);

// tPag
enum class TzdlFormaPagamento {
  // Numbered 0, but its code is "01"; a cast doesn't give the code.
  fpDinheiro,
  fpCheque,
  fpCartaoCredito,
  fpCartaoDebito,
  fpCreditoLoja,
  fpValeAlimentacao,
  fpValeRefeicao,
  fpValePresente,
  fpValeCombustivel,
  fpDuplicataMercantil,
  fpBoletoBancario,
  // Position 11, code "90".
  fpSemPagamento,
  fpOutro
};
std::string_view FormaPagamentoToStr(TzdlFormaPagamento member);
TzdlFormaPagamento StrToFormaPagamento(std::string_view code, bool* ok = nullptr);
// Meant for reading; store FormaPagamentoToStr instead, which StrToFormaPagamento can turn back.
std::string_view FormaPagamentoToDescription(TzdlFormaPagamento member);

// tBand
enum class TzdlBandeiraCartao {
  // A new brand needs a row in the code table and one in the description table.
  bcVisa,
  bcMasterCard,
  bcAmericanExpress,
  bcSorocred,
  bcDinersClub,
  bcElo,
  bcHipercard,
  bcAura,
  bcCabal,
  bcOutros
};
std::string_view BandeiraCartaoToStr(TzdlBandeiraCartao member);
TzdlBandeiraCartao StrToBandeiraCartao(std::string_view code, bool* ok = nullptr);
std::string_view BandeiraCartaoToDescription(TzdlBandeiraCartao member);

// tpIntegra
enum class TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
std::string_view TpIntegraToStr(TtpIntegra member);
// Without ok, a caller can't tell whether the code was found.
TtpIntegra StrToTpIntegra(std::string_view code, bool* ok = nullptr);

}  // namespace orsel
