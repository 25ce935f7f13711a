// The items, each with its product and the product's details.

#include "fiscal/ini/groups.h"

namespace orsel::ini {
namespace {

// One constant serves both the test for an item and the field, so the two cannot disagree about
// the names.
constexpr IniNames kProductCodeKeys = {"cProd", "Codigo"};
// Used by the test that ends the list of declarations and by the field itself.
constexpr IniNames kDeclarationKeys = {"nDi", "NumeroDI"};
constexpr IniNames kAdditionKeys = {"nAdicao", "NumeroAdicao"};

// An empty code still makes an item.
bool HoldsItem(const IniSection& s) { return s.Text(kProductCodeKeys, kIniEndMark) != kIniEndMark; }

// Called for the item's own section and again for [impostoDevol], so these two keys can stand in
// either place.
void MapReturnedTax(const IniSection& s, TDetCollectionItem& item) {
  s.Field("pDevol", item.pDevol);
  s.Field("vIPIDevol", item.vIPIDevol);
}

void MapProduct(const IniSection& s, TDetCollectionItem& item) {
  TProd& prod = item.Prod;
  // The number comes from the section's position, so [Produto003] gives 3. The nItem key is
  // written for information and not read.
  if (s.Reading()) prod.nItem = s.Number();
  s.Write("nItem", std::to_string(prod.nItem));
  s.Field("infAdProd", item.infAdProd);
  s.Field(kProductCodeKeys, prod.cProd);
  // If neither name has text, the member keeps what it held, where Field would have emptied it.
  // The same goes for cEANTrib below.
  s.FieldIfGiven({"cEAN", "EAN"}, prod.cEAN);
  s.Field({"xProd", "Descricao"}, prod.xProd);
  s.Field("NCM", prod.NCM);
  s.Field("CEST", prod.CEST);
  s.Code("indEscala", prod.indEscala, IndEscalaToStr, StrToIndEscala);
  s.Field("CNPJFab", prod.CNPJFab);
  s.Field("cBenef", prod.cBenef);
  s.Field("EXTIPI", prod.EXTIPI);
  s.Field("CFOP", prod.CFOP);
  s.Field({"uCom", "Unidade"}, prod.uCom);
  s.Field({"qCom", "Quantidade"}, prod.qCom);
  s.Field({"vUnCom", "ValorUnitario"}, prod.vUnCom);
  s.Field({"vProd", "ValorTotal"}, prod.vProd);
  s.FieldIfGiven("cEANTrib", prod.cEANTrib);
  // The taxable unit, quantity and price fall back to the commercial ones, which must therefore be
  // read first: qCom=2 without a qTrib gives a qTrib of 2.
  s.Field("uTrib", prod.uTrib, prod.uCom);
  s.Field("qTrib", prod.qTrib, prod.qCom);
  s.Field("vUnTrib", prod.vUnTrib, prod.vUnCom);
  s.Field("vFrete", prod.vFrete);
  s.Field("vSeg", prod.vSeg);
  s.Field({"vDesc", "ValorDesconto"}, prod.vDesc);
  s.Field("vOutro", prod.vOutro);
  s.Code("IndTot", prod.IndTot, IndicadorTotalToStr, StrToIndicadorTotal, "1");
  s.Field("xPed", prod.xPed);
  s.Field("nItemPed", prod.nItemPed);
  s.Field("nFCI", prod.nFCI);
  s.Field("nRECOPI", prod.nRECOPI);
  MapReturnedTax(s, item);
  // This total belongs to the item's taxes in the model, but its key stands in the product's
  // section.
  s.Field("vTotTrib", item.Imposto.vTotTrib);
}

void MapNve(const IniSection& s, TNVECollectionItem& nve) { s.Field("NVE", nve.NVE); }

void MapBatch(const IniSection& s, TRastroCollectionItem& batch) {
  s.Field("nLote", batch.nLote);
  s.Field("qLote", batch.qLote);
  s.Field("dFab", batch.dFab);
  s.Field("dVal", batch.dVal);
  s.Field("cAgreg", batch.cAgreg);
}

void MapAddition(const IniSection& s, TAdiCollectionItem& adi) {
  // The list test has already made sure that there is text, so an error here means that the text
  // is no integer.
  s.StrictInteger(kAdditionKeys, adi.nAdicao);
  // Without a key of its own, the addition takes its position in the declaration: the third
  // section gives 3.
  s.Field("nSeqAdi", adi.nSeqAdi, s.Number());
  s.Field({"cFabricante", "CodigoFabricante"}, adi.cFabricante);
  s.Field({"vDescDI", "DescontoADI"}, adi.vDescDI);
  s.Field("nDraw", adi.nDraw);
}

void MapDeclaration(const IniSection& s, TDICollectionItem& di) {
  s.Field(kDeclarationKeys, di.nDi);
  s.Date({"dDi", "DataRegistroDI"}, di.dDi);
  s.Field({"xLocDesemb", "LocalDesembaraco"}, di.xLocDesemb);
  s.Field({"UFDesemb", "UFDesembaraco"}, di.UFDesemb);
  s.Date({"dDesemb", "DataDesembaraco"}, di.dDesemb);
  s.Field({"cExportador", "CodigoExportador"}, di.cExportador);
  s.Code("tpViaTransp", di.tpViaTransp, TipoViaTranspToStr, StrToTipoViaTransp);
  // Reading takes the key for any means of transport. Writing leaves it out only when the
  // transport is not maritime and the amount is 0, so an amount that was set is not lost.
  if (s.Reading() || di.tpViaTransp == TzdlTipoViaTransp::tvMaritima || di.vAFRMM != 0) s.Field("vAFRMM", di.vAFRMM);
  s.Code("tpIntermedio", di.tpIntermedio, TipoIntermedioToStr, StrToTipoIntermedio);
  // True while reading, so that both third-party keys are taken whatever tpIntermedio says. When
  // writing for the importer's own account, each key appears only if it has content.
  const bool thirdParty = s.Reading() || di.tpIntermedio != TzdlTipoIntermedio::tiContaPropria;
  if (thirdParty || !di.CNPJ.empty()) s.Field("CNPJ", di.CNPJ);
  if (thirdParty || !di.UFTerceiro.empty()) s.Field("UFTerceiro", di.UFTerceiro);
  // The additions carry the numbers of item and declaration before their own: the third one of
  // declaration 001 in item 002 is [LADI002001003]. This comes after the declaration's own keys,
  // because writing to another section closes that one.
  s.List({"LADI", "adi"}, di.adi, WhileHas(kAdditionKeys), MapAddition);
}

// Either number is enough for an entry. The test used on writing mirrors this and leaves out a
// detail only when both are empty.
bool HoldsExportDetail(const IniSection& s) { return s.Has("nRE") || s.Has("nDraw"); }

void MapExportDetail(const IniSection& s, TdetExportCollectionItem& detail) {
  s.Field("nDraw", detail.nDraw);
  s.Field("nRe", detail.nRE);
  s.Field("chNFe", detail.chNFe);
  s.Field("qExport", detail.qExport);
}

void MapVehicle(const IniSection& s, TveicProd& vehicle) {
  // The chassis number decides for the whole group. Without it, reading leaves the vehicle as it
  // is and writing puts out no section, whatever else is filled.
  if (s.Reading() ? !s.Has("Chassi") : vehicle.chassi.empty()) return;
  s.Code("tpOP", vehicle.tpOP, TipoOperacaoToStr, StrToTipoOperacao, "0");
  s.Field("Chassi", vehicle.chassi);
  s.Field("cCor", vehicle.cCor);
  s.Field("xCor", vehicle.xCor);
  s.Field("pot", vehicle.pot);
  s.Field({"Cilin", "CM3"}, vehicle.Cilin);
  s.Field("pesoL", vehicle.pesoL);
  s.Field("pesoB", vehicle.pesoB);
  s.Field("nSerie", vehicle.nSerie);
  s.Field("tpComb", vehicle.tpComb);
  s.Field("nMotor", vehicle.nMotor);
  s.Field({"CMT", "CMKG"}, vehicle.CMT);
  s.Field("dist", vehicle.dist);
  s.Field("anoMod", vehicle.anoMod);
  s.Field("anoFab", vehicle.anoFab);
  s.Field("tpPint", vehicle.tpPint);
  s.Field("tpVeic", vehicle.tpVeic);
  s.Field("espVeic", vehicle.espVeic);
  s.Field("VIN", vehicle.VIN);
  s.Code("condVeic", vehicle.condVeic, CondicaoVeiculoToStr, StrToCondicaoVeiculo, "1");
  s.Field("cMod", vehicle.cMod);
  s.Field("cCorDENATRAN", vehicle.cCorDENATRAN);
  s.Field("lota", vehicle.lota);
  s.Field("tpRest", vehicle.tpRest);
}

// Below layout 4.00 a medicine has a batch in place of a registration code.
bool HoldsMedicine(const IniSection& s) { return s.Has(s.HasAnyText("cProdANVISA") ? "cProdANVISA" : "nLote"); }

void MapMedicine(const IniSection& s, TmedCollectionItem& med, double versao) {
  // Reading accepts the keys of both layouts, since the section may follow either. Writing chooses
  // by version: 4.00 gets the registration code and the exemption reason, 3.10 the batch with its
  // dates.
  if (s.Reading() || versao >= 4.00) {
    s.Field("cProdANVISA", med.cProdANVISA);
    s.Field("xMotivoIsencao", med.xMotivoIsencao);
  }
  if (s.Reading() || versao < 4.00) {
    s.Field("nLote", med.nLote);
    s.Field("qLote", med.qLote);
    s.Date("dFab", med.dFab);
    s.Date("dVal", med.dVal);
  }
  // The price belongs to both layouts and stays outside the choice.
  s.Field("vPMC", med.vPMC);
}

void MapWeapon(const IniSection& s, TarmaCollectionItem& weapon) {
  s.Code("tpArma", weapon.tpArma, TipoArmaToStr, StrToTipoArma, "0");
  s.Field("nSerie", weapon.nSerie);
  s.Field("nCano", weapon.nCano);
  s.Field("descr", weapon.descr);
}

// Has no test of its own, and neither do the pump reading and the fuel ICMS. Once the item has a
// fuel, a missing section resets these members to their fallbacks, and writing puts the section
// out even when it is all zeros.
void MapCide(const IniSection& s, TCIDE& cide) {
  s.Field("qBCprod", cide.qBCProd);
  s.Field("vAliqProd", cide.vAliqProd);
  s.Field("vCIDE", cide.vCIDE);
}

void MapPumpReading(const IniSection& s, Tencerrante& pump) {
  s.Field("nBico", pump.nBico);
  s.Field("nBomba", pump.nBomba);
  s.Field("nTanque", pump.nTanque);
  s.Field("vEncIni", pump.vEncIni);
  s.Field("vEncFin", pump.vEncFin);
}

void MapFuelIcms(const IniSection& s, TICMSComb& icms) {
  s.Field("vBCICMS", icms.vBCICMS);
  s.Field("vICMS", icms.vICMS);
  s.Field("vBCICMSST", icms.vBCICMSST);
  s.Field("vICMSST", icms.vICMSST);
}

void MapInterstateFuelIcms(const IniSection& s, TICMSInter& icms) {
  // Reading goes by the text and accepts a base of 0; writing requires a base above 0. When
  // absent, the group keeps its values, unlike MapFuelIcms.
  if (s.Reading() ? !s.Has("vBCICMSSTDest") : icms.vBCICMSSTDest <= 0) return;
  s.Field("vBCICMSSTDest", icms.vBCICMSSTDest);
  s.Field("vICMSSTDest", icms.vICMSSTDest);
}

void MapConsumedFuelIcms(const IniSection& s, TICMSCons& icms) {
  // The same rule as for the interstate group, with its own base as the deciding key.
  if (s.Reading() ? !s.Has("vBCICMSSTCons") : icms.vBCICMSSTCons <= 0) return;
  s.Field("vBCICMSSTCons", icms.vBCICMSSTCons);
  s.Field("vICMSSTCons", icms.vICMSSTCons);
  s.Field("UFCons", icms.UFcons);
}

void MapFuel(const IniSection& s, TComb& comb) {
  // The product code governs the subsections too: without it, [CIDE002] or [ICMSCons002] is not
  // looked at even if it exists.
  if (s.Reading() ? !s.Has("cProdANP") : comb.cProdANP <= 0) return;
  s.Field("cProdANP", comb.cProdANP);
  s.Field("pMixGN", comb.pMixGN);
  s.Field("descANP", comb.descANP);
  s.Field("pGLP", comb.pGLP);
  s.Field("pGNn", comb.pGNn);
  s.Field("pGNi", comb.pGNi);
  s.Field("vPart", comb.vPart);
  s.Field("CODIF", comb.CODIF);
  s.Field("qTemp", comb.qTemp);
  s.Field("UFCons", comb.UFcons);
  // From here on other sections are opened, so the fuel's own keys have to be complete by now.
  MapCide(s.Open("CIDE"), comb.CIDE);
  MapPumpReading(s.Open("encerrante"), comb.encerrante);
  MapFuelIcms(s.Open("ICMSComb"), comb.ICMS);
  MapInterstateFuelIcms(s.Open("ICMSInter"), comb.ICMSInter);
  MapConsumedFuelIcms(s.Open("ICMSCons"), comb.ICMSCons);
}

// Maps an item and all that hangs on it. The product's keys come first: once a detail has been
// written, a further key for the product would start its section a second time.
void MapItem(const IniSection& s, TDetCollectionItem& item, double versao) {
  TProd& prod = item.Prod;
  MapProduct(s, item);
  // On writing, entries with an empty leading key are left out, because reading would take such an
  // entry for the end of the list. The batches and declarations below follow the same rule.
  s.List("NVE", prod.NVE, WhileNotEmpty("NVE"), MapNve, [](const TNVECollectionItem& nve) { return nve.NVE.empty(); });
  s.List("Rastro", prod.rastro, WhileNotEmpty("nLote"), MapBatch,
         [](const TRastroCollectionItem& batch) { return batch.nLote.empty(); });
  s.List("DI", prod.DI, WhileNotEmpty(kDeclarationKeys), MapDeclaration,
         [](const TDICollectionItem& di) { return di.nDi.empty(); });
  s.List("detExport", prod.detExport, HoldsExportDetail, MapExportDetail,
         [](const TdetExportCollectionItem& detail) { return detail.nDraw.empty() && detail.nRE.empty(); });

  const IniSection returned = s.Open("impostoDevol");
  // Read after the product's section, so a filled pDevol here replaces both values taken from
  // there. Writing repeats them in this section only if the percentage is above 0.
  if (s.Reading() ? returned.Has("pDevol") : item.pDevol > 0) MapReturnedTax(returned, item);

  MapVehicle(s.Open({"Veiculo", "veicProd"}), prod.veicProd);
  // The lambda passes on the layout version, for which the mapping function that List calls has no
  // parameter.
  s.List({"Medicamento", "med"}, prod.med, HoldsMedicine,
         [versao](const IniSection& entry, TmedCollectionItem& med) { MapMedicine(entry, med, versao); });
  // No filter is given for writing, so each weapon in the model gets a section.
  s.List("Arma", prod.arma, WhileHas("nSerie"), MapWeapon);
  MapFuel(s.Open({"Combustivel", "comb"}), prod.comb);
  MapItemTaxes(s, item.Imposto);
}

}  // namespace

void MapItems(const IniSection& root, TNFe& nfe) {
  // Reading stops at the first number whose section has no product code, so a gap in the numbering
  // ends the items. The version is handed down because the keys of a medicine depend on it when
  // writing.
  root.List({"Produto", "det"}, nfe.Det, HoldsItem,
            [&nfe](const IniSection& s, TDetCollectionItem& item) { MapItem(s, item, nfe.infNFe.Versao()); });
}

}  // namespace orsel::ini
