// The exports that fill what comes before the items: identification, references, parties and places.
#include "api/argument_codes.h"
#include "api/boundary.h"
#include "foundation/text.h"

using namespace orsel;
using namespace orsel::api;

namespace {

// Layout 4.00 demands a payment in every invoice.
void AddOpeningPayment(TNFe& nfe) {
  TpagCollectionItem& payment = nfe.pag.New();
  // Reads what Identificador has just stored, which is why the payment is added after the
  // identification is filled.
  payment.indPag = nfe.Ide.indPag;
  payment.tPag = TzdlFormaPagamento::fpSemPagamento;
  // Cash is what lets TotalICMS fill in the amount later, if the host names no payment of its own.
  // Other models keep fpSemPagamento, which TotalICMS does not touch.
  if (nfe.Ide.modelo == kModelNFCe) nfe.pag[0].tPag = TzdlFormaPagamento::fpDinheiro;
}

// Shared by the parties and the delivery and pickup places. A null argument blanks its field
// instead of keeping the earlier value.
void SetStreet(Address& address, const char* xLgr, const char* nro, const char* xCpl, const char* xBairro) {
  address.xLgr = Text(xLgr);
  address.nro = Text(nro);
  address.xCpl = Text(xCpl);
  address.xBairro = Text(xBairro);
}

// Takes the municipality code as a number, because the hosts' signatures differ: Emitente receives
// text and converts it first, while Destinatario and the places already receive an integer.
void SetMunicipality(Address& address, int32_t cMun, const char* xMun, const char* UF) {
  address.cMun = cMun;
  address.xMun = Text(xMun);
  address.UF = Text(UF);
}

// `group` is a pointer to member that picks Entrega or Retirada. It is applied inside the
// callback, since the invoice it belongs to is known only there.
OrselBool SetPlace(Place TNFe::*group, const char* CNPJCPF, const char* xLgr, const char* nro, const char* xCpl,
                   const char* xBairro, int32_t cMun, const char* xMun, const char* UF) {
  return EditInvoice([&](TNFe& nfe) {
    Place& place = nfe.*group;
    place.CNPJCPF = Text(CNPJCPF);
    SetStreet(place, xLgr, nro, xCpl, xBairro);
    SetMunicipality(place, cMun, xMun, UF);
  });
}

}  // namespace

OrselBool ORSEL_CALL Identificador(int32_t cUF, int32_t cNF, int32_t indPag, int32_t mod, int32_t serie, int32_t nNF,
                                   int32_t tpNF, int32_t idDest, int32_t tpImp, int32_t tpEmis, int32_t, int32_t tpAmb,
                                   int32_t finNFe, int32_t indFinal, int32_t indPres, int32_t, const char* natOp,
                                   const char* dhEmi, const char* dhSaiEnt, const char* cMunFG, int32_t,
                                   const char* verProc, const char* dhCont, const char* xJust) {
  // Other exports depend on what is set here: indFinal decides whether ICMSUFDest stores anything,
  // and the model decides the opening payment and how ICMS treats liquefied gas. A code that its
  // conversion refuses ends the call with false and the last error.
  return EditInvoice([&](TNFe& nfe) {
    TIde& ide = nfe.Ide;
    ide.cNF = cNF;
    ide.cUF = cUF;
    ide.indPag = IndPagFromCode(indPag);
    ide.modelo = mod;
    ide.serie = serie;
    ide.nNF = nNF;
    ide.tpNF = TpNFFromCode(tpNF);
    ide.idDest = IdDestFromCode(idDest);
    ide.tpImp = TpImpFromCode(tpImp);
    ide.tpEmis = TpEmisFromCode(tpEmis);
    ide.tpAmb = TpAmbFromCode(tpAmb);
    ide.finNFe = FinNFeFromCode(finNFe);
    ide.indFinal = IndFinalFromCode(indFinal);
    ide.indPres = IndPresFromCode(indPres);
    ide.natOp = Text(natOp);
    ide.dEmi = Date(dhEmi);
    // One argument supplies both the exit date and the exit time, so both fields hold the same
    // full value.
    ide.dSaiEnt = ide.hSaiEnt = Date(dhSaiEnt);
    ide.cMunFG = Integer(cMunFG);
    ide.verProc = DefaultIfBlank(Text(verProc), "OrselNFe", false);
    // dhCont is converted only when there is a justification. A host outside contingency can thus
    // pass null or an unreadable date without failing the call, and both fields then keep what
    // they held.
    if (!Text(xJust).empty()) {
      ide.xJust = Text(xJust);
      ide.dhCont = Date(dhCont);
    }

    TGeralConfNFe& general = State().Component().Configuracoes.Geral;
    // Stored in the component's settings, not in the invoice; ICMS reads it from there. A model
    // other than kModelNFCe counts as moNFe.
    general.ModeloDF = mod == kModelNFCe ? TzdlModeloDF::moNFCe : TzdlModeloDF::moNFe;
    // Comes last because AddOpeningPayment reads ide.indPag and ide.modelo.
    if (general.VersaoDF == TzdlVersaoDF::ve400) AddOpeningPayment(nfe);
  });
}

