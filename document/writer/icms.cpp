// The group ICMS of an item. Its inner group is put together from blocks of fields that recur across the situations.
#include <string>

#include "document/writer/fields.h"
#include "document/writer/groups.h"

namespace orsel::writer {
namespace {

using enum TzdlCSTIcms;
using enum TzdlCSOSNIcms;

constexpr std::string_view kDescBCFCP = "Valor da Base de Cálculo do FCP";
constexpr std::string_view kDescBCFCPST = "Valor da Base de Cálculo do FCP por Substituição Tributária";
constexpr std::string_view kDescBCSTDest = "BC do ICMS ST da UF de destino";
constexpr std::string_view kDescPFCP = "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)";

// The fields below carry their usual ID and occurrence. Where a situation differs, the writer
// derives a variant at the point of use with WithID, Optional, Occurring or Described, so a change
// here reaches every situation that uses the field.
constexpr Field kOrig{tcStr, "N11", "orig", 1, 1, kRequired, "Origem da mercadoria"};
constexpr Field kCST{tcStr, "N12", "CST", 2, 2, kRequired, kDescCST};
constexpr Field kCSOSN{tcStr, "N12a", "CSOSN", 3, 3, kRequired, "Código de Situação da Operação – Simples Nacional"};
constexpr Field kModBC{tcStr, "N13", "modBC", 1, 1, kRequired, "Modalidade de determinação da BC do ICMS"};
constexpr Field kPRedBC = Rate("N14", "pRedBC", kRequired, "Percentual da Redução de BC");
constexpr Field kVBC = Amount("N15", "vBC", kRequired, kDescVBC);
constexpr Field kPICMS = Rate("N16", "pICMS", kRequired, "Alíquota do imposto");
constexpr Field kVICMSOp = Amount("N16a", "vICMSOp", kOptional, "Valor do ICMS");
constexpr Field kPDif = Rate("N16b", "pDif", kOptional, "Alíquota do imposto");
constexpr Field kVICMSDif = Amount("N16c", "vICMSDif", kOptional, "Valor do ICMS");
constexpr Field kVICMS = Amount("N17", "vICMS", kRequired, "Valor do ICMS");
constexpr Field kModBCST{tcStr, "N18", "modBCST", 1, 1, kRequired, "Modalidade de determinação da BC do ICMS ST"};
constexpr Field kPMVAST = Rate("N19", "pMVAST", kOptional, "Percentual da margem de valor Adicionado do ICMS ST");
constexpr Field kPRedBCST = Rate("N20", "pRedBCST", kOptional, "Percentual da Redução de BC do ICMS ST");
constexpr Field kVBCST = Amount("N21", "vBCST", kRequired, "Valor da BC do ICMS ST");
constexpr Field kPICMSST = Rate("N22", "pICMSST", kRequired, "Alíquota do imposto do ICMS ST");
constexpr Field kVICMSST = Amount("N23", "vICMSST", kRequired, "Valor do ICMS Substituição Tributaria");
constexpr Field kUFST{tcStr, "N24", "UFST", 2, 2, kRequired, "UF para qual é devido o ICMS ST"};
constexpr Field kPBCOp = Rate("N25", "pBCOp", kRequired, "Percentual da BC operação própria");
constexpr Field kVBCSTRet = Amount("N26", "vBCSTRet", kRequired, "Valor da BC do ICMS ST Retido");
constexpr Field kPST = Rate("N26a", "pST", kRequired, "Alíquota suportada pelo Consumidor Final");
constexpr Field kVICMSSubstituto = Amount("N26b", "vICMSSubstituto", kOptional, "Valor do ICMS Substituto");
constexpr Field kVICMSSTRet = Amount("N27", "vICMSSTRet", kRequired, "Valor do ICMS Substituição Tributaria Retido");
constexpr Field kVICMSDeson = Amount("N27a", "vICMSDeson", kRequired, "Valor do ICMS Desoneração");
constexpr Field kMotDesICMS{tcStr, "N28", "motDesICMS", 1, 2, kRequired, "Motivo da desoneração do ICMS"};
constexpr Field kPCredSN =
    Rate("N29", "pCredSN", kRequired, "Alíquota aplicável de cálculo do crédito (Simples Nacional).");
constexpr Field kVCredICMSSN =
    Amount("N30", "vCredICMSSN", kRequired,
           "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)");
constexpr Field kVBCSTDest = Amount("N31", "vBCSTDest", kRequired, kDescBCSTDest);
constexpr Field kVICMSSTDest = Amount("N32", "vICMSSTDest", kRequired, kDescBCSTDest);
constexpr Field kPRedBCEfet = Rate("N34", "pRedBCEfet", kRequired, "Percentual de redução da base de cálculo efetiva");
constexpr Field kVBCEfet = Amount("N35", "vBCEfet", kRequired, "Valor da base de cálculo efetiva");
constexpr Field kPICMSEfet = Rate("N36", "pICMSEfet", kRequired, "Alíquota do ICMS efetiva");
constexpr Field kVICMSEfet = Amount("N37", "vICMSEfet", kRequired, "Valor do ICMS efetivo");

// A contribution to the poverty fund (FCP). The schema wants all three fields or none.
struct FundFields {
  // All three are declared as required, since WriteFund has already decided whether to write them
  // when it gets to the fields.
  Field base;
  Field rate;
  Field amount;
};

constexpr FundFields kFCP{Amount("N17a", "vBCFCP", kRequired, kDescBCFCP), Rate("N17b", "pFCP", kRequired, kDescPFCP),
                          Amount("N17c", "vFCP", kRequired, kDescFCP)};
// In group 70 the fund of the own operation keeps its tags but has other IDs, N23a, N23b and N23d
// instead of N17a, N17b and N17c.
constexpr FundFields kFCPOf70{kFCP.base.WithID("N23a"), kFCP.rate.WithID("N23b"), kFCP.amount.WithID("N23d")};
constexpr FundFields kFCPST{Amount("N23a", "vBCFCPST", kRequired, kDescBCFCPST),
                            Rate("N23b", "pFCPST", kRequired, "Percentual do FCP retido por Substituição Tributária"),
                            Amount("N23d", "vFCPST", kRequired, kDescFCPST)};
constexpr FundFields kFCPSTRet{
    Amount("N27a", "vBCFCPSTRet", kRequired, kDescBCFCPST),
    Rate("N27b", "pFCPSTRet", kRequired, "Percentual do FCP retido anteriormente por Substituição Tributária"),
    Amount("N27d", "vFCPSTRet", kRequired, kDescFCPST)};
// Only the base changes its ID here; rate and amount stay N27b and N27d.
constexpr FundFields kFCPSTRetOf60{kFCPSTRet.base.WithID("N23a"), kFCPSTRet.rate, kFCPSTRet.amount};
constexpr FundFields kFCPSTRetOfST{kFCPSTRet.base.Described(kDescBCFCP), kFCPSTRet.rate.Described(kDescPFCP),
                                   kFCPSTRet.amount.WithID("N27c").Described(kDescFCP)};

// Writes the inner group of one item. A public method opens the group and picks a situation by
// code; the situation then calls blocks, each of which writes a run of fields. Fields come out in
// the order of the calls, so that order is the order in the XML. The class keeps references, not
// copies, so the context and the TICMS must outlive it.
class IcmsWriter {
 public:
  IcmsWriter(const Context& context, const TICMS& icms) : FContext(context), FOut(context.out), FIcms(icms) {}

