// The items, and each item's product with its sub-groups.
#include <fmt/format.h>

#include "document/code_validity.h"
#include "document/states.h"
#include "document/writer/fields.h"
#include "document/writer/groups.h"
#include "foundation/validador.h"

namespace orsel::writer {
namespace {

// WriteProd puts this text in xProd in place of the description of item 1 when an NFC-e is issued
// in the homologation environment. Its 65 characters fit the field's limit of 120.
constexpr std::string_view kHomologationProduct = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
// K01a and K01b in WriteMed share this text, so the exemption reason carries the same description
// as the code.
constexpr std::string_view kDescANVISA = "Código de Produto da ANVISA";
constexpr std::string_view kDescSerial = "Número de série";

// These four batch fields are used twice: WriteRastro takes them as they stand, and WriteMed takes
// them with WithID as K02 to K05 for layouts before 4.00. A change of name, size or description
// here therefore alters both groups.
constexpr Field kNLote{tcStr, "I81", "nLote", 1, 20, kRequired, "Número do Lote do medicamento"};
constexpr Field kQLote{tcDe3, "I82", "qLote", 0, 11, kRequired, "Quantidade de produto no Lote do medicamento"};
constexpr Field kDFab = Date("I83", "dFab", kRequired, "Data de fabricação");
constexpr Field kDVal = Date("I84", "dVal", kRequired, "Data de validade");

// Of the codes with six characters only "ISENTO" exists.
bool ValidAnvisaCode(std::string_view code) { return NativeLength(code) != 6 || code == kExempt; }

// Writes a bar code field and then reports on its content. The value goes out first, so a wrong
// code is still in the document next to its alert, and the caller's data is left as it was.
void WriteGtin(TGerador& out, const Field& field, std::string_view gtin) {
  out.wCampo(field, gtin);
  // An empty code and the constant kNoGtin both mean that there is no GTIN to verify, so neither
  // gets this alert. For other values the text of the alert comes straight from GtinErrorMessage.
  if (!gtin.empty() && gtin != kNoGtin) out.wAlerta(field, GtinErrorMessage(gtin));
}

// The element nDraw occurs in two groups under different ids, I29a in adi and I51 in detExport, so
// the caller passes the id. The field is optional: a blank value counts as valid, and only a
// filled one has to pass IsValidNDraw.
void WriteNDraw(TGerador& out, std::string_view id, std::string_view nDraw) {
  WriteChecked(out, {tcStr, id, "nDraw", 9, 11, kOptional, "Número do Drawback"}, nDraw,
               !AnyFilled(nDraw) || IsValidNDraw(nDraw));
}

// Each code is checked on its own, and the length of the list is compared with the limit of 8
// after the loop. A ninth code has therefore already been written by the time the count is looked
// at.
void WriteNVE(TGerador& out, const TNVECollection& codes) {
  constexpr Field kNVE{tcStr, "I05a", "NVE", 6, 6, kOptional, "Nomenclatura de Valor Aduaneiro e Estatística"};
  for (const TNVECollectionItem& code : codes) WriteChecked(out, kNVE, code.NVE, IsValidNVE(code.NVE));
  CheckOccurrences(out, codes.Count(), {"I05a", "NVE", 8, kDescItem});
}

// Writes CEST and the fields that came to depend on it in layout 4.00. Only the digits are kept,
// so "28.038.00" becomes "2803800" and meets the fixed length of 7.
void WriteCEST(const Context& context, const TProd& prod) {
  constexpr Field kCEST{tcStr, "I05c", "CEST", 7, 7, kRequired, "Código Identificador da Substitução Tributária"};
  TGerador& out = context.out;
  const std::string cest = DigitsOnly(prod.CEST);
  // Before 4.00 the field has the id I05w and is optional. The return also keeps indEscala,
  // CNPJFab and cBenef out of the older layouts.
  if (context.Before(4.00)) {
    out.wCampo(kCEST.WithID("I05w").Optional(), cest);
    return;
  }
  // kCEST is marked as required, yet an item without the code is legitimate. Skipping the block
  // avoids treating it as a missing field, and it drops indEscala and CNPJFab too, since they only
  // accompany a CEST.
  if (!cest.empty()) {
    out.wCampo(kCEST, cest);
    out.wCampo({tcStr, "I05d", "indEscala", 1, 1, kOptional, "Indicador de Escala de Produção"},
               IndEscalaToStr(prod.indEscala));
    out.wCampo({tcStr, "I05e", "CNPJFab", 14, 14, kOptional, "CNPJ do Fabricante da Mercadoria"}, prod.CNPJFab);
  }
  // The benefit code does not depend on CEST, so it stays outside the block above and is written
  // from 4.00 on even when CEST is empty.
  out.wCampo({tcStr, "I05f", "cBenef", 8, 10, kOptional, "Código de Benefício Fiscal na UF aplicado ao item"},
             prod.cBenef);
}

// WriteDI calls this inside an open DI group, so the limit of 100 additions applies to one
// declaration and not to the whole item.
void WriteAdi(TGerador& out, const TAdiCollection& additions) {
  for (const TAdiCollectionItem& adi : additions) {
    Group group(out, "adi", "I25");
    out.wCampo({tcInt, "I26", "nAdicao", 1, 3, kRequired, "Numero da Adição"}, adi.nAdicao);
    out.wCampo({tcInt, "I27", "nSeqAdic", 1, 3, kRequired, "Numero seqüencial do item dentro da adição"}, adi.nSeqAdi);
    out.wCampo({tcStr, "I28", "cFabricante", 1, 60, kRequired, "Fabricante"}, adi.cFabricante);
    out.wCampo(Amount("I29", "vDescDI", kOptional, "Valor do desconto do item da DI – adição"), adi.vDescDI);
    WriteNDraw(out, "I29a", adi.nDraw);
  }
  CheckOccurrences(out, additions.Count(), {"I25", "adi", 100, kDescItem});
}

// Holds the part of a declaration that exists from layout 3.00 on. It opens no group of its own:
// its fields I23a to I23e land directly in the DI group that WriteDI has open.
void WriteImportRoute(TGerador& out, const TDICollectionItem& di) {
  // The transport route decides whether vAFRMM is required. With tvMaritima the amount must be
  // there even if it is zero; with another route it is optional.
  const bool bySea = di.tpViaTransp == TzdlTipoViaTransp::tvMaritima;
  out.wCampo({tcStr, "I23a", "tpViaTransp", 2, 2, kRequired, "Via de Transporte Internacional"},
             TipoViaTranspToStr(di.tpViaTransp));
  out.wCampo(Amount("I23b", "vAFRMM", RequiredIf(bySea), "Valor da AFRMM"), di.vAFRMM);
  out.wCampo({tcStr, "I23c", "tpIntermedio", 1, 1, kRequired, "Forma de Importação"},
             TipoIntermedioToStr(di.tpIntermedio));
  out.wCampo({tcStr, "I23d", "CNPJ", 14, 14, kOptional, kDescCNPJ}, di.CNPJ);
  // An empty state is accepted because the field is optional. A filled one has to be an existing
  // abbreviation.
  WriteChecked(out, {tcStr, "I23e", "UFTerceiro", 2, 2, kOptional, kDescUF}, di.UFTerceiro,
               di.UFTerceiro.empty() || IsValidUFSigla(di.UFTerceiro));
}

void WriteDI(const Context& context, const TDICollection& declarations) {
  TGerador& out = context.out;
  for (const TDICollectionItem& di : declarations) {
    Group group(out, "DI", "I18");
    // The number is accepted if it passes either of the two checks, the one on the year or the one
    // with check digit, because numbers of both forms are in use. It is rejected only when both
    // fail.
    WriteChecked(out, {tcStr, "I19", "nDI", 1, 12, kRequired, "Numero do Documento de Importação DI/DSI/DA"}, di.nDi,
                 IsValidDIYear(di.nDi) || IsValidDIWithDV(di.nDi));
    out.wCampo(Date("I20", "dDI", kRequired, "Data de registro da DI/DSI/DA"), di.dDi);
    out.wCampo({tcStr, "I21", "xLocDesemb", 1, 60, kRequired, "Local de Desembaraço"}, di.xLocDesemb);
    WriteSigla(out, {tcStr, "I22", "UFDesemb", 2, 2, kRequired, "Sigla da UF onde ocorreu o Desembaraço Aduaneiro"},
               di.UFDesemb);
    out.wCampo(Date("I23", "dDesemb", kRequired, "Data do Desembaraço Aduaneiro"), di.dDesemb);
    // The call has to stay between dDesemb and cExportador, because its ids I23a to I23e lie
    // between I23 and I24 and the fields are written in the order of the calls.
    if (context.From(3.00)) WriteImportRoute(out, di);
    out.wCampo({tcStr, "I24", "cExportador", 1, 60, kRequired, "Código do exportador"}, di.cExportador);
    // The additions go inside this declaration, so the call must come before the end of the loop
    // body, where the scope of the DI group ends.
    WriteAdi(out, di.adi);
  }
  CheckOccurrences(out, declarations.Count(), {"I18", "DI", 100, kDescItem});
}

// Writes one detExport for each entry. The drawback number stands directly in it, while the data
// of an indirect export goes into the nested group exportInd.
void WriteDetExport(TGerador& out, const TdetExportCollection& details) {
  for (const TdetExportCollectionItem& detail : details) {
    Group group(out, "detExport", "I50");
    WriteNDraw(out, "I51", detail.nDraw);
    // With neither an export registration nor an access key there is no indirect export, so the
    // entry ends with nDraw alone. Either one of them is enough to open exportInd, and then nRE,
    // chNFe and qExport are all handled as required.
    if (detail.nRE.empty() && detail.chNFe.empty()) continue;

    // Declared after the outer group and in the same scope, so it is destroyed first and exportInd
    // ends inside detExport.
    Group indirect(out, "exportInd", "I52");
    WriteChecked(out, {tcStr, "I53", "nRE", 12, 12, kRequired, "Número do Registro de Exportação"}, detail.nRE,
                 IsValidNRE(detail.nRE));
    WriteAccessKey(out, "I54", "chNFe", kDescRefKey, detail.chNFe);
    out.wCampo({tcDe4, "I55", "qExport", 0, 15, kRequired, "Qtde Exportada"}, detail.qExport);
  }
  CheckOccurrences(out, details.Count(), {"I50", "detExport", 500, kDescItem});
}

// WriteProd calls this only from 4.00 on. In older layouts the same four batch values are written
// by WriteMed from the medicine's own data.
void WriteRastro(TGerador& out, const TRastroCollection& batches) {
  for (const TRastroCollectionItem& batch : batches) {
    Group group(out, "rastro", "I80");
    out.wCampo(kNLote, batch.nLote);
    out.wCampo(kQLote, batch.qLote);
    out.wCampo(kDFab, batch.dFab);
    out.wCampo(kDVal, batch.dVal);
    out.wCampo({tcStr, "I85", "cAgreg", 1, 20, kOptional, "Código de Agregação"}, batch.cAgreg);
  }
  CheckOccurrences(out, batches.Count(), {"I80", "rastro", 500, kDescItem});
}

// Writes the data of a new vehicle. Two element names and the last three fields depend on whether
// the layout is at least 2.00.
void WriteVeicProd(const Context& context, const TveicProd& veic) {
  // The chassis number alone tells whether the item is a vehicle. If it is blank, the whole group
  // is left out, whatever the other fields hold.
  if (!AnyFilled(veic.chassi)) return;
  TGerador& out = context.out;
  const bool from200 = context.From(2.00);
  Group group(out, "veicProd", "J01");
  out.wCampo({tcStr, "J02", "tpOp", 1, 1, kRequired, "Tipo da operação"}, TipoOperacaoToStr(veic.tpOP));
  out.wCampo({tcStr, "J03", "chassi", 17, 17, kRequired, "Número do chassi"}, veic.chassi);
  out.wCampo({tcStr, "J04", "cCor", 4, 4, kRequired, "Cor do Veículo"}, veic.cCor);
  out.wCampo({tcStr, "J05", "xCor", 1, 40, kRequired, "Descrição da Cor"}, veic.xCor);
  out.wCampo({tcStr, "J06", "pot", 1, 4, kRequired, "Potência Motor"}, veic.pot);
  // The id J07 stays the same, but the element is called CM3 before 2.00 and cilin from then on.
  // J13 below changes from CMKG to CMT in the same way.
  out.wCampo({tcStr, "J07", from200 ? "cilin" : "CM3", 4, 4, kRequired, "Cilindradas"}, veic.Cilin);
  out.wCampo({tcStr, "J08", "pesoL", 0, 9, kRequired, "Peso Líquido (em kg)"}, veic.pesoL);
  out.wCampo({tcStr, "J09", "pesoB", 0, 9, kRequired, "Peso Bruto (em kg)"}, veic.pesoB);
  out.wCampo({tcStr, "J10", "nSerie", 0, 9, kRequired, kDescSerial}, veic.nSerie);
  out.wCampo({tcStr, "J11", "tpComb", 2, 2, kRequired, "Tipo de combustível"}, veic.tpComb);
  out.wCampo({tcStr, "J12", "nMotor", 0, 21, kRequired, "Número de Motor"}, veic.nMotor);
  out.wCampo({tcStr, "J13", from200 ? "CMT" : "CMKG", 9, 9, kRequired, "Capacidade Máxima de Tração"}, veic.CMT);
  out.wCampo({tcStr, "J14", "dist", 0, 4, kRequired, "Distância entre os eixos"}, veic.dist);
  out.wCampo({tcInt, "J16", "anoMod", 0, 4, kRequired, "Ano do Modelo de Fabricação"}, veic.anoMod);
  out.wCampo({tcInt, "J17", "anoFab", 0, 4, kRequired, "Ano de Fabricação"}, veic.anoFab);
  out.wCampo({tcStr, "J18", "tpPint", 0, 1, kRequired, "Tipo de Pintura"}, veic.tpPint);
  out.wCampo({tcInt, "J19", "tpVeic", 0, 2, kRequired, "Tipo de Veículo"}, veic.tpVeic);
  out.wCampo({tcInt, "J20", "espVeic", 0, 1, kRequired, "Espécie de veículo"}, veic.espVeic);
  out.wCampo({tcStr, "J21", "VIN", 0, 1, kRequired, "Condição do VIN"}, veic.VIN);
  out.wCampo({tcStr, "J22", "condVeic", 0, 1, kRequired, "Condições do Veículo"}, CondicaoVeiculoToStr(veic.condVeic));
  out.wCampo({tcStr, "J23", "cMod", 0, 6, kRequired, "Modelo do Veículo"}, veic.cMod);
  // The fields J24 to J26 exist only from 2.00 on. Leaving early is harmless to the structure,
  // because the group's lifetime ends with the function on either path.
  if (!from200) return;
  out.wCampo({tcStr, "J24", "cCorDENATRAN", 0, 2, kRequired, "Código da Cor DENATRAN"}, veic.cCorDENATRAN);
  out.wCampo({tcInt, "J25", "lota", 1, 3, kRequired, "Indicador de lotação"}, veic.lota);
  out.wCampo({tcInt, "J26", "tpRest", 1, 1, kRequired, "Restrição"}, veic.tpRest);
}

void WriteMed(const Context& context, const TmedCollection& medicines) {
  TGerador& out = context.out;
  for (const TmedCollectionItem& med : medicines) {
    Group group(out, "med", "K01");
    // Layout 4.00 moved the batch data out of med into rastro, so here the group identifies the
    // medicine by its ANVISA code instead. The older layouts keep batch, quantity and dates in
    // med.
    if (context.From(4.00)) {
      WriteChecked(out, {tcStr, "K01a", "cProdANVISA", 6, 13, kRequired, kDescANVISA}, med.cProdANVISA,
                   ValidAnvisaCode(med.cProdANVISA), "Valor inválido.");
      out.wCampo({tcStr, "K01b", "xMotivoIsencao", 1, 255, kOptional, kDescANVISA}, med.xMotivoIsencao);
    } else {
      // WithID yields the shared batch field under the id it has in this group, K02 instead of
      // I81, with the other properties unchanged.
      out.wCampo(kNLote.WithID("K02"), med.nLote);
      out.wCampo(kQLote.WithID("K03"), med.qLote);
      out.wCampo(kDFab.WithID("K04"), med.dFab);
      out.wCampo(kDVal.WithID("K05"), med.dVal);
    }
    out.wCampo(Amount("K06", "vPMC", kRequired, "Preço Máximo ao Consumidor"), med.vPMC);
  }
  // The limit follows the layout: an item with two medicines exceeds it at 4.00, where one is
  // allowed, but not at 3.10, where 500 are.
  CheckOccurrences(out, medicines.Count(), {"K01", "med", context.From(4.00) ? 1 : 500, kDescItem});
}

void WriteArma(TGerador& out, const TarmaCollection& weapons) {
  for (const TarmaCollectionItem& arma : weapons) {
    Group group(out, "arma", "L01");
    out.wCampo({tcStr, "L02", "tpArma", 1, 1, kRequired, "Indicador do tipo de arma de fogo"},
               TipoArmaToStr(arma.tpArma));
    out.wCampo({tcStr, "L03", "nSerie", 1, 15, kRequired, kDescSerial}, arma.nSerie);
    out.wCampo({tcStr, "L04", "nCano", 1, 15, kRequired, "Numero de série do cano"}, arma.nCano);
    out.wCampo({tcStr, "L05", "descr", 1, 256, kRequired, "Descrição completa"}, arma.descr);
  }
  CheckOccurrences(out, weapons.Count(), {"L01", "arma", 500, kDescItem});
}

// Writes the commercial and the taxable quantity, unit and price, followed by the amounts that
// adjust the item's value. WriteProd has the group prod open and needs this block between CFOP and
// the import declarations.
void WriteQuantitiesAndPrices(const Context& context, const TProd& prod) {
  TGerador& out = context.out;
  // Unit prices have ten decimals from 2.00 on and four before. Both vUnCom and vUnTrib use this
  // type, so they keep the same precision; the quantities have four decimals in each layout.
  const TzdlTipoCampo price = context.From(2.00) ? tcDe10 : tcDe4;
  out.wCampo({tcStr, "I09", "uCom", 1, 6, kRequired, "Unidade Comercial"}, prod.uCom);
  out.wCampo({tcDe4, "I10", "qCom", 0, 15, kRequired, "Quantidade Comercial"}, prod.qCom);
  out.wCampo({price, "I10a", "vUnCom", 0, 21, kRequired, "Valor Unitário de Comercialização"}, prod.vUnCom);
  out.wCampo(Amount("I11", "vProd", kRequired, "Valor Total Bruto dos Produtos ou Serviços"), prod.vProd);
  WriteGtin(out, {tcStr, "I12", "cEANTrib", 0, 14, kRequired, "Código de Barra do Item Tributação"}, prod.cEANTrib);
  out.wCampo({tcStr, "I13", "uTrib", 1, 6, kRequired, "Unidade Tributável"}, prod.uTrib);
  out.wCampo({tcDe4, "I14", "qTrib", 0, 15, kRequired, "Quantidade Tributável"}, prod.qTrib);
  out.wCampo({price, "I14a", "vUnTrib", 0, 21, kRequired, "Valor unitário de Tributação"}, prod.vUnTrib);
  out.wCampo(Amount("I15", "vFrete", kOptional, "Valor Total do Frete"), prod.vFrete);
  out.wCampo(Amount("I16", "vSeg", kOptional, "Valor Total do Seguro"), prod.vSeg);
  out.wCampo(Amount("I17", "vDesc", kOptional, "Valor do desconto"), prod.vDesc);
  out.wCampo(Amount("I17a", "vOutro", kOptional, "Outras Despesas Acessórias"), prod.vOutro);
  // indTot was introduced with 2.00, so an older layout must not contain it.
  if (context.From(2.00)) {
    out.wCampo({tcStr, "I17b", "indTot", 1, 1, kRequired, "Indicador de soma no total da NFe"},
               IndicadorTotalToStr(prod.IndTot));
  }
}

}  // namespace

// Writes one det for each item, with the product first, then the taxes, the returned IPI and the
// free text. The collection is not const because WriteImposto may fill in a missing cEnq in the
// caller's item.
void WriteDet(const Context& context, TDetCollection& items) {
  TGerador& out = context.out;
  for (TDetCollectionItem& item : items) {
    // The item number is an attribute, so it is made part of the group's name: item 3 opens as det
    // nItem="3". The number is taken from the item itself and not from its position in the list.
    Group group(out, fmt::format(R"(det nItem="{}")", item.Prod.nItem), "H01");
    WriteProd(context, item.Prod);
    WriteImposto(context, item);
    WriteImpostoDevol(out, item);
    out.wCampo({tcStr, "V01", "infAdProd", 1, 500, kOptional, "Informações adicionais do Produto"}, item.infAdProd);
  }
  CheckOccurrences(out, items.Count(), {"H02", "nItem", 990, kDescItem});
}

// Writes the group prod by calling the helpers above in the order of the layout. A new field has
// to be inserted at its place in that sequence, not at the end.
void WriteProd(const Context& context, const TProd& prod) {
  TGerador& out = context.out;
  // All three conditions must hold. In a test NFC-e with two items, item 1 gets the fixed text and
  // item 2 keeps its own description.
  const bool announcesTest = prod.nItem == 1 && context.IsNFCe() && context.IsHomologation();
  Group group(out, "prod", "I01");
  out.wCampo({tcStr, "I02", "cProd", 1, 60, kRequired, "Código do produto ou serviço"}, prod.cProd);
  WriteGtin(out, {tcStr, "I03", "cEAN", 0, 14, kRequired, "Código de Barra do Item"}, prod.cEAN);
  out.wCampo({tcStr, "I04", "xProd", 1, 120, kRequired, "Descrição do Produto ou Serviço"},
             announcesTest ? kHomologationProduct : prod.xProd);
  // NCM became mandatory with 2.00; in older layouts it may be missing.
  out.wCampo({tcStr, "I05", "NCM", 2, 8, RequiredIf(context.From(2.00)), "Código NCM"}, prod.NCM);
  WriteNVE(out, prod.NVE);
  WriteCEST(context, prod);
  out.wCampo({tcStr, "I06", "EXTIPI", 2, 3, kOptional, "EX_TIPI"}, prod.EXTIPI);
  // CFOP is often kept with a dot. Taking the digits alone turns "5.102" into "5102", which fits
  // the fixed length of 4.
  out.wCampo({tcEsp, "I08", "CFOP", 4, 4, kRequired, "CFOP"}, DigitsOnly(prod.CFOP));
  WriteQuantitiesAndPrices(context, prod);
  WriteDI(context, prod.DI);
  WriteDetExport(out, prod.detExport);
  out.wCampo({tcStr, "I30", "xPed", 1, 15, kOptional, "Pedido"}, prod.xPed);
  out.wCampo({tcStr, "I31", "nItemPed", 6, 6, kOptional, "Item do Pedido de Compra da DI – adição"},
             DigitsOnly(prod.nItemPed));
  out.wCampo({tcStr, "I70", "nFCI", 36, 36, kOptional, "Número de Controle da FCI"}, prod.nFCI);
  if (context.From(4.00)) WriteRastro(out, prod.rastro);
  // No condition is needed for vehicles, medicines and weapons: WriteVeicProd tests the chassis
  // itself, and the loops of the other two write nothing for an empty list.
  WriteVeicProd(context, prod.veicProd);
  WriteMed(context, prod.med);
  WriteArma(out, prod.arma);
  WriteComb(context, prod.comb);
  // RECOPI is optional, so a blank number passes and only a filled one is checked.
  WriteChecked(out, {tcStr, "L109", "nRECOPI", 20, 20, kOptional, "Número do RECOPI"}, prod.nRECOPI,
               !AnyFilled(prod.nRECOPI) || IsValidNRECOPI(prod.nRECOPI));
}

}  // namespace orsel::writer
