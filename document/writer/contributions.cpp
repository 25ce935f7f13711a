// PIS and COFINS, plain and by substitution. The two follow the same rules under different names.
#include <fmt/format.h>

#include "document/writer/fields.h"
#include "document/writer/groups.h"

namespace orsel::writer {
namespace {

// The tag and the ID of one XML group, kept together because Group and the alerts need both.
struct GroupName {
  std::string_view tag;
  std::string_view id;
};

// A contribution is charged either at a rate on a base, or by quantity.
struct Charge {
  // WriteContributions fills this by position, and the five members share one type, so reordering
  // them would compile and silently swap values.
  Currency vBC;
  Currency rate;
  Currency qBCProd;
  Currency vAliqProd;
  Currency amount;

  // The sum is tested, so one positive value is enough when the other is zero: a base of 100.00
  // with a rate of 0 still counts as the rate form.
  bool HasRate() const { return vBC + rate > 0; }
  bool HasQuantity() const { return qBCProd + vAliqProd > 0; }
  // The amount is compared too, so a charge that holds nothing but an amount is not zero, although
  // both tests above fail for it.
  bool IsZero() const { return vBC == 0 && rate == 0 && qBCProd == 0 && vAliqProd == 0 && amount == 0; }
};

// The base and the two quantity fields have the same tags for every contribution, so an ID is
// enough for them. Rate and amount also change their tag, as in pPIS and pCOFINS, and so are held
// as whole fields.
struct ChargeFields {
  std::string_view vBC;  // these three differ only by ID
  std::string_view qBCProd;
  std::string_view vAliqProd;
  Field rate;
  Field amount;
  std::string_view conflictDescription;
};

// The four groups after outer are alternatives: WriteContribution opens one of them inside outer,
// chosen by the CST.
struct Contribution {
  GroupName outer, byRate, byQuantity, untaxed, other;
  std::string_view cstId;
  ChargeFields fields;
};

constexpr std::string_view kDescOther = "Grupo PIS outras operações";
constexpr Field kPPIS = Rate("Q08", "pPIS", kRequired, "Alíquota do PIS (em percentual)");
constexpr Field kVPIS = Amount("Q09", "vPIS", kRequired, "Valor do PIS");
constexpr Field kPCOFINS = Rate("S08", "pCOFINS", kRequired, "Alíquota da COFINS (em percentual)");
constexpr Field kVCOFINS = Amount("S11", "vCOFINS", kRequired, "Valor do COFINS");

constexpr Contribution kPIS{.outer = {"PIS", "Q01"},
                            .byRate = {"PISAliq", "Q02"},
                            .byQuantity = {"PISQtde", "Q03"},
                            .untaxed = {"PISNT", "Q04"},
                            .other = {"PISOutr", "Q05"},
                            .cstId = "Q06",
                            .fields = {"Q07", "Q10", "Q11", kPPIS, kVPIS, kDescOther}};
constexpr Contribution kCOFINS{.outer = {"COFINS", "S01"},
                               .byRate = {"COFINSAliq", "S02"},
                               .byQuantity = {"COFINSQtde", "S03"},
                               .untaxed = {"COFINSNT", "S04"},
                               .other = {"COFINSOutr", "S05"},
                               .cstId = "S06",
                               .fields = {"S07", "S09", "S10", kPCOFINS, kVCOFINS, kDescOther}};
// Substitution reuses the tags of the plain contribution under its own IDs, so pPIS is Q08 in PIS
// and R03 here.
constexpr ChargeFields kPISST{"R02", "R04", "R05", kPPIS.WithID("R03"), kVPIS.WithID("R06"), kDescOther};
constexpr ChargeFields kCOFINSST{
    "T02", "T04", "T05", kPCOFINS.WithID("T03"), kVCOFINS.WithID("T06"), "Grupo de COFINS Substituição Tributária"};

// Only alerts, and changes nothing in what is written. When both forms are filled the callers then
// write the quantity form, so the base and the rate are left out of the XML.
void AlertOnBothForms(TGerador& out, GroupName name, const ChargeFields& fields, const Charge& charge) {
  if (!charge.HasRate() || !charge.HasQuantity()) return;
  out.wAlerta(name.id, name.tag, fields.conflictDescription,
              fmt::format("As TAG <vBC> e <{}> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
                          fields.rate.TAG));
}

// The caller decides the form, because a CST may fix it whatever the values are. The amount closes
// both forms.
void WriteCharge(const Context& context, const ChargeFields& fields, const Charge& charge, bool byQuantity) {
  TGerador& out = context.out;
  if (byQuantity) {
    out.wCampo({tcDe4, fields.qBCProd, "qBCProd", 1, 16, kRequired, "BC da CIDE"}, charge.qBCProd);
    out.wCampo({tcDe4, fields.vAliqProd, "vAliqProd", 1, 15, kRequired, "Valor da alíquota (em reais)"},
               charge.vAliqProd);
  } else {
    out.wCampo(Amount(fields.vBC, "vBC", kRequired, kDescVBC), charge.vBC);
    // The rate goes through the context because its decimals depend on the layout version: four
    // from 3.10 on, two before.
    context.WriteRate(fields.rate, charge.rate);
  }
  out.wCampo(fields.amount, charge.amount);
}

// Writes the outer group, one inner group and the CST, then the charge unless the CST is an
// untaxed one. Outside an NF-e a charge that is all zero is dropped: CST 01 with zeros writes
// nothing, while 04 to 09, 49 and 99 are still written.
void WriteContribution(const Context& context, const Contribution& tax, std::string_view cst, const Charge& charge) {
  TGerador& out = context.out;
  // The codes are compared as text, which agrees with their numeric order as long as both sides
  // have two digits: "06" lies between "04" and "09", and "49" does not.
  const bool isUntaxed = cst >= "04" && cst <= "09";
  const bool isOther = cst >= "49";
  // Only an NF-e must have the group.
  if (!context.IsNFe() && charge.IsZero() && !isUntaxed && cst != "49" && cst != "99") return;

  // Both groups are local objects. The inner one is declared later and so destroyed first, which
  // keeps the nesting right; the order of the two declarations matters.
  Group outer(out, tax.outer.tag, tax.outer.id);
  // Only the group for other operations can take either form. Elsewhere the CST settles the form,
  // so filled values of the other form are passed over without an alert.
  if (isOther) AlertOnBothForms(out, tax.other, tax.fields, charge);
  // CST 03 takes the quantity form even when its values are zero. CST 99 with a base of 100.00, a
  // rate of 1.65 and no quantity takes the rate form.
  const bool byQuantity = isOther ? charge.HasQuantity() : cst == "03";
  // Codes that are neither other, untaxed nor 03, such as 01 and 02, end in the rate group.
  const GroupName& name = isOther ? tax.other : isUntaxed ? tax.untaxed : byQuantity ? tax.byQuantity : tax.byRate;
  Group inner(out, name.tag, name.id);
  out.wCampo({tcStr, tax.cstId, "CST", 2, 2, kRequired, kDescCST}, cst);
  if (!isUntaxed) WriteCharge(context, tax.fields, charge, byQuantity);
}

// There is no CST here, so the values alone decide. With no base, rate or quantity the group is
// left out, even if an amount is filled.
void WriteSubstitution(const Context& context, GroupName name, const ChargeFields& fields, const Charge& charge) {
  if (!charge.HasRate() && !charge.HasQuantity()) return;
  AlertOnBothForms(context.out, name, fields, charge);
  Group group(context.out, name.tag, name.id);
  WriteCharge(context, fields, charge, charge.HasQuantity());
}

}  // namespace

void WriteContributions(const Context& context, const TImposto& imposto) {
  const TPIS& pis = imposto.PIS;
  const TPISST& pisST = imposto.PISST;
  const TCOFINS& cofins = imposto.COFINS;
  const TCOFINSST& cofinsST = imposto.COFINSST;
  WriteContribution(context, kPIS, CstPisToStr(pis.CST), {pis.vBC, pis.pPIS, pis.qBCProd, pis.vAliqProd, pis.vPIS});
  WriteSubstitution(context, {"PISST", "R01"}, kPISST,
                    {pisST.vBc, pisST.pPis, pisST.qBCProd, pisST.vAliqProd, pisST.vPIS});
  WriteContribution(context, kCOFINS, CstCofinsToStr(cofins.CST),
                    {cofins.vBC, cofins.pCOFINS, cofins.qBCProd, cofins.vAliqProd, cofins.vCOFINS});
  WriteSubstitution(context, {"COFINSST", "T01"}, kCOFINSST,
                    {cofinsST.vBC, cofinsST.pCOFINS, cofinsST.qBCProd, cofinsST.vAliqProd, cofinsST.vCOFINS});
}

}  // namespace orsel::writer
