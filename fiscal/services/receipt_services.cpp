/*
 * Asks for the result of a batch by its receipt number, in two ways that share the request and the
 * reading of the answer. The polling service repeats the query while the batch is in process, then
 * matches each protocol to an invoice by its key and copies, stores or lists it. The single query
 * only reports whether the batch is processed. The last answer stays in FNFeRetorno, which both
 * the polling result and the next Clear depend on.
 */
#include "fiscal/services/receipt_services.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>

#include "document/states.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/finally.h"
#include "foundation/text.h"
#include "platform/clock.h"

namespace orsel {
namespace {

constexpr int32_t kBatchProcessed = 104;
constexpr int32_t kBatchInProcess = 105;

}  // namespace

void TNFeReceiptQuery::Clear() {
  TNFeBatchService::Clear();
  Describe(TStatusVuroNFe::stNFeRetRecepcao, TLayOut::LayNfeRetRecepcao, "ped-rec", "pro-rec");
  FNFeRetorno = TRetConsReciDFe("NFe");
}

void TNFeReceiptQuery::DefinirURL() { LookUpBatchAddress(TLayOut::LayNfeRetAutorizacao, TLayOut::LayNfeRetRecepcao); }

void TNFeReceiptQuery::DefinirServicoEAction() {
  // Tested before the version, so this layout keeps its own service name whatever RequestVersion
  // says.
  if (FLayout == TLayOut::LayNfeRetRecepcao) {
    SetOperation("NfeRetRecepcao2");
  } else if (IsLayout400()) {
    DefaultOperation("NFeRetAutorizacao4", "nfeRetAutorizacaoLote");
  } else {
    SetOperation("NfeRetAutorizacao");
  }
}

void TNFeReceiptQuery::DefinirDadosMsg() {
  TConsReciDFe request(FVersaoServico, kNFeNamespaceAttribute, "NFe");
  request.tpAmb = FTpAmb;
  request.nRec = FRecibo;
  FDadosMsg = Generate(request);
}

void TNFeReceiptQuery::SetIntegratorParams(TVuroIntegrador& integrador) {
  SetIntegratorCommand(integrador, "NfeRetAutorizacaoLote12");
}

void TNFeReceiptQuery::ReadAnswer() {
  FNFeRetorno.Leitor.SetArquivo(ExtractAnswer(
      {"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"}));
  FNFeRetorno.LerXML();
  TakeVerdict(FNFeRetorno);
  // Has to follow TakeVerdict, since it checks the FcStat set there.
  RequireStatus();
}

std::string TNFeReceiptQuery::ResultLogText() const {
  const TRetConsReciDFe& answer = FNFeRetorno;
  return LogHead(answer.versao, answer.tpAmb, answer.verAplic) + LogLines({{"Recibo", answer.nRec}}) +
         LogVerdict(answer.cStat, answer.xMotivo) + LogLines({{"UF", UFCodeToSigla(answer.cUF)}});
}

// Polling

TNFeRetRecepcao::TNFeRetRecepcao(TVuroNFe& owner, TNotasFiscais& notasFiscais)
    : TNFeReceiptQuery(owner, "TNFeRetRecepcao", notasFiscais) {
  Clear();
}

void TNFeRetRecepcao::Clear() {
  // Runs before the base Clear, which replaces the answer whose protocols tell which invoices to
  // reset. On construction that answer is still empty and nothing is touched.
  for (NotaFiscal& invoice : FNotasFiscais) {
    const std::string key = invoice.NumID();
    for (const TProtDFeCollectionItem& protocol : NFeRetorno().ProtDFe) {
      if (DigitsOnly(protocol.chDFe) != key || IsSettled(invoice)) continue;
      TProcNFe& record = invoice.NFe.procNFe;
      // Copies a blank protocol over the old one, keeping only the environment.
      CopyProtocolFields(TProtDFeCollectionItem{.tpAmb = record.tpAmb}, "", record);
    }
  }
  TNFeReceiptQuery::Clear();
}

std::string TNFeRetRecepcao::Recibo() const { return std::string(Trim(FRecibo)); }

std::string TNFeRetRecepcao::FilePrefix() { return LettersAndDigitsOnly(FRecibo); }

bool TNFeRetRecepcao::Executar() {
  FVuroNFe.SetStatus(TStatusVuroNFe::stNFeRetRecepcao);
  // FinishService does not set the component back to idle here, so this must, also when a query
  // raises.
  TryFinally([this] { Poll(); }, [this] { FVuroNFe.SetStatus(TStatusVuroNFe::stIdle); });
  // The protocols are applied only for a processed batch; any other final status gives false.
  return NFeRetorno().cStat == kBatchProcessed && ApplyReceiptResult();
}

void TNFeRetRecepcao::Poll() {
  const TWebServicesConf& settings = FConfiguracoes.WebServices;
  Current<Clock>().Sleep(std::chrono::milliseconds(settings.AguardarConsultaRet));
  // The first query is not counted as a repetition: with Tentativas() at 3 there are at most four
  // queries, with three pauses between them. The qualified call avoids re-entering the Executar of
  // this class.
  for (int32_t repeated = 0; TNFeReceiptQuery::Executar() && repeated < settings.Tentativas(); ++repeated) {
    Current<Clock>().Sleep(std::chrono::milliseconds(settings.IntervaloTentativas()));
  }
}

// True means "ask again"; an answer that is neither that nor a processed batch is a failure.
bool TNFeRetRecepcao::TratarResposta() {
  ReadAnswer();
  // 104 gives false and ends the polling, 105 gives true and repeats it. Any other status gives
  // false, or raises when it came without a reason.
  return FcStat != kBatchProcessed && RequireReason(FcStat == kBatchInProcess);
}

// The component's status stays for the whole polling.
void TNFeRetRecepcao::FinishService() { RestoreTransportSettings(); }

std::string TNFeRetRecepcao::ResultLogText() const {
  return TNFeReceiptQuery::ResultLogText() + LogLines({{"cMsg", std::to_string(cMsg())}, {"xMsg", xMsg()}});
}

bool TNFeRetRecepcao::ApplyReceiptResult() {
  const TProtDFeCollection& protocols = NFeRetorno().ProtDFe;
  if (!protocols.empty()) {
    FMsg = FxMotivo = protocols[0].xMotivo;
    // From here cStat() may differ from the batch status: for a batch with 104 whose first
    // protocol has 100 it gives 100, while NFeRetorno().cStat stays 104.
    FcStat = protocols[0].cStat;
    ChaveNFe = protocols[0].chDFe;
    Protocolo = protocols[0].nProt;
  }

  std::exception_ptr firstFailure;
  Refusals refusals;
  for (const TProtDFeCollectionItem& protocol : protocols) {
    try {
      ApplyProtocol(protocol, refusals);
    } catch (const std::exception&) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }

  // Comes before the rethrow, so the refusals are reported even when a protocol failed.
  const bool anyConfirmed = ReportUnconfirmed(refusals);
  if (firstFailure) std::rethrow_exception(firstFailure);
  return anyConfirmed;
}

void TNFeRetRecepcao::ApplyProtocol(const TProtDFeCollectionItem& protocol, Refusals& refusals) const {
  NotaFiscal* invoice = FNotasFiscais.FindByKey(protocol.chDFe);
  // A protocol for a key that is not in the list is ignored.
  if (!invoice) return;
  // Returning here keeps the refusal from overwriting the protocol that settled the invoice.
  if (IsSettled(*invoice) && !TVuroNFe::CstatProcessado(protocol.cStat)) {
    refusals[invoice] = {protocol.cStat, protocol.xMotivo};
    return;
  }
  // Checked before copying, so an exception here leaves the protocol fields of the invoice as they
  // were.
  CheckDigest(*invoice, protocol.digVal);
  CopyProtocolFields(protocol, protocol.chDFe, invoice->NFe.procNFe);
  // A refusal is copied into the invoice too, but only a processed protocol is stored.
  if (TVuroNFe::CstatProcessado(protocol.cStat)) StoreProcessed(*invoice, protocol.XMLprotDFe);
}

// The single query

TNFeRecibo::TNFeRecibo(TVuroNFe& owner, TNotasFiscais& notasFiscais)
    : TNFeReceiptQuery(owner, "TNFeRecibo", notasFiscais) {
  Clear();
}

void TNFeRecibo::Clear() {
  TNFeReceiptQuery::Clear();
  // Must follow the base Clear, whose Describe sets the status of the polling service.
  FStatus = TStatusVuroNFe::stNFeRecibo;
}

bool TNFeRecibo::TratarResposta() {
  ReadAnswer();
  // A batch still in process gives false as well; the caller has to ask again.
  return FcStat == kBatchProcessed;
}

}  // namespace orsel
