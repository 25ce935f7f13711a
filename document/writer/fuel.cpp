// The group comb of a product.
#include "document/code_validity.h"
#include "document/states.h"
#include "document/writer/fields.h"
#include "document/writer/groups.h"

namespace orsel::writer {
namespace {

// Four decimals, but the whole is written "100.00".
void WriteShare(TGerador& out, std::string_view id, std::string_view tag, std::string_view description,
                Currency value) {
  // With four decimals 100 would take eight characters, "100.0000", against the maximum of 7 given
  // here, while 99.5 fits as "99.5000". Only exactly 100 changes the type.
  out.wCampo({value == 100 ? tcDe2 : tcDe4, id, tag, 1, 7, kRequired, description}, value);
}

// The three shares are required fields and only vPart is optional, so the caller must make sure
// that the product is liquefied gas before it calls this.
void WriteGasMix(TGerador& out, const TComb& comb) {
  WriteShare(out, "LA03a", "pGLP", "Percentual do GLP derivado do petróleo no produto GLP", comb.pGLP);
  WriteShare(out, "LA03b", "pGNn", "Percentual de Gás Natural Nacional – GLGNn para o produto GLP", comb.pGNn);
  WriteShare(out, "LA03c", "pGNi", "Percentual de Gás Natural Importado – GLGNi para o produto GLP", comb.pGNi);
  out.wCampo(Amount("LA03d", "vPart", kOptional, "Valor de partida"), comb.vPart);
}

// Serves both places where the state of consumption can stand: inside ICMSCons, or directly in
// comb. The state is written as it is, and an alert follows if it is not a valid one.
void WriteUFCons(TGerador& out, std::string_view uf) {
  constexpr Field kUFCons{tcStr, "L120", "UFCons", 2, 2, kRequired, "Sigla da UF de consumo"};
  out.wCampo(kUFCons, uf);
  if (!IsValidUFSigla(uf)) out.wAlerta(kUFCons.Named("UFcons"), kAlertInvalid);
}

void WriteCIDE(TGerador& out, const TCIDE& cide) {
  // One positive value brings out the whole group, with the other two as they are. With none the
  // group is left out.
  if (!AnyPositive(cide.qBCProd, cide.vAliqProd, cide.vCIDE)) return;
  Group group(out, "CIDE", "L105");
  out.wCampo({tcDe4, "L106", "qBCProd", 1, 16, kRequired, "BC da CIDE"}, cide.qBCProd);
  out.wCampo({tcDe4, "L107", "vAliqProd", 1, 15, kRequired, "Valor da alíquota (em reais)"}, cide.vAliqProd);
  out.wCampo(Amount("L108", "vCIDE", kRequired, "Valor da CIDE"), cide.vCIDE);
}

void WriteEncerrante(TGerador& out, const Tencerrante& pump) {
  // The nozzle number tells whether there is a pump reading at all. When it is zero or less the
  // group is dropped, even if the tank or the readings are filled.
  if (pump.nBico <= 0) return;
  Group group(out, "encerrante", "LA11");
  out.wCampo({tcInt, "LA12", "nBico", 1, 3, kRequired, "Número de identificação do bico"}, pump.nBico);
  out.wCampo({tcInt, "LA13", "nBomba", 1, 3, kOptional, "Número de identificação da bomba"}, pump.nBomba);
  out.wCampo({tcInt, "LA14", "nTanque", 1, 3, kRequired, "Número de identificação do tanque"}, pump.nTanque);
  out.wCampo({tcDe3, "LA15", "vEncIni", 1, 15, kRequired, "Valor do Encerrante no início do abastecimento"},
             pump.vEncIni);
  out.wCampo({tcDe3, "LA16", "vEncFin", 1, 15, kRequired, "Valor do Encerrante no final do abastecimento"},
             pump.vEncFin);
}

// Before 2.00 a fuel's ICMS stood in the product, in the three groups that follow.
bool HasOwnICMS(const TComb& comb) {
  // Looks at the eight amounts of the three groups, but not at ICMSCons.UFcons. A state of
  // consumption alone therefore does not select the old form.
  return AnyPositive(comb.ICMS.vBCICMS, comb.ICMS.vICMS, comb.ICMS.vBCICMSST, comb.ICMS.vICMSST,
                     comb.ICMSInter.vBCICMSSTDest, comb.ICMSInter.vICMSSTDest, comb.ICMSCons.vBCICMSSTCons,
                     comb.ICMSCons.vICMSSTCons);
}

// Has no test of its own, because WriteComb calls it only after HasOwnICMS. It is written even
// when the positive amount is in one of the other two groups, and then carries its own values as
// they stand.
void WriteICMSComb(TGerador& out, const TICMSComb& icms) {
  Group group(out, "ICMSComb", "L109");
  out.wCampo(Amount("L110", "vBCICMS", kRequired, "BC do ICMS"), icms.vBCICMS);
  out.wCampo(Amount("L111", "vICMS", kRequired, "Valor do ICMS"), icms.vICMS);
  out.wCampo(Amount("L112", "vBCICMSST", kRequired, "BC do ICMS ST retido"), icms.vBCICMSST);
  out.wCampo(Amount("L113", "vICMSST", kRequired, "Valor do ICMS Substituição Tributaria"), icms.vICMSST);
}

void WriteICMSInter(TGerador& out, const TICMSInter& icms) {
  if (!AnyPositive(icms.vBCICMSSTDest, icms.vICMSSTDest)) return;
  Group group(out, "ICMSInter", "L114");
  out.wCampo(Amount("L115", "vBCICMSSTDest", kRequired, "BC do ICMS ST da UF de destino"), icms.vBCICMSSTDest);
  out.wCampo(Amount("L116", "vICMSSTDest", kRequired, "Valor do ICMS Substituição Tributaria da UF de Destino"),
             icms.vICMSSTDest);
}

void WriteICMSCons(TGerador& out, const TICMSCons& icms) {
  // Unlike ICMSInter, this group is also written for a state without amounts, provided that
  // HasOwnICMS has already let the three groups through.
  if (!AnyPositive(icms.vBCICMSSTCons, icms.vICMSSTCons) && !AnyFilled(icms.UFcons)) return;
  Group group(out, "ICMSCons", "L117");
  out.wCampo(Amount("L118", "vBCICMSSTCons", kRequired, "Valor do ICMS ST da UF de consumo"), icms.vBCICMSSTCons);
  out.wCampo(Amount("L119", "vICMSSTCons", kRequired, "Valor do ICMS Substituição Tributaria da UF de Consumo"),
             icms.vICMSSTCons);
  WriteUFCons(out, icms.UFcons);
}

}  // namespace

void WriteComb(const Context& context, const TComb& comb) {
  // The ANP product code marks a product as fuel. Without a positive code nothing of comb is
  // written, whatever else is filled.
  if (comb.cProdANP <= 0) return;
  TGerador& out = context.out;
  Group group(out, "comb", "L01");
  out.wCampo({tcInt, "L102", "cProdANP", 9, 9, kRequired, "Código do produto ANP"}, comb.cProdANP);
  // From 4.00 on the description takes the place of pMixGN, and the gas shares are added only for
  // liquefied gas. An older layout gets pMixGN whatever the product.
  if (context.From(4.00)) {
    out.wCampo({tcStr, "LA03", "descANP", 2, 95, kRequired, "Descrição do produto conforme ANP"}, comb.descANP);
    if (comb.cProdANP == kLiquefiedGas) WriteGasMix(out, comb);
  } else {
    out.wCampo({tcDe4, "L102a", "pMixGN", 0, 6, kOptional, "Percentual de Gás Natural"}, comb.pMixGN);
  }
  if (AnyFilled(comb.CODIF)) {
    out.wCampo({tcEsp, "L103", "CODIF", 0, 21, kRequired, "Código de autorização / registro do CODIF"}, comb.CODIF);
  }
  // The test is for nonzero, not for positive, so a negative quantity is written too.
  if (comb.qTemp != 0) {
    out.wCampo({tcDe4, "L104", "qTemp", 1, 16, kRequired, "Quantidade de combustível faturada à temperatura ambiente."},
               comb.qTemp);
  }
  // Both conditions are needed: a 1.10 invoice whose eight ICMS amounts are all zero takes the
  // other branch. The state of consumption comes from ICMSCons here and from comb itself there,
  // and it stands after CIDE here but before it there.
  if (context.Before(2.00) && HasOwnICMS(comb)) {
    WriteCIDE(out, comb.CIDE);
    WriteICMSComb(out, comb.ICMS);
    WriteICMSInter(out, comb.ICMSInter);
    WriteICMSCons(out, comb.ICMSCons);
  } else {
    WriteUFCons(out, comb.UFcons);
    WriteCIDE(out, comb.CIDE);
    WriteEncerrante(out, comb.encerrante);
  }
}

}  // namespace orsel::writer