  void WriteNormalRegime() {
    // The tag comes from the suffix and may stand for several codes: CST 41 opens ICMS40, while
    // the CST field inside still says 41.
    Group group(FOut, std::string("ICMS").append(IcmsGroupSuffix()),
                std::string("N").append(CSTIcmsToTxtRecord(FIcms.CST)));
    FOut.wCampo(kOrig, OrigemMercadoriaToStr(FIcms.orig));
    FOut.wCampo(kCST, CSTIcmsToStr(FIcms.CST));
    switch (FIcms.CST) {
      case cst00: WriteIcms00(); break;
      case cst10:
      case cstPart10: WriteIcms10(); break;
      case cst20: WriteIcms20(); break;
      case cst30: WriteIcms30(); break;
      case cst40:
      case cst41:
      case cst50: WriteIcms40(); break;
      case cst51: WriteIcms51(); break;
      case cst60: WriteIcms60(); break;
      case cst70: WriteIcms70(); break;
      case cst90:
      case cstPart90: WriteIcms90(); break;
      case cstRep41:
      case cstRep60: WriteIcmsST(); break;
      // A code without a case keeps the group with only orig and CST in it.
      default: break;
    }
  }

  void WriteSimplesNacional() {
    // The suffix and the ID come from the CSOSN alone; the CST of the item plays no part under
    // this regime.
    Group group(FOut, std::string("ICMSSN").append(CSOSNIcmsToGroupSuffix(FIcms.CSOSN)),
                std::string("N").append(CSOSNIcmsToTxtRecord(FIcms.CSOSN)));
    FOut.wCampo(kOrig, OrigemMercadoriaToStr(FIcms.orig));
    FOut.wCampo(kCSOSN, CSOSNIcmsToStr(FIcms.CSOSN));
    switch (FIcms.CSOSN) {
      // The credit is written here without a test, as for 201. Only 900 makes it depend on a
      // positive rate.
      case csosn101: WriteCredit(); break;
      case csosn201:
        WriteSubstitution();
        WriteFCPST();
        WriteCredit();
        break;
      case csosn202:
      case csosn203:
        WriteSubstitution();
        WriteFCPST();
        break;
      // Follows the same path as CST 60, with another ID for pST and with the fund fields under
      // their unchanged IDs.
      case csosn500: WriteRetained(kPST.WithID("N26.1"), kFCPSTRet); break;
      case csosn900: WriteIcmsSN900(); break;
      // The remaining codes write nothing beyond orig and CSOSN.
      default: break;
    }
  }

