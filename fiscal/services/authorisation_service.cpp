/*
 * Sends the loaded invoices as one batch and reads the answer either as a receipt to poll or as a
 * finished protocol. DefinirDadosMsg joins the signed invoices and may compress them;
 * TratarResposta then picks one of two readers. Both leave the status in FcStat and the receipt
 * number in FRecibo, on which AwaitsPolling and FilePrefix depend. A synchronous protocol goes on
 * to ApplyProtocol, which writes it into the matching invoice.
 */
#include "fiscal/services/authorisation_service.h"

#include <fmt/format.h>

#include "document/states.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/binary.h"
#include "foundation/compression.h"
#include "foundation/date_text.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

constexpr int32_t kBatchReceived = 103;
constexpr int32_t kBatchProcessed = 104;
constexpr size_t kKilobyte = 1024;
constexpr size_t kLargestBatch = 500 * kKilobyte;

// A synchronous answer has the content of a consultation's, under one of two other names.
std::string AsConsultationAnswer(std::string_view answer) {
  return ReplaceAllNoCase(answer, Contains(answer, "retEnviNFe") ? "retEnviNFe" : "retConsReciNFe", "retConsSitNFe");
}

}  // namespace

TNFeRecepcao::TNFeRecepcao(TVuroNFe& owner, TNotasFiscais& notasFiscais)
    : TNFeBatchService(owner, "TNFeRecepcao", notasFiscais) {
  Clear();
}

// PrepareService calls this at the start of a run, so no receipt of an earlier batch survives into
// it. The batch number and the two mode flags are the caller's input and stay.
void TNFeRecepcao::Clear() {
  TNFeBatchService::Clear();
  Describe(TStatusVuroNFe::stNFeRecepcao, TLayOut::LayNfeRecepcao, "env-lot", "rec");
  FRecibo.clear();
  FReceiptAnswer = {};
  FSynchronousAnswer = {};
}

std::string TNFeRecepcao::Lote() const { return std::string(Trim(FLote)); }

bool TNFeRecepcao::AwaitsPolling() const { return FcStat == kBatchReceived && !FRecibo.empty(); }

void TNFeRecepcao::DefinirURL() { LookUpBatchAddress(TLayOut::LayNfeAutorizacao, TLayOut::LayNfeRecepcao); }

void TNFeRecepcao::DefinirServicoEAction() {
  if (FLayout == TLayOut::LayNfeRecepcao) {
    SetOperation("NfeRecepcao2");
  } else if (IsLayout400()) {
    DefaultOperation("NFeAutorizacao4", "nfeAutorizacaoLote");
  } else {
    SetOperation("NfeAutorizacao");
  }
  // The suffix extends the action that the branches above have just set, so it must come after
  // them. The body element is assigned in both cases, which lets one object send a plain batch
  // after a zipped one.
  if (Zipado) FSoapAction += IsLayout400() ? "ZIP" : "LoteZip";
  FBodyElement = Zipado ? "nfeDadosMsgZip" : "nfeDadosMsg";
}

bool TNFeRecepcao::KnowsSynchronousMode() const {
  return FConfiguracoes.Geral.ModeloDF == TzdlModeloDF::moNFCe || RequestVersion() >= TzdlVersaoDF::ve310;
}

void TNFeRecepcao::DefinirDadosMsg() {
  std::string batch = fmt::format(R"(<enviNFe {} versao="{}"><idLote>{}</idLote>)", kNFeNamespaceAttribute,
                                  FVersaoServico, EscapeXml(FLote));
  if (KnowsSynchronousMode()) batch += Sincrono ? "<indSinc>1</indSinc>" : "<indSinc>0</indSinc>";
  for (NotaFiscal& invoice : FNotasFiscais) batch += InvoiceElement(invoice.XMLAssinado());
  batch += "</enviNFe>";

  // The limit applies to the text as it will be sent, after compression and Base64. For example,
  // 390,000 zipped bytes become 520,000 characters, which exceeds 512,000 and is reported as 507
  // Kbytes, because the division rounds down.
  FDadosMsg = Zipado ? EncodeBase64(GZipBytes(batch)) : std::move(batch);
  if (FDadosMsg.size() > kLargestBatch) {
    Abort(fmt::format("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: {} Kbytes",
                      FDadosMsg.size() / kKilobyte));
  }
}

void TNFeRecepcao::SetIntegratorParams(TVuroIntegrador& integrador) {
  TNFeBatchService::SetIntegratorParams(integrador);
  SetIntegratorInvoice(integrador);
  SetIntegratorMethod(integrador, "NfeAutorizacaoLote12");
}