OrselBool ORSEL_CALL Emitente(const char* CNPJCPF, const char* xNome, const char* xFant, const char* xLgr,
                              const char* nro, const char* xCpl, const char* xBairro, const char* cMun,
                              const char* xMun, const char* UF, const char* CEP, const char* cPais, const char* xPais,
                              const char* fone, const char* IE, const char* IEST, const char*, const char*,
                              const char* CRT) {
  return EditInvoice([&](TNFe& nfe) {
    TEmit& emit = nfe.Emit;
    emit.CNPJCPF = Text(CNPJCPF);
    emit.xNome = Text(xNome);
    emit.xFant = Text(xFant);
    SetStreet(emit.EnderEmit, xLgr, nro, xCpl, xBairro);
    // cMun, CEP and cPais are texts in this signature and must be numbers, or the call fails. As
    // an integer a CEP loses its leading zero: "01001000" is stored as 1001000.
    SetMunicipality(emit.EnderEmit, Integer(cMun), xMun, UF);
    emit.EnderEmit.CEP = Integer(CEP);
    emit.EnderEmit.cPais = Integer(cPais);
    emit.EnderEmit.xPais = Text(xPais);
    emit.EnderEmit.fone = Text(fone);
    emit.IE = Text(IE);
    emit.IEST = Text(IEST);
    // An empty code keeps the regime already in the invoice. ICMS chooses between CSOSN and CST by
    // this field, so the issuer has to be given before the taxes of the items.
    emit.CRT = CRTFromText(Text(CRT), emit.CRT);
  });
}

OrselBool ORSEL_CALL Destinatario(const char* CNPJCPF, const char* idEstrangeiro, const char* xNome, const char* xLgr,
                                  const char* nro, const char* xCpl, const char* xBairro, const char* xMun,
                                  const char* UF, const char* xPais, const char* fone, const char* indIEDest,
                                  const char* IE, const char* ISUF, const char* IM, const char* email, int32_t cMun,
                                  int32_t CEP, int32_t cPais) {
  return EditInvoice([&](TNFe& nfe) {
    TDest& dest = nfe.Dest;
    dest.CNPJCPF = Text(CNPJCPF);
    dest.idEstrangeiro = Text(idEstrangeiro);
    dest.xNome = Text(xNome);
    SetStreet(dest.EnderDest, xLgr, nro, xCpl, xBairro);
    // ICMSUFDest later compares this UF with the issuer's, so both parties must be filled before
    // it is called.
    SetMunicipality(dest.EnderDest, cMun, xMun, UF);
    dest.EnderDest.CEP = CEP;
    dest.EnderDest.cPais = cPais;
    dest.EnderDest.xPais = Text(xPais);
    dest.EnderDest.fone = Text(fone);
    // Unlike the CRT of Emitente, an unknown code does not fail the call.
    dest.indIEDest = IndIEDestFromText(Text(indIEDest));
    dest.IE = Text(IE);
    dest.ISUF = Text(ISUF);
    dest.IM = Text(IM);
    dest.Email = Text(email);
  });
}

OrselBool ORSEL_CALL LocalEntrega(const char* CNPJCPF, const char* xLgr, const char* nro, const char* xCpl,
                                  const char* xBairro, int32_t cMun, const char* xMun, const char* UF) {
  return SetPlace(&TNFe::Entrega, CNPJCPF, xLgr, nro, xCpl, xBairro, cMun, xMun, UF);
}

OrselBool ORSEL_CALL LocalRetirada(const char* CNPJCPF, const char* xLgr, const char* nro, const char* xCpl,
                                   const char* xBairro, int32_t cMun, const char* xMun, const char* UF) {
  return SetPlace(&TNFe::Retirada, CNPJCPF, xLgr, nro, xCpl, xBairro, cMun, xMun, UF);
}

OrselBool ORSEL_CALL DocumentoReferenciado(const char* tipo, const char* chave) {
  // A reference is added whatever the type. Its key is filled only when tipo is exactly "NFe",
  // capitals included; otherwise it stays empty.
  return EditInvoice([&](TNFe& nfe) { nfe.Ide.NFref.New().refNFe = Text(tipo) == "NFe" ? Text(chave) : ""; });
}

OrselBool ORSEL_CALL NFRefNFe(const char* refNFe) {
  return EditInvoice([&](TNFe& nfe) { nfe.Ide.NFref.New().refNFe = Text(refNFe); });
}

OrselBool ORSEL_CALL NFRefProd(const char* AAMM, const char* CNPJCPF, const char* IE, const char* mod, int32_t cUF,
                               int32_t serie, int32_t nNF) {
  return EditInvoice([&](TNFe& nfe) {
    // Positional, in the order of the structure: cUF leads here although the host passes it fifth.
    nfe.Ide.NFref.New().RefNFP = {cUF, Text(AAMM), Text(CNPJCPF), Text(IE), Text(mod), serie, nNF};
  });
}