 private:
  // Several situations share one group of the layout, so the suffix is not always the code. It
  // must stay in step with the switch in WriteNormalRegime, which chooses the content of the
  // group.
  std::string_view IcmsGroupSuffix() const {
    switch (FIcms.CST) {
      case cst41:
      case cst50: return "40";
      case cstPart10:
      case cstPart90: return "Part";
      case cstRep41: return "ST";
      // The tag depends on the version, ICMSST from 4.00 on and ICMS60 before, while the content
      // comes from WriteIcmsST in both cases.
      case cstRep60: return FContext.From(4.00) ? "ST" : "60";
      case cstICMSOutraUF:
      case cstICMSSN: return "";
      default: return CSTIcmsToStr(FIcms.CST);
    }
  }

  // Some states refuse an invoice without the retained values, zero or not (rejection 938).
  Occurrence ForceTag938() const {
    using enum TForcarGeracaoTag;
    const TForcarGeracaoTag when = FContext.opcoes.ForcarGerarTagRejeicao938;
    // Besides the setting for always, only the one that matches the current environment counts:
    // fgtSomenteProducao has no effect on an invoice for homologation.
    return RequiredIf(when == fgtSempre ||
                      when == (FContext.IsHomologation() ? fgtSomenteHomologacao : fgtSomenteProducao));
  }

  bool IsShared() const {
    // The values count as well as the code, so a plain CST 10 or 90 with a state or a percentage
    // filled is also treated as shared between states.
    return !FIcms.UFST.empty() || FIcms.pBCOp != 0 || FIcms.CST == cstPart10 || FIcms.CST == cstPart90;
  }

  // The situations

  void WriteIcms00() {
    WriteModBC();
    FOut.wCampo(kVBC, FIcms.vBC);
    WriteRateAndTax();
    // This group takes only the rate and the amount of the fund, without its base, which is why
    // WriteFCP is not used. A filled base alone writes nothing.
    if (FContext.From(4.00) && AnyPositive(FIcms.pFCP, FIcms.vFCP)) {
      FContext.WriteRate(kFCP.rate, FIcms.pFCP);
      FOut.wCampo(kFCP.amount, FIcms.vFCP);
    }
  }

