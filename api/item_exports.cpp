// The exports that add an item and give it its taxes.
#include <cmath>

#include "api/argument_codes.h"
#include "api/boundary.h"
#include "document/code_validity.h"
#include "foundation/format_settings.h"
#include "foundation/text.h"
#include "platform/message_box.h"

using namespace orsel;
using namespace orsel::api;

namespace {

// Kept as given. What is no number would be signed as a price of zero.
double UnitPrice(double argument) {
  // Refuses NaN and both infinities. The exception reaches the host as false and a last error
  // through EditInvoice.
  if (!std::isfinite(argument)) throw EConvertError("Invalid floating point operation");
  return argument;
}

// Zero for anything but a number with the user's decimal separator.
Currency LocalNumberOrZero(std::string_view text) {
  // With a decimal comma, "1,5" goes on to be parsed, while "1.5" gives zero because of its point.
  // A thousands separator has the same effect: "1.234,5" gives zero.
  const char foreignSeparator = UserFormats().DecimalSeparator == ',' ? '.' : ',';
  return text.find(foreignSeparator) == text.npos ? Currency::TryParse(text).value_or(0) : 0;
}

// Hosts rely on false, with no last error, for any number below the count of items.
template <class Edit>
OrselBool EditItem(int32_t nItem, Edit edit) {
  // The callback returns a bool, which EditInvoice passes on unchanged. A plain false therefore
  // leaves the last error as it was, unlike an exception.
  return EditInvoice([&](TNFe& nfe) {
    // With three items numbered 1 to 3, calls for 1 and 2 return false at once and 3 is searched.
    // Taxes must thus be given right after their own Produto, before the next item raises the
    // count.
    if (nItem < nfe.Det.Count()) return false;
    for (TDetCollectionItem& item : nfe.Det) {
      // When two items carry the same number, the first one is edited.
      if (item.Prod.nItem != nItem) continue;
      edit(item);
      return true;
    }
    return false;
  });
}

void SetIcmsSituation(TDetCollectionItem& item, std::string_view code) {
  TICMS& icms = item.Imposto.ICMS;
  // Relies on the CRT that Emitente stored. With crtSimplesNacional the host's text is read as a
  // CSOSN, otherwise as a CST.
  if (State().CurrentInvoice().NFe.Emit.CRT == TzdlCRT::crtSimplesNacional) {
    icms.CSOSN = CSOSNFromText(code, icms.CSOSN);
  } else if (item.Prod.comb.cProdANP != kLiquefiedGas) {
    icms.CST = CSTICMSFromText(code, icms.CST);
  } else if (State().Component().Configuracoes.Geral.ModeloDF == TzdlModeloDF::moNFCe) {
    icms.CST = TzdlCSTIcms::cst60;
    // Uses the product value from Produto as the retained base. ICMS does not assign vBCSTRet
    // afterwards, so this value stands.
    icms.vBCSTRet = item.Prod.vProd;
  } else {
    icms.CST = TzdlCSTIcms::cstRep60;
  }
}

// True when the buyer is a final consumer in a state other than the issuer's. "EX" is excluded,
// since a destination abroad also differs from the issuer's UF. The texts are compared exactly, so
// case matters.
bool IsInterstateSaleToConsumer(const TNFe& nfe) {
  const std::string& destination = nfe.Dest.EnderDest.UF;
  return destination != nfe.Emit.EnderEmit.UF && destination != "EX" &&
         nfe.Ide.indFinal == TzdlConsumidorFinal::cfConsumidorFinal;
}

}  // namespace

