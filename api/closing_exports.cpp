// The exports that fill what follows the items: totals, transport, billing, payments and notes.
#include "api/argument_codes.h"
#include "api/boundary.h"

using namespace orsel;
using namespace orsel::api;

namespace {

// A host that names no payment sold for cash.
void CompleteOpeningPayment(TNFe& nfe) {
  // The single payment looked for is the one Identificador adds under layout 4.00. A list with no
  // payment, or with more than one, is left alone.
  if (State().Component().Configuracoes.Geral.VersaoDF != TzdlVersaoDF::ve400 || nfe.pag.Count() != 1) return;
  TpagCollectionItem& payment = nfe.pag[0];
  // Cash still at zero takes the invoice total: with vNF at 150, vPag becomes 150. An opening
  // payment of fpSemPagamento stays at zero, and an amount the host has given is kept.
  if (payment.vPag == 0 && payment.tPag == TzdlFormaPagamento::fpDinheiro) payment.vPag = nfe.Total.ICMSTot.vNF;
}

}  // namespace

OrselBool ORSEL_CALL TotalICMS(double vBC, double vICMS, double vBCST, double vST, double vProd, double vFrete,
                               double vSeg, double vDesc, double vII, double vIPI, double vPIS, double vCOFINS,
                               double vOutro, double vNF, double vTotTrib, int32_t, int32_t, double vFCPUFDest,
                               double vICMSUFDest, double vICMSUFRemet) {
  // The totals are stored as the host computed them; nothing is summed from the items or compared
  // with them. The unnamed parameters keep their place in the exported signature and are ignored.
  return EditInvoice([&](TNFe& nfe) {
    TICMSTot& total = nfe.Total.ICMSTot;
    total.vBC = Money(vBC);
    total.vICMS = Money(vICMS);
    total.vBCST = Money(vBCST);
    total.vST = Money(vST);
    total.vProd = Money(vProd);
    total.vFrete = Money(vFrete);
    total.vSeg = Money(vSeg);
    total.vDesc = Money(vDesc);
    total.vII = Money(vII);
    total.vIPI = Money(vIPI);
    total.vPIS = Money(vPIS);
    total.vCOFINS = Money(vCOFINS);
    total.vOutro = Money(vOutro);
    total.vNF = Money(vNF);
    total.vTotTrib = Money(vTotTrib);
    total.vFCPUFDest = Money(vFCPUFDest);
    total.vICMSUFDest = Money(vICMSUFDest);
    total.vICMSUFRemet = Money(vICMSUFRemet);
    // Must follow the assignment of total.vNF, the amount it may copy into the payment.
    CompleteOpeningPayment(nfe);
  });
}

OrselBool ORSEL_CALL Transp(const char* CNPJCPF, const char* xNome, const char* IE, const char* xEnder,
                            const char* xMun, const char* UF, int32_t modFrete) {
  return EditInvoice([&](TNFe& nfe) {
    // Replaces the whole carrier, so nothing of an earlier call remains. The values are
    // positional: two texts swapped here would still compile and land in the wrong fields.
    nfe.Transp.Transporta = {Text(CNPJCPF), Text(xNome), Text(IE), Text(xEnder), Text(xMun), Text(UF)};
    // A freight code outside 0 to 2 does not fail the call; it is stored as mfSemFrete.
    nfe.Transp.modFrete = ModFreteFromCode(modFrete);
  });
}

OrselBool ORSEL_CALL RetTransp(double vServ, double vBCRet, double pICMSRet, double vICMSRet, int32_t cMunFG,
                               const char* CFOP) {
  return EditInvoice([&](TNFe& nfe) {
    // Follows the order of the structure's members, not of the parameters: CFOP comes before
    // cMunFG here.
    nfe.Transp.retTransp = {Money(vServ), Money(vBCRet), Money(pICMSRet), Money(vICMSRet), Text(CFOP), cMunFG};
  });
}

OrselBool ORSEL_CALL VeicTransp(const char* placa, const char* UF, const char* RNTC) {
  return EditInvoice([&](TNFe& nfe) { nfe.Transp.veicTransp = {Text(placa), Text(UF), Text(RNTC)}; });
}

OrselBool ORSEL_CALL Reboque(const char* placa, const char* UF, const char* RNTC) {
  // Adds a trailer at each call, whereas VeicTransp overwrites the one vehicle.
  return EditInvoice([&](TNFe& nfe) { nfe.Transp.Reboque.New() = {Text(placa), Text(UF), Text(RNTC)}; });
}

OrselBool ORSEL_CALL Volumes(int32_t qVol, const char* esp, const char* marca, const char* nVol, double pesoL,
                             double pesoB) {
  return EditInvoice([&](TNFe& nfe) {
    // The position a volume takes in this list is the number by which Lacre finds it.
    nfe.Transp.Vol.New() = {qVol, Text(esp), Text(marca), Text(nVol), Money(pesoL), Money(pesoB)};
  });
}

OrselBool ORSEL_CALL Lacre(const char* nLacre, int32_t volume) {
  // `volume` is an index from zero, not a quantity: 0 is the volume of the first Volumes call, 1
  // that of the second. The volume must therefore exist before its seals are given.
  return EditInvoice([&](TNFe& nfe) { nfe.Transp.Vol[volume].Lacres.New().nLacre = Text(nLacre); });
}

OrselBool ORSEL_CALL Fatura(const char* nFat, double vOrig, double vDesc, double vLiq) {
  return EditInvoice([&](TNFe& nfe) { nfe.Cobr.Fat = {Text(nFat), Money(vOrig), Money(vDesc), Money(vLiq)}; });
}

OrselBool ORSEL_CALL Duplicata(const char* nDup, const char* dVenc, double vDup) {
  // Each call adds an instalment, while Fatura replaces the one bill. The amounts are not compared
  // with the bill's vLiq.
  return EditInvoice([&](TNFe& nfe) {
    TDupCollectionItem& instalment = nfe.Cobr.Dup.New();
    instalment.nDup = Text(nDup);
    instalment.dVenc = Date(dVenc);
    instalment.vDup = Money(vDup);
  });
}

OrselBool ORSEL_CALL Pagamento(const char* tPag, int32_t, int32_t, int32_t, double vPag) {
  return EditInvoice([&](TNFe& nfe) {
    // Added only once it is whole: a refused code must not leave a cash payment behind.
    TpagCollectionItem payment;
    // A one-digit code is accepted, "1" being read as "01". A null pointer arrives as an empty
    // text, which raises here instead of choosing a default.
    payment.tPag = TPagFromText(Text(tPag));
    payment.vPag = Money(vPag);
    nfe.pag.New(payment);
  });
}

OrselBool ORSEL_CALL InfoAdc(const char* infAdFisco, const char* infCpl) {
  // Both notes are overwritten together, so passing null for one of them clears it.
  return EditInvoice([&](TNFe& nfe) {
    nfe.InfAdic.infAdFisco = Text(infAdFisco);
    nfe.InfAdic.infCpl = Text(infCpl);
  });
}

OrselBool ORSEL_CALL Exporta(const char* UFSaidaPais, const char* xLocExporta, const char* xLocDespacho) {
  return EditInvoice([&](TNFe& nfe) {
    nfe.exporta.UFSaidaPais = Text(UFSaidaPais);
    nfe.exporta.xLocExporta = Text(xLocExporta);
    nfe.exporta.xLocDespacho = Text(xLocDespacho);
  });
}