  void WriteIcms10() {
    WriteModBC();
    FOut.wCampo(kVBC, FIcms.vBC);
    // The reduction stands after the base here and belongs only to a shared operation.
    // WriteReducedOperation puts it before the base, so the two cannot be merged.
    if (IsShared()) FContext.WriteShortRate(kPRedBC.Optional(), FIcms.pRedBC);
    WriteRateAndTax();
    WriteFCP(kFCP);
    WriteSubstitution();
    WriteFCPST();
    WriteShare();
  }

  void WriteIcms20() {
    // Own operation, fund and relief follow one another in the order of the layout. Nothing about
    // substitution is written for this situation.
    WriteReducedOperation();
    WriteFCP(kFCP);
    if (FContext.From(3.10)) WriteRelief();
  }

  void WriteIcms30() {
    WriteSubstitution();
    WriteFCPST();
    if (FContext.From(3.10)) WriteRelief();
  }

  void WriteIcms40() {
    if (FContext.From(3.10)) {
      // From 3.10 on the relief has an amount of its own. If that is not positive, only orig and
      // CST remain in the group.
      WriteRelief(kVICMSDeson.WithID("N13a"), kMotDesICMS.WithID("N13b"));
      return;
    }
    FOut.wCampo(kVICMS.Optional(), FIcms.vICMS);
    // Before 3.10 vICMS itself carries the relieved amount, so the reason is given only when that
    // amount is positive. The reason is limited to one character here, against two in kMotDesICMS.
    if (FIcms.vICMS > 0) {
      FOut.wCampo({tcStr, "N28", "motDesICMS", 1, 1, kOptional, kMotDesICMS.Descricao},
                  MotivoDesoneracaoICMSToStr(FIcms.motDesICMS));
    }
  }

  void WriteIcms51() {
    // Under deferral the fields may be missing, so those that are required elsewhere are made
    // optional.
    FOut.wCampo(kModBC.Optional(), DeterminacaoBaseIcmsToStr(FIcms.modBC));
    FContext.WriteRate(kPRedBC.Optional(), FIcms.pRedBC);
    FOut.wCampo(kVBC.Optional(), FIcms.vBC);
    FContext.WriteRate(kPICMS.Optional(), FIcms.pICMS);
    FOut.wCampo(kVICMSOp, FIcms.vICMSOp);
    FContext.WriteRate(kPDif, FIcms.pDif);
    FOut.wCampo(kVICMSDif, FIcms.vICMSDif);
    // A rate or a deferral percentage makes the tax required even at zero: with pICMS 18 and pDif
    // 100 the tax may be 0.00 and must still appear.
    FOut.wCampo(kVICMS.Occurring(RequiredIf(FIcms.pICMS != 0 || FIcms.pDif != 0)), FIcms.vICMS);
    WriteFCP(kFCP);
  }

  void WriteIcms60() {
    if (FContext.From(2.00)) {
      WriteRetained(kPST, kFCPSTRetOf60);
    } else {
      // Before 2.00 the retained values travel in the ordinary substitution fields, taken from
      // vBCST and vICMSST rather than from vBCSTRet and vICMSSTRet.
      FOut.wCampo(kVBCST, FIcms.vBCST);
      FOut.wCampo(kVICMSST, FIcms.vICMSST);
    }
  }

  void WriteIcms70() {
    WriteReducedOperation();
    // The fund of the own operation has to come before the substitution block, and that of the
    // substitution after it. WriteFCP and WriteFCPST are therefore separate calls.
    WriteFCP(kFCPOf70);
    WriteSubstitution();
    WriteFCPST();
    if (FContext.From(3.00)) WriteRelief();
  }

  void WriteIcms90() {
    WriteOperationIfAny();
    WriteFCP(kFCP);
    // Base or tax decides. A margin or a rate without either of them does not bring out the block.
    if (AnyPositive(FIcms.vBCST, FIcms.vICMSST)) WriteSubstitution(Margin::shortRate);
    WriteFCPST();
    // The relief is for cst90 only; cstPart90 shares this method but goes straight on to the
    // share.
    if (FIcms.CST == cst90 && FContext.From(3.10)) WriteRelief();
    WriteShare();
  }