OrselBool ORSEL_CALL Produto(const char* cProd, const char* cEAN, const char* xProd, const char* NCM, int32_t,
                             const char* EXTIPI, const char* uCom, const char* cEANTrib, const char* uTrib, int32_t,
                             int32_t, int32_t, int32_t, int32_t, int32_t, int32_t CFOP, int32_t indTot, int32_t nItem,
                             double qCom, double vUnCom, double vProd, double qTrib, double vUnTrib, double vFrete,
                             double vSeg, double vDesc, double vOutro, const char* cProdANP, const char* UFCons,
                             const char* CODIF, const char* qTemp, const char* CEST, const char* descANP) {
  return EditInvoice([&](TNFe& nfe) {
    TProd& prod = nfe.Det.New().Prod;
    prod.cProd = Text(cProd);
    prod.cEAN = Text(cEAN);
    prod.xProd = Text(xProd);
    prod.NCM = Text(NCM);
    prod.EXTIPI = Text(EXTIPI);
    prod.uCom = Text(uCom);
    prod.cEANTrib = Text(cEANTrib);
    prod.uTrib = Text(uTrib);
    // The model keeps the CFOP as text: 5102 becomes "5102".
    prod.CFOP = std::to_string(CFOP);
    prod.IndTot = IndTotFromCode(indTot);
    // EditItem finds the item by this number and refuses those below the count, so numbering the
    // items 1, 2, 3 in the order of the calls keeps the newest one reachable.
    prod.nItem = nItem;
    prod.qCom = Money(qCom);
    // Unit prices stay doubles, so they need the check for a finite number; the amounts around
    // them go through Money.
    prod.vUnCom = UnitPrice(vUnCom);
    prod.vProd = Money(vProd);
    prod.qTrib = Money(qTrib);
    prod.vUnTrib = UnitPrice(vUnTrib);
    prod.vFrete = Money(vFrete);
    prod.vSeg = Money(vSeg);
    prod.vDesc = Money(vDesc);
    prod.vOutro = Money(vOutro);
    prod.CEST = Text(CEST);

    // An item without a fuel code is complete here. Going on would have Integer convert a blank
    // text; Trim makes one of spaces count as blank too.
    if (Trim(Text(cProdANP)).empty()) return;
    prod.comb.cProdANP = Integer(cProdANP);
    prod.comb.UFcons = Text(UFCons);
    prod.comb.CODIF = Text(CODIF);
    // A text that is no local number becomes zero instead of failing the call, whereas a bad
    // cProdANP raises.
    prod.comb.qTemp = LocalNumberOrZero(Text(qTemp));
    prod.comb.descANP = Text(descANP);
    // The signature has no argument for these two, so each item with a fuel code gets the same
    // fixed values.
    prod.comb.pGLP = 100;
    prod.comb.vPart = 10;
  });
}

OrselBool ORSEL_CALL ICMS(const char* orig, const char* CST, int32_t, int32_t nItem, int32_t modBC, int32_t,
                          int32_t motDesICMS, double pRedBC, double vBC, double pICMS, double vICMS, double pMVAST,
                          double pRedBCST, double vBCST, double pICMSST, double vICMSST, int32_t, int32_t, int32_t,
                          int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, double pCredSN,
                          double vCredICMSSN, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                          double vTotTrib) {
  return EditItem(nItem, [&](TDetCollectionItem& item) {
    TICMS& icms = item.Imposto.ICMS;
    // An empty origin keeps the value already in the item, as an empty CST or CSOSN does in
    // SetIcmsSituation.
    icms.orig = OrigFromText(Text(orig), icms.orig);
    SetIcmsSituation(item, Text(CST));
    // A modBC of 4 leaves icms.modBC as it was and reaches only modBCST on the next line.
    icms.modBC = ModBCFromCode(modBC, icms.modBC);
    icms.modBCST = ModBCSTFromCode(modBC);
    // Zero or less means that no reason was given. The field then keeps its value and no lookup
    // can refuse the number.
    if (motDesICMS > 0) icms.motDesICMS = MotDesICMSFromCode(motDesICMS);
    icms.pRedBC = Money(pRedBC);
    icms.vBC = Money(vBC);
    icms.pICMS = Money(pICMS);
    icms.vICMS = Money(vICMS);
    icms.pMVAST = Money(pMVAST);
    icms.pRedBCST = Money(pRedBCST);
    icms.vBCST = Money(vBCST);
    icms.pICMSST = Money(pICMSST);
    icms.vICMSST = Money(vICMSST);
    icms.pCredSN = Money(pCredSN);
    icms.vCredICMSSN = Money(vCredICMSSN);
    item.Imposto.vTotTrib = Money(vTotTrib);
  });
}

