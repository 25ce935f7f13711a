// The groups cobr and pag.
#include "document/writer/fields.h"
#include "document/writer/groups.h"

namespace orsel::writer {
namespace {

constexpr std::string_view kDescPayment = "Valor do Pagamento";

// A number or one positive amount makes a bill. With no number and all amounts at 0 there is none,
// and no fat group is opened.
bool IsFilled(const TFat& fat) { return AnyFilled(fat.nFat) || AnyPositive(fat.vOrig, fat.vDesc, fat.vLiq); }

void WriteFat(const Context& context, const TFat& fat) {
  TGerador& out = context.out;
  // With the option on, a 4.00 bill treats its three amounts as required, so a discount of 0 is
  // still passed on as a mandatory value. Otherwise they are optional.
  const Occurrence occurrence = RequiredIf(context.opcoes.CamposFatObrigatorios && context.From(4.00));
  Group group(out, "fat", "Y02");
  // The layout allows a bill without a number, never an empty one, so the option leaves an empty nFat out.
  out.wCampo({tcStr, "Y03", "nFat", 1, 60, kOptional, "Número da fatura"}, fat.nFat);
  out.wCampo(Amount("Y04", "vOrig", occurrence, "Valor Original da Fatura"), fat.vOrig);
  out.wCampo(Amount("Y05", "vDesc", occurrence, "Valor do desconto"), fat.vDesc);
  out.wCampo(Amount("Y06", "vLiq", occurrence, "Valor Líquido da Fatura"), fat.vLiq);
}

void WriteDup(const Context& context, const TDupCollection& instalments) {
  TGerador& out = context.out;
  // Number and due date became mandatory with 4.00, while the amount is required in each layout.
  const Occurrence from400 = RequiredIf(context.From(4.00));
  for (const TDupCollectionItem& dup : instalments) {
    Group group(out, "dup", "Y07");
    out.wCampo({tcStr, "Y08", "nDup", 1, 60, from400, "Número da duplicata"}, dup.nDup);
    out.wCampo(Date("Y09", "dVenc", from400, "Data de vencimento"), dup.dVenc);
    out.wCampo(Amount("Y10", "vDup", kRequired, "Valor da duplicata"), dup.vDup);
  }
  CheckOccurrences(out, instalments.Count(), {"Y07", "dup", 120, kDescItem});
}

void WriteCard(const Context& context, const TpagCollectionItem& payment) {
  using enum TzdlFormaPagamento;
  // Card details on a payment of another kind are ignored, even if they are filled.
  if (payment.tPag != fpCartaoCredito && payment.tPag != fpCartaoDebito) return;
  // With neither an acquirer nor a type of integration the group is left out, so an authorisation
  // number alone does not bring it.
  if (payment.CNPJ.empty() && payment.tpIntegra == TtpIntegra::tiNaoInformado) return;

  TGerador& out = context.out;
  Group group(out, "card", "YA04");
  out.wCampo({tcStr, "YA04a", "tpIntegra", 1, 1, RequiredIf(context.From(4.00)), "Tipo de Integração para pagamento"},
             TpIntegraToStr(payment.tpIntegra));
  // The brand has no "not given" value, so it counts only beside the acquirer or an authorisation.
  if (payment.CNPJ.empty() && payment.cAut.empty()) return;
  out.wCampo({tcStr, "YA05", "CNPJ", 14, 14, kOptional, kDescCNPJ}, payment.CNPJ);
  out.wCampo({tcStr, "YA06", "tBand", 2, 2, kOptional, "Bandeira da Operadora de Cartão"},
             BandeiraCartaoToStr(payment.tBand));
  out.wCampo({tcStr, "YA07", "cAut", 1, 20, kOptional, "Número da Autorização"}, payment.cAut);
}

// The fields are the same in both arrangements of the payments; the caller gives the tag and ID of
// the group around each one.
void WritePayments(const Context& context, std::string_view tag, std::string_view id, const TpagCollection& payments) {
  TGerador& out = context.out;
  for (const TpagCollectionItem& payment : payments) {
    Group group(out, tag, id);
    // This is the indicator that WriteIde writes before 4.00; the two conditions keep it from
    // appearing in both places.
    if (context.From(4.00)) {
      out.wCampo({tcStr, "YA01b", "indPag", 1, 1, kOptional, "Indicador da forma de pagamento"},
                 IndicadorPagamentoToStr(payment.indPag));
    }
    out.wCampo({tcStr, "YA02", "tPag", 2, 2, kRequired, "Forma de Pagamento"}, FormaPagamentoToStr(payment.tPag));
    out.wCampo(Amount("YA03", "vPag", kRequired, kDescPayment), payment.vPag);
    WriteCard(context, payment);
  }
}

}  // namespace

void WriteCobr(const Context& context, const TCobr& cobr) {
  // Instalments without a bill are enough to open the group, which is why the bill is tested again
  // before WriteFat.
  if (!IsFilled(cobr.Fat) && cobr.Dup.empty()) return;
  Group group(context.out, "cobr", "Y01");
  if (IsFilled(cobr.Fat)) WriteFat(context, cobr.Fat);
  WriteDup(context, cobr.Dup);
}

void WritePag(const Context& context, const TpagCollection& payments) {
  TGerador& out = context.out;
  // From 4.00 a single pag holds one detPag per payment and the change. Before that each payment
  // is a pag of its own, and vTroco is not written: two payments give two pag groups at 3.10, but
  // one pag with two detPag at 4.00.
  if (context.From(4.00)) {
    Group group(out, "pag", "YA01");
    WritePayments(context, "detPag", "YA01a", payments);
    if (payments.vTroco != 0) {
      out.gtNivel("YA09");  // in the TXT the change is a record of its own, after the payments
      out.wCampo(Amount("YA09", "vTroco", kOptional, kDescPayment), payments.vTroco);
    }
  } else {
    WritePayments(context, "pag", "YA01", payments);
  }
  // The limit counts payments in both layouts, although from 4.00 they share one pag.
  CheckOccurrences(out, payments.Count(), {"YA01", "pag", 100});
}

}  // namespace orsel::writer