  void WriteIcmsST() {
    // Unlike WriteRetained, this does not ask for the model or the kind of recipient: the retained
    // values are written in any case, followed by those of the destination state.
    FOut.wCampo(kVBCSTRet.Described("BC do ICMS ST retido"), FIcms.vBCSTRet);
    WriteBorneBySubstitute(kPST.Occurring(ForceTag938()));
    FOut.wCampo(kVICMSSTRet, FIcms.vICMSSTRet);
    WriteFund(kFCPSTRetOfST, FIcms.vBCFCPSTRet, FIcms.pFCPSTRet, FIcms.vFCPSTRet);
    FOut.wCampo(kVBCSTDest, FIcms.vBCSTDest);
    FOut.wCampo(kVICMSSTDest, FIcms.vICMSSTDest);
    WriteEffective();
  }

  void WriteIcmsSN900() {
    WriteOperationIfAny();
    if (AnyPositive(FIcms.vBCST, FIcms.vICMSST)) WriteSubstitution();
    WriteFCPST();
    // A zero rate means that no credit is passed on, and then vCredICMSSN is left out as well.
    if (FIcms.pCredSN > 0) WriteCredit();
  }

  // The blocks

  void WriteModBC() { FOut.wCampo(kModBC, DeterminacaoBaseIcmsToStr(FIcms.modBC)); }

  void WriteRateAndTax() {
    FContext.WriteRate(kPICMS, FIcms.pICMS);
    FOut.wCampo(kVICMS, FIcms.vICMS);
  }

  // For situations 20 and 70, where a reduced base is the rule: the reduction is required and
  // comes before the base it applies to.
  void WriteReducedOperation() {
    WriteModBC();
    FContext.WriteRate(kPRedBC, FIcms.pRedBC);
    FOut.wCampo(kVBC, FIcms.vBC);
    WriteRateAndTax();
  }

  void WriteOperationIfAny() {
    // In situation 90 the own operation may be absent. A positive base or tax brings out the whole
    // block; a rate alone does not.
    if (!AnyPositive(FIcms.vBC, FIcms.vICMS)) return;
    WriteModBC();
    FOut.wCampo(kVBC, FIcms.vBC);
    FContext.WriteRate(kPRedBC.Optional(), FIcms.pRedBC);
    WriteRateAndTax();
  }

  // Concerns pMVAST alone. With shortRate a margin of 35.00 is written with two decimals and
  // 35.1234 with four, provided the version has four at all.
  enum class Margin { rate, shortRate };

  // Writes without a test of its own, since the modality, the base, the rate and the tax are
  // required in the groups that always have substitution. Situations where it may be absent test
  // the amounts before they call.
  void WriteSubstitution(Margin margin = Margin::rate) {
    FOut.wCampo(kModBCST, DeterminacaoBaseIcmsSTToStr(FIcms.modBCST));
    if (margin == Margin::rate) {
      FContext.WriteRate(kPMVAST, FIcms.pMVAST);
    } else {
      FContext.WriteShortRate(kPMVAST, FIcms.pMVAST);
    }
    FContext.WriteRate(kPRedBCST, FIcms.pRedBCST);
    FOut.wCampo(kVBCST, FIcms.vBCST);
    FContext.WriteRate(kPICMSST, FIcms.pICMSST);
    FOut.wCampo(kVICMSST, FIcms.vICMSST);
  }

  void WriteFund(const FundFields& fields, Currency base, Currency rate, Currency amount) {
    // One positive value brings out all three fields, zeros included: a rate of 2 with base and
    // amount 0 still writes base, rate and amount. That keeps the all-or-none rule.
    if (!AnyPositive(base, rate, amount)) return;
    FOut.wCampo(fields.base, base);
    FContext.WriteRate(fields.rate, rate);
    FOut.wCampo(fields.amount, amount);
  }

