// The rules on the document as a whole that hold only for the consumer's invoice, model 65.
#include <chrono>

#include "document/writer/nfe_writer.h"
#include "fiscal/rules/rule_groups.h"
#include "foundation/any_of.h"

namespace orsel::rules {
namespace {

// The comparison in CheckOperation is strict, so an online invoice that arrives exactly ten
// minutes after its issue still passes.
constexpr std::chrono::minutes kOnlineDelayLimit{10};
constexpr std::string_view kStateWithoutOffLine = "SP";
constexpr std::string_view kStateWithoutHomeDelivery = "XX";  // no real state forbids it

// Home delivery is judged from indPres alone. The answer widens what CheckOperation accepts and
// adds duties in CheckParties and CheckTransport, so a change here moves all three.
bool IsHomeDelivery(const TNFe& nfe) { return nfe.Ide.indPres == TzdlPresencaComprador::pcEntregaDomicilio; }

// No rule returns early, so one invoice can break several: a teSVCAN invoice received 11 minutes
// after dEmi meets both the 704 and the 783 condition.
void CheckOperation(Pass& pass) {
  using enum TzdlTipoEmissao;
  using enum TzdlTipoImpressao;
  const TNFe& nfe = pass.nfe;
  const TIde& ide = nfe.Ide;
  const std::string& state = nfe.Emit.EnderEmit.UF;
  // teOffLine is left out of the list because an invoice issued without a connection naturally
  // arrives later; adding it would reject ordinary contingency invoices.
  pass.RejectIf(
      pass.reception.time - ide.dEmi > kOnlineDelayLimit && IsOneOf(ide.tpEmis, teNormal, teSCAN, teSVCAN, teSVCRS),
      "704-Rejeição: NFC-e com Data-Hora de emissão atrasada");
  pass.RejectIf(!ide.dSaiEnt.IsEmpty(), "705-Rejeição: NFC-e com data de entrada/saída");
  pass.RejectIf(ide.tpNF == TzdlTipoNFe::tnEntrada, "706-Rejeição: NFC-e para operação de entrada");
  pass.RejectIf(ide.idDest != TzdlDestinoOperacao::doInterna,
                "707-NFC-e para operação interestadual ou com o exterior");
  pass.RejectIf(!IsOneOf(ide.tpImp, tiNFCe, tiMsgEletronica), "709-Rejeição: NFC-e com formato de DANFE inválido");
  pass.RejectIf(ide.tpEmis == teOffLine && state == kStateWithoutOffLine,
                "712-Rejeição: NF-e com contingência off-line");
  pass.RejectIf(ide.tpEmis == teSCAN, "782-Rejeição: NFC-e não é autorizada pelo SCAN");
  pass.RejectIf(IsOneOf(ide.tpEmis, teSVCAN, teSVCRS), "783-Rejeição: NFC-e não é autorizada pela SVC");
  pass.RejectIf(ide.finNFe != TzdlFinalidadeNFe::fnNormal, "715-Rejeição: Rejeição: NFC-e com finalidade inválida");
  pass.RejectIf(ide.indFinal == TzdlConsumidorFinal::cfNao,
                "716-Rejeição: NFC-e em operação não destinada a consumidor final");
  // Two values of indPres are accepted, in person and home delivery.
  pass.RejectIf(ide.indPres != TzdlPresencaComprador::pcPresencial && !IsHomeDelivery(nfe),
                "717-Rejeição: NFC-e em operação não presencial");
  pass.RejectIf(IsHomeDelivery(nfe) && state == kStateWithoutHomeDelivery,
                "785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF");
  pass.RejectIf(!ide.NFref.empty(), "708-Rejeição: NFC-e não pode referenciar documento fiscal");
}

void CheckParties(Pass& pass) {
  const TNFe& nfe = pass.nfe;
  const TDest& dest = nfe.Dest;
  pass.RejectIf(AnyFilled(nfe.Emit.IEST), "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário");
  // One street is enough, either that of the delivery place or that of the recipient; the rule
  // fires only when both are empty.
  pass.RejectIf(IsHomeDelivery(nfe) && !AnyFilled(nfe.Entrega.xLgr, dest.EnderDest.xLgr),
                "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário");
  // The indicator of an anonymous consumer is never sent.
  pass.RejectIf(HasRecipientGroup(nfe) && dest.indIEDest != TzdlindIEDest::inNaoContribuinte,
                "789-Rejeição: NFC-e para destinatário contribuinte de ICMS");
  pass.RejectIf(AnyFilled(dest.IE), "729-Rejeição: NFC-e com informação da IE do destinatário");
  pass.RejectIf(AnyFilled(dest.ISUF), "730-Rejeição: NFC-e com Inscrição Suframa");
}

void CheckTransport(Pass& pass) {
  const TTransp& transp = pass.nfe.Transp;
  const TTransporta& carrier = transp.Transporta;
  // Home delivery turns the carrier rules round: there the carrier must be identified, elsewhere
  // its data is rejected. modFrete is checked in the second branch only, so a home delivery may
  // state any freight mode.
  if (IsHomeDelivery(pass.nfe)) {
    // Both fields are required, hence two calls: a single AnyFilled over the pair would accept a
    // name without a document.
    pass.RejectIf(!AnyFilled(carrier.CNPJCPF) || !AnyFilled(carrier.xNome),
                  "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador");
  } else {
    pass.RejectIf(transp.modFrete != TzdlModalidadeFrete::mfSemFrete, "753-Rejeição: NFC-e com Frete");
    pass.RejectIf(AnyFilled(carrier.CNPJCPF, carrier.xNome, carrier.IE, carrier.xEnder, carrier.xMun, carrier.UF),
                  "754-Rejeição: NFC-e com dados do Transportador");
  }

  // From here on the rules hold for home delivery too, so its carrier may be identified but not
  // the vehicle, trailer, wagon or ferry.
  const TretTransp& withheld = transp.retTransp;
  // The amounts and cMunFG count as given when above zero, the CFOP when it has text, so a group
  // full of zeros passes.
  pass.RejectIf(AnyPositive(withheld.vServ, withheld.vBCRet, withheld.pICMSRet, withheld.vICMSRet, withheld.cMunFG) ||
                    AnyFilled(withheld.CFOP),
                "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte");
  pass.RejectIf(AnyFilled(transp.veicTransp.placa, transp.veicTransp.UF, transp.veicTransp.RNTC),
                "756-Rejeição: NFC-e com dados do veículo de Transporte");
  pass.RejectIf(!transp.Reboque.empty(), "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte");
  pass.RejectIf(AnyFilled(transp.vagao), "758-Rejeição: NFC-e com dados do Vagão de Transporte");
  pass.RejectIf(AnyFilled(transp.balsa), "759-Rejeição: NFC-e com dados da Balsa de Transporte");
}

// The groups checked here must be absent, except pag, which needs at least one entry whatever the
// layout. Whether the payments match the total is left to CheckPayments.
void CheckClosingGroups(Pass& pass) {
  const TNFe& nfe = pass.nfe;
  const TFat& fat = nfe.Cobr.Fat;
  pass.RejectIf(AnyFilled(fat.nFat) || AnyPositive(fat.vOrig, fat.vDesc, fat.vLiq) || !nfe.Cobr.Dup.empty(),
                "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)");
  pass.RejectIf(nfe.pag.empty(), "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento");
  pass.RejectIf(AnyFilled(nfe.compra.xNEmp, nfe.compra.xPed, nfe.compra.xCont),
                "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)");
  pass.RejectIf(AnyFilled(nfe.cana.safra, nfe.cana.ref) || !nfe.cana.fordia.empty() || !nfe.cana.deduc.empty(),
                "763-Rejeição: NFC-e com dados de aquisição de Cana");
}

}  // namespace

// The model is not tested here, so the caller must hand over model 65 only. The four groups read
// the invoice and use no result of each other.
void CheckNFCe(Pass& pass) {
  CheckOperation(pass);
  CheckParties(pass);
  CheckTransport(pass);
  CheckClosingGroups(pass);
}

}  // namespace orsel::rules
