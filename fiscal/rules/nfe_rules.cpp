// The rules on the document as a whole that hold only for model 55.
#include "document/code_validity.h"
#include "document/states.h"
#include "fiscal/rules/rule_groups.h"
#include "foundation/any_of.h"
#include "foundation/text.h"

namespace orsel::rules {
namespace {

using enum TzdlDestinoOperacao;
using enum TzdlFinalidadeNFe;
using enum TzdlPresencaComprador;

// The single reference must name the same issuer and the same state as this invoice, whether it is
// given as RefNF or as RefNFP.
void CheckComplementedInvoice(Pass& pass) {
  const TNFrefCollection& references = pass.nfe.Ide.NFref;
  pass.RejectIf(references.empty(), "254-Rejeição: NF-e complementar não possui NF referenciada");
  pass.RejectIf(references.Count() > 1, "255-Rejeição: NF-e complementar possui mais de uma NF referenciada");
  // The comparisons below read references[0], which needs an entry, and they make sense for a
  // single one only. Other counts have already been rejected above.
  if (references.Count() != 1) return;

  const TEmit& emit = pass.nfe.Emit;
  const TRefNF& paper = references[0].RefNF;
  const TRefNFP& rural = references[0].RefNFP;
  // Both reference forms are read from the one entry, and the form not in use is blank. An empty
  // document therefore has to pass, or a valid reference would fail on its blank half.
  const auto otherIssuer = [&](const std::string& document) { return !document.empty() && document != emit.CNPJCPF; };
  // A positive nNF shows that the form is in use. Without that test the cUF of the blank form
  // would differ from the issuer's code and reject a correct reference. The lambda is generic
  // because the two forms are different types.
  const auto otherState = [&](const auto& ref) { return ref.nNF > 0 && ref.cUF != UFSiglaToCode(emit.EnderEmit.UF); };
  pass.RejectIf(otherIssuer(paper.CNPJ) || otherIssuer(rural.CNPJCPF),
                "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada");
  pass.RejectIf(otherState(paper) || otherState(rural),
                "678-Rejeição: NF referenciada com UF diferente da NF-e complementar");
}

void CheckOperation(Pass& pass) {
  const TIde& ide = pass.nfe.Ide;
  if (!ide.dSaiEnt.IsEmpty()) {
    // Exactly 30 days passes: with reception on 31 March at 10:00, a date up to 30 April at 10:00
    // is accepted and one minute later is rejected. The next rule applies the same window to the
    // past.
    pass.RejectIf(ide.dSaiEnt - pass.reception.time > kDateWindow,
                  "504-Rejeição: Data de Entrada/Saída posterior ao permitido");
    pass.RejectIf(pass.reception.time - ide.dSaiEnt > kDateWindow,
                  "505-Rejeição: Data de Entrada/Saída anterior ao permitido");
    pass.RejectIf(ide.dSaiEnt < ide.dEmi, "506-Rejeição: Data de Saída menor que a Data de Emissão");
  }
  pass.RejectIf(IsOneOf(ide.tpImp, TzdlTipoImpressao::tiNFCe, TzdlTipoImpressao::tiMsgEletronica),
                "710-Rejeição: NF-e com formato de DANFE inválido");
  pass.RejectIf(ide.tpEmis == TzdlTipoEmissao::teOffLine, "711-Rejeição: NF-e com contingência off-line");
  if (ide.finNFe == fnComplementar) CheckComplementedInvoice(pass);
  // A return needs at least one reference but, unlike a complement, may have several.
  pass.RejectIf(ide.finNFe == fnDevolucao && ide.NFref.empty(),
                "321-Rejeição: NF-e devolução não possui NF referenciada");
  pass.RejectIf(ide.indPres == pcEntregaDomicilio,
                "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio");
}

void CheckRecipient(Pass& pass) {
  const TIde& ide = pass.nfe.Ide;
  const TDest& dest = pass.nfe.Dest;
  // Punctuation is dropped before counting, so a CPF has 11 digits with or without its dots. One
  // to eleven digits are put to IsValidCPF; an empty document or a longer one is not judged by
  // that rule.
  const size_t digits = DigitsOnly(dest.CNPJCPF).size();
  const bool abroad = dest.EnderDest.UF == kSiglaAbroad;
  pass.RejectIf(digits > 0 && digits <= kCpfDigits && !IsValidCPF(dest.CNPJCPF),
                "237-Rejeição: CPF do destinatário inválido");
  pass.RejectIf(ide.idDest == doInterestadual && !AnyFilled(dest.CNPJCPF),
                "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF");
  pass.RejectIf(ide.idDest == doInterna && AnyFilled(dest.idEstrangeiro) &&
                    ide.indFinal != TzdlConsumidorFinal::cfConsumidorFinal,
                "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final");
  pass.RejectIf(!AnyFilled(dest.xNome), "724-Rejeição: NF-e sem o nome do destinatário");
  pass.RejectIf(!AnyFilled(dest.EnderDest.xLgr), "726-Rejeição: NF-e sem a informação de endereço do destinatário");
  // Here abroad comes from the UF of the address, not from idDest; the next two rules tie the two
  // together.
  pass.RejectIf(abroad && dest.EnderDest.cMun != kForeignMunicipalityCode,
                "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior");
  pass.RejectIf(ide.idDest == doExterior && !abroad, "727-Rejeição: Operação com Exterior e UF diferente de EX");
  pass.RejectIf(ide.idDest == doInterestadual && abroad, "771-Rejeição: Operação Interestadual e UF de destino com EX");
  // An internal sale to an address in another state is accepted only in person: with an issuer in
  // SP and a recipient in RJ, pcPresencial passes and other values fail.
  pass.RejectIf(
      ide.idDest == doInterna && dest.EnderDest.UF != pass.nfe.Emit.EnderEmit.UF && ide.indPres != pcPresencial,
      "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial");
  pass.RejectIf(ide.idDest == doExterior && dest.indIEDest != TzdlindIEDest::inNaoContribuinte,
                "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS");
}

void CheckBilling(Pass& pass) {
  const TCobr& cobr = pass.nfe.Cobr;
  const TFat& fat = cobr.Fat;
  // The net amount is the yardstick for vLiq and, further down, for the sum of the instalments.
  // When all three amounts are zero, the two rules below pass.
  const Currency net = fat.vOrig - fat.vDesc;
  pass.RejectIf(fat.vOrig < fat.vDesc, "895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura");
  pass.RejectIf(fat.vLiq != net,
                "896-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto");
  if (cobr.Dup.empty()) return;

  // The time of day is cut off so that an instalment due on the day of issue is accepted even when
  // the invoice was issued in the afternoon.
  const DateTime issueDay = pass.nfe.Ide.dEmi.Date();
  // Because this starts at the issue day, a first instalment due earlier meets both the 894 and
  // the 867 condition. Later ones are compared with their predecessor, and equal dates pass.
  DateTime previousDue = issueDay;
  Currency sum;
  for (const TDupCollectionItem& instalment : cobr.Dup) {
    pass.RejectIf(instalment.nDup.empty(), "857-Rejeição: Número da parcela inválido ou não informado");
    pass.RejectIf(instalment.dVenc < issueDay,
                  "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão");
    pass.RejectIf(instalment.dVenc < previousDue,
                  "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da "
                  "parcela anterior");
    previousDue = instalment.dVenc;
    // With vOrig 100.00, vDesc 10.00 and vLiq 90.00, instalments of 45.00 and 45.00 pass, while
    // 45.00 and 40.00 give 85.00 and are rejected.
    sum += instalment.vDup;
  }
  // A sum that is too high passes.
  pass.RejectIf((fat.vLiq > 0 && fat.vLiq > sum) || sum < net,
                "872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura");
}

}  // namespace

void CheckNFe(Pass& pass) {
  const TNFe& nfe = pass.nfe;
  CheckOperation(pass);
  CheckRecipient(pass);
  // Before layout 4 this model must not carry payments, and the return skips the rules below,
  // billing included.
  if (!pass.FromLayout4()) {
    pass.RejectIf(!nfe.pag.empty(), "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento");
    return;
  }

  const TveicTransp& vehicle = nfe.Transp.veicTransp;
  pass.RejectIf(nfe.pag.empty(), "769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento");
  pass.RejectIf(nfe.Ide.indPres == pcPresencialForaEstabelecimento && nfe.Ide.NFref.empty(),
                "864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
                "referenciada");
  pass.RejectIf(nfe.Ide.idDest == doInterestadual &&
                    (AnyFilled(vehicle.placa, vehicle.UF, vehicle.RNTC) || !nfe.Transp.Reboque.empty()),
                "868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados");
  // Returns and adjustments are not put to the billing rules.
  if (IsOneOf(nfe.Ide.finNFe, fnNormal, fnComplementar)) CheckBilling(pass);
}

}  // namespace orsel::rules