  void WriteFCP(const FundFields& fields) {
    // The separate fund fields exist from 4.00 on, so for older versions filled values are
    // silently passed over.
    if (FContext.From(4.00)) WriteFund(fields, FIcms.vBCFCP, FIcms.pFCP, FIcms.vFCP);
  }

  void WriteFCPST() {
    if (FContext.From(4.00)) WriteFund(kFCPST, FIcms.vBCFCPST, FIcms.pFCPST, FIcms.vFCPST);
  }

  void WriteShare() {
    // Situations 10 and 90 call this every time and leave the decision to this test.
    if (!IsShared()) return;
    FContext.WriteRate(kPBCOp, FIcms.pBCOp);
    FOut.wCampo(kUFST, FIcms.UFST);
  }

  // The parameters exist for situation 40, which uses other IDs. Without a positive amount the
  // reason is not written either, so it never stands alone.
  void WriteRelief(const Field& amount = kVICMSDeson, const Field& reason = kMotDesICMS) {
    if (FIcms.vICMSDeson <= 0) return;
    FOut.wCampo(amount, FIcms.vICMSDeson);
    FOut.wCampo(reason, MotivoDesoneracaoICMSToStr(FIcms.motDesICMS));
  }

  // Must be called between vBCSTRet and vICMSSTRet, where the layout has these two fields. The
  // caller sets the ID and occurrence of pST; ForceTag938 decides here for vICMSSubstituto.
  void WriteBorneBySubstitute(const Field& pST) {
    if (FContext.Before(4.00)) return;
    FContext.WriteRate(pST, FIcms.pST);
    FOut.wCampo(kVICMSSubstituto.Occurring(ForceTag938()), FIcms.vICMSSubstituto);
  }

  // What was retained earlier in the chain concerns only a recipient who will sell the goods on.
  void WriteRetained(const Field& pST, const FundFields& fund) {
    // For an NFC-e or a final consumer only these three steps are skipped. From 4.00 on the fund
    // and the effective values are still written below.
    if (FContext.IsNFe() && FContext.nfe.Ide.indFinal != TzdlConsumidorFinal::cfConsumidorFinal) {
      FOut.wCampo(kVBCSTRet, FIcms.vBCSTRet);
      WriteBorneBySubstitute(pST);
      FOut.wCampo(kVICMSSTRet, FIcms.vICMSSTRet);
    }
    if (FContext.Before(4.00)) return;
    WriteFund(fund, FIcms.vBCFCPSTRet, FIcms.pFCPSTRet, FIcms.vFCPSTRet);
    WriteEffective();
  }

  void WriteEffective() {
    // All four fields are required once the block is there, so one positive value writes the four
    // together.
    if (!AnyPositive(FIcms.pRedBCEfet, FIcms.vBCEfet, FIcms.pICMSEfet, FIcms.vICMSEfet)) return;
    FContext.WriteRate(kPRedBCEfet, FIcms.pRedBCEfet);
    FOut.wCampo(kVBCEfet, FIcms.vBCEfet);
    FContext.WriteRate(kPICMSEfet, FIcms.pICMSEfet);
    FOut.wCampo(kVICMSEfet, FIcms.vICMSEfet);
  }

  void WriteCredit() {
    // Has no test, so callers for which the credit is optional must check first.
    FContext.WriteRate(kPCredSN, FIcms.pCredSN);
    FOut.wCampo(kVCredICMSSN, FIcms.vCredICMSSN);
  }

  const Context& FContext;
  TGerador& FOut;
  const TICMS& FIcms;
};

}  // namespace

void WriteICMS(const Context& context, const TICMS& icms) {
  // Opened before anything is examined, so every item that gets here has the group ICMS, even with
  // zero values.
  Group group(context.out, "ICMS", "N01");
  IcmsWriter writer(context, icms);
  // Only this one value of CRT leads to the CSOSN; any other is written by its CST. Of the two
  // codes in TICMS, the one not chosen is ignored.
  if (context.nfe.Emit.CRT == TzdlCRT::crtSimplesNacional) {
    writer.WriteSimplesNacional();
  } else {
    writer.WriteNormalRegime();
  }
}

}  // namespace orsel::writer
