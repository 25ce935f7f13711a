/*
 * Turns payment members into their codes and back, and gives Portuguese texts for the payment form
 * and the card brand. The data sits in constant tables with one row per member; the public
 * functions only choose a table and pass it to LookupCodeByEnum or LookupEnumByCode. A changed
 * code is therefore a changed row and not new logic. The texts have tables of their own, which are
 * used only from member to text. The tables are constant, so the calls share no mutable state and
 * need no particular order.
 */
#include "document/codes/payment_codes.h"

#include "document/codes/code_table.h"

namespace orsel {
namespace {

using enum TzdlIndicadorPagamento;
// The using enum above lets the rows name members without their type. It puts those names into the
// same namespace as the members of the other enums below, so two enums listed in this file must
// not share a member name.
constexpr CodeEntry<TzdlIndicadorPagamento> kIndicadorPagamento[] = {
    {ipVista, "0"}, {ipPrazo, "1"}, {ipOutras, "2"}, {ipNenhum, ""}};

using enum TzdlFormaPagamento;
// The codes are two-digit text: "01" is fpDinheiro, while "1" has no row. They also leave gaps, as
// fpCreditoLoja is "05" and the next member, fpValeAlimentacao, is "10" although its position is
// 5. The code therefore has to be looked up and can't be computed from the member's number.
constexpr CodeEntry<TzdlFormaPagamento> kFormaPagamento[] = {{fpDinheiro, "01"},
                                                             {fpCheque, "02"},
                                                             {fpCartaoCredito, "03"},
                                                             {fpCartaoDebito, "04"},
                                                             {fpCreditoLoja, "05"},
                                                             {fpValeAlimentacao, "10"},
                                                             {fpValeRefeicao, "11"},
                                                             {fpValePresente, "12"},
                                                             {fpValeCombustivel, "13"},
                                                             {fpDuplicataMercantil, "14"},
                                                             {fpBoletoBancario, "15"},
                                                             {fpSemPagamento, "90"},
                                                             {fpOutro, "99"}};
// Has to cover the same members as kFormaPagamento. The compiler doesn't compare the two tables,
// so a member added to one alone would have a code without a text or the reverse. In UTF-8 an
// accented letter takes two bytes: "Cartão de Débito" has 16 characters but a size() of 18, which
// matters when padding or cutting the text.
constexpr CodeEntry<TzdlFormaPagamento> kFormaPagamentoDescription[] = {{fpDinheiro, "Dinheiro"},
                                                                        {fpCheque, "Cheque"},
                                                                        {fpCartaoCredito, "Cartão de Crédito"},
                                                                        {fpCartaoDebito, "Cartão de Débito"},
                                                                        {fpCreditoLoja, "Crédito Loja"},
                                                                        {fpValeAlimentacao, "Vale Alimentação"},
                                                                        {fpValeRefeicao, "Vale Refeição"},
                                                                        {fpValePresente, "Vale Presente"},
                                                                        {fpValeCombustivel, "Vale Combustível"},
                                                                        {fpDuplicataMercantil, "Duplicata Mercantil"},
                                                                        {fpBoletoBancario, "Boleto Bancário"},
                                                                        {fpSemPagamento, "Sem Pagamento"},
                                                                        {fpOutro, "Outro"}};

using enum TzdlBandeiraCartao;
// The codes follow the members from "01" to "09" and then jump: bcOutros is at position 9 but has
// "99". A new brand can go before it without changing its code.
constexpr CodeEntry<TzdlBandeiraCartao> kBandeiraCartao[] = {
    {bcVisa, "01"},       {bcMasterCard, "02"}, {bcAmericanExpress, "03"}, {bcSorocred, "04"},
    {bcDinersClub, "05"}, {bcElo, "06"},        {bcHipercard, "07"},       {bcAura, "08"},
    {bcCabal, "09"},      {bcOutros, "99"}};
// Ten rows for ten members, as in kBandeiraCartao; a new brand needs a row in both.
constexpr CodeEntry<TzdlBandeiraCartao> kBandeiraCartaoDescription[] = {{bcVisa, "Visa"},
                                                                        {bcMasterCard, "MasterCard"},
                                                                        {bcAmericanExpress, "AmericanExpress"},
                                                                        {bcSorocred, "Sorocred"},
                                                                        {bcDinersClub, "Diners Club"},
                                                                        {bcElo, "Elo"},
                                                                        {bcHipercard, "Hipercard"},
                                                                        {bcAura, "Aura"},
                                                                        {bcCabal, "Cabal"},
                                                                        {bcOutros, "Outros"}};

using enum TtpIntegra;
constexpr CodeEntry<TtpIntegra> kTpIntegra[] = {{tiNaoInformado, ""}, {tiPagIntegrado, "1"}, {tiPagNaoIntegrado, "2"}};

}  // namespace

// The texts in the tables are string literals, which live as long as the program, so a view of one
// stays valid without a copy.
std::string_view IndicadorPagamentoToStr(TzdlIndicadorPagamento member) {
  return LookupCodeByEnum(member, kIndicadorPagamento);
}
// The default nullptr for ok stands in the header alone, since C++ forbids giving a default
// argument again in the definition. ok is passed on as it came, null included.
TzdlIndicadorPagamento StrToIndicadorPagamento(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kIndicadorPagamento, ok);
}

std::string_view FormaPagamentoToStr(TzdlFormaPagamento member) { return LookupCodeByEnum(member, kFormaPagamento); }
// For example, "05" gives fpCreditoLoja, while "06" falls into the gap and has no row.
TzdlFormaPagamento StrToFormaPagamento(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kFormaPagamento, ok);
}
// Reuses the code lookup with the text in the place of the code: fpCheque gives "02" from
// kFormaPagamento and "Cheque" from this table. The text can't be fed to StrToFormaPagamento,
// whose table holds only codes.
std::string_view FormaPagamentoToDescription(TzdlFormaPagamento member) {
  return LookupCodeByEnum(member, kFormaPagamentoDescription);
}

std::string_view BandeiraCartaoToStr(TzdlBandeiraCartao member) { return LookupCodeByEnum(member, kBandeiraCartao); }
TzdlBandeiraCartao StrToBandeiraCartao(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kBandeiraCartao, ok);
}
// For bcElo this gives "Elo", where BandeiraCartaoToStr gives "06".
std::string_view BandeiraCartaoToDescription(TzdlBandeiraCartao member) {
  return LookupCodeByEnum(member, kBandeiraCartaoDescription);
}

std::string_view TpIntegraToStr(TtpIntegra member) { return LookupCodeByEnum(member, kTpIntegra); }
TtpIntegra StrToTpIntegra(std::string_view code, bool* ok) { return LookupEnumByCode(code, kTpIntegra, ok); }

}  // namespace orsel