bool TNFeRecepcao::TratarResposta() {
  std::string answer = ExtractAnswer({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult",
                                      "nfeResultMsg", "nfeRecepcaoLote2Result"});
  // Repeats the condition under which the request carried indSinc as 1. With an older version that
  // lacks the element, Sincrono has no effect here and the answer is read as a receipt.
  return RequireReason(Sincrono && KnowsSynchronousMode() ? ReadSynchronousResult(answer)
                                                          : ReadReceipt(std::move(answer)));
}

bool TNFeRecepcao::ReadReceipt(std::string answer) {
  FReceiptAnswer.Leitor.SetArquivo(std::move(answer));
  FReceiptAnswer.LerXml();
  TakeVerdict(FReceiptAnswer);
  RequireStatus();
  FRecibo = FReceiptAnswer.infRec.nRec;
  return FcStat == kBatchReceived;
}

bool TNFeRecepcao::ReadSynchronousResult(std::string_view answer) {
  FSynchronousAnswer.Leitor.SetArquivo(AsConsultationAnswer(answer));
  FSynchronousAnswer.LerXml();
  TakeVerdict(FSynchronousAnswer);
  RequireStatus();
  FRecibo = FSynchronousAnswer.nRec;

  const TProcNFe& protocol = FSynchronousAnswer.protNFe;
  // The answer has a status for the batch and another for the invoice, and the invoice's replaces
  // the first in FcStat. With 104 and 100, FcStat ends as 100, so the test for 104 below must look
  // at the answer itself. With 103 and no protocol FcStat is left alone, and AwaitsPolling can
  // still be true.
  if (protocol.cStat > 0) FcStat = protocol.cStat;
  if (!protocol.xMotivo.empty()) FMsg = FxMotivo = protocol.xMotivo;
  if (FSynchronousAnswer.cStat != kBatchProcessed || !TVuroNFe::CstatProcessado(protocol.cStat)) return AwaitsPolling();

  if (NotaFiscal* invoice = FNotasFiscais.FindByKey(protocol.chNFe)) ApplyProtocol(*invoice);
  return ReportUnconfirmed();
}

void TNFeRecepcao::ApplyProtocol(NotaFiscal& invoice) const {
  const TProcNFe& protocol = FSynchronousAnswer.protNFe;
  // Comes before the first write to the record, so that a failure raised here leaves the invoice's
  // stored protocol as it was.
  CheckDigest(invoice, protocol.digVal);

  TProcNFe& record = invoice.NFe.procNFe;
  CopyProtocolFields(protocol, protocol.chNFe, record);
  record.tpAmb = FTpAmb;
  record.verAplic = FverAplic;
  StoreProcessed(invoice, FSynchronousAnswer.XMLprotNFe);
}

std::string TNFeRecepcao::ResultLogText() const {
  const auto head = [](const auto& answer, const auto& verdict) {
    return LogHead(answer.versao, answer.tpAmb, answer.verAplic) + LogVerdict(verdict.cStat, verdict.xMotivo) +
           LogLines({{"UF", UFCodeToSigla(answer.cUF)}});
  };
  if (Sincrono) {
    const TRetConsSitNFe& answer = FSynchronousAnswer;
    return head(answer, answer.protNFe) +
           LogLines({{"dhRecbto", FormatDateTimeBrazil(answer.dhRecbto)}, {"chNFe", answer.chNfe}});
  }
  const TInfREC& receipt = FReceiptAnswer.infRec;
  return head(FReceiptAnswer, FReceiptAnswer) + LogLines({{"Recibo", receipt.nRec},
                                                          {"Recebimento", TimeOrEmpty(receipt.dhRecbto)},
                                                          {"Tempo Médio", std::to_string(receipt.tMed)}});
}

// Neither the host's batch number nor the authority's receipt may lead out of the folder.
std::string TNFeRecepcao::FilePrefix() {
  // Asked once for the request and again for the answer. Clear has emptied FRecibo by the first
  // call, so synchronous batch 15 is saved as 15-env-lot; its answer becomes 15-pro-lot, or the
  // receipt number followed by pro-rec when one came.
  const bool byReceipt = Sincrono && !FRecibo.empty();
  if (Sincrono) FArqResp = byReceipt ? "pro-rec" : "pro-lot";
  return LettersAndDigitsOnly(byReceipt ? FRecibo : FLote);
}

}  // namespace orsel