OrselBool ORSEL_CALL ICMSUFDest(double vBCUFDest, double pFCPUFDest, double pICMSUFDest, double pICMSInter,
                                double pICMSInterPart, double vFCPUFDest, double vICMSUFDest, double vICMSUFRemet) {
  // Uses Attempt directly because its failure style differs: the message is shown in a box and the
  // last error is not set, so a host that reads the last error after false finds an older one.
  return Attempt(
      [&] {
        TNFe& nfe = State().CurrentInvoice().NFe;
        // There is no item number in this signature. The share goes to the item added last, so the
        // call belongs between its Produto and the next.
        TICMSUFDest& share = nfe.Det.Last().Imposto.ICMSUFDest;
        // Depends on Identificador, Emitente and Destinatario having been called. When the sale
        // does not qualify, the group stays as it was.
        if (IsInterstateSaleToConsumer(nfe)) {
          share = {.vBCUFDest = Money(vBCUFDest),
                   .pFCPUFDest = Money(pFCPUFDest),
                   .pICMSUFDest = Money(pICMSUFDest),
                   .pICMSInter = Money(pICMSInter),
                   .pICMSInterPart = Money(pICMSInterPart),
                   .vFCPUFDest = Money(vFCPUFDest),
                   .vICMSUFDest = Money(vICMSUFDest),
                   .vICMSUFRemet = Money(vICMSUFRemet)};
        }
        // A sale that needs no share is still a success, so hosts may call this for every item.
        return true;
      },
      [](const std::string& message) {
        Current<MessageBoxService>().Show(message);
        return false;
      });
}

OrselBool ORSEL_CALL PIS(int32_t nItem, const char* CST, double vBC, double pPIS, double vPIS, double qBCProd,
                         double vAliqProd) {
  return EditItem(nItem, [&](TDetCollectionItem& item) {
    // Replaces the whole group, so a repeated call leaves nothing of the earlier one. An unknown
    // CST does not fail the call here, unlike the CST of ICMS.
    item.Imposto.PIS = {.CST = CSTPISFromText(Text(CST)),
                        .vBC = Money(vBC),
                        .pPIS = Money(pPIS),
                        .vPIS = Money(vPIS),
                        .qBCProd = Money(qBCProd),
                        .vAliqProd = Money(vAliqProd)};
  });
}

OrselBool ORSEL_CALL PISST(int32_t nItem, double vBC, double pPIS, double vPIS, double qBCProd, double vAliqProd) {
  return EditItem(nItem, [&](TDetCollectionItem& item) {
    // The substitution group has no CST, and its fields are declared in another order than those
    // of PIS; designated initializers must follow that order.
    item.Imposto.PISST = {.vBc = Money(vBC),
                          .pPis = Money(pPIS),
                          .qBCProd = Money(qBCProd),
                          .vAliqProd = Money(vAliqProd),
                          .vPIS = Money(vPIS)};
  });
}

OrselBool ORSEL_CALL COFINS(int32_t nItem, const char* CST, double vBC, double pCOFINS, double vCOFINS, double qBCProd,
                            double vAliqProd, double vBCProd) {
  return EditItem(nItem, [&](TDetCollectionItem& item) {
    // qBCProd and vBCProd are separate arguments with neighbouring names. qBCProd stands last here
    // because of the structure's order, although the host passes it before vAliqProd.
    item.Imposto.COFINS = {.CST = CSTCOFINSFromText(Text(CST)),
                           .vBC = Money(vBC),
                           .pCOFINS = Money(pCOFINS),
                           .vCOFINS = Money(vCOFINS),
                           .vBCProd = Money(vBCProd),
                           .vAliqProd = Money(vAliqProd),
                           .qBCProd = Money(qBCProd)};
  });
}

OrselBool ORSEL_CALL COFINSST(int32_t nItem, double vBC, double pCOFINS, double vCOFINS, double qBCProd,
                              double vAliqProd) {
  // Bound by the same rule on item numbers as the other taxes: for an item that is no longer the
  // newest it returns false.
  return EditItem(nItem, [&](TDetCollectionItem& item) {
    item.Imposto.COFINSST = {.vBC = Money(vBC),
                             .pCOFINS = Money(pCOFINS),
                             .qBCProd = Money(qBCProd),
                             .vAliqProd = Money(vAliqProd),
                             .vCOFINS = Money(vCOFINS)};
  });
}
