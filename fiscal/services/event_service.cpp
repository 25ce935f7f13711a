#include "fiscal/services/event_service.h"

#include <fmt/format.h>

#include "document/access_key.h"
#include "document/states.h"
#include "document/xml/namespaces.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/files.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using enum TzdlTpEvento;

constexpr int32_t kBatchProcessed = 128;

// The other types go to the national environment.
bool IsForIssuingState(TzdlTpEvento type) {
  return type == teCCe || type == teCancelamento || type == teCancSubst || type == tePedProrrog1 ||
         type == tePedProrrog2 || type == teCanPedProrrog1 || type == teCanPedProrrog2;
}

// The writer takes from the details what belongs to the type.
TInfEvento EventToSend(const TInfEvento& event, TzdlTipoAmbiente ambiente) {
  TInfEvento sent = event;
  sent.tpAmb = ambiente;
  sent.detEvento.SetxCondUso(event.detEvento.xCondUso());  // an empty text becomes the official one
  return sent;
}

bool SameInvoice(const TInfEvento& event, const TRetInfEvento& result) {
  return DigitsOnly(event.chNFe) == result.chNFe;
}

bool SameEvent(const TInfEvento& event, const TRetInfEvento& result) {
  return SameInvoice(event, result) && event.TipoEvento() == TpEventoToStr(result.tpEvento) &&
         event.nSeqEvento == result.nSeqEvento;
}

}  // namespace

TNFeEnvEvento::TNFeEnvEvento(TVuroNFe& owner, TEventoNFe& evento)
    : TNFeVerdictService(owner, "TNFeEnvEvento"), FEvento(evento) {
  Clear();
}

void TNFeEnvEvento::Clear() {
  TNFeVerdictService::Clear();
  Describe(TStatusVuroNFe::stNFeEvento, TLayOut::LayNFeEvento, "ped-eve", "eve");
  FSignedEvents.clear();
  FEventoRetorno = {};
}

void TNFeEnvEvento::DefinirURL() {
  const TInfEvento& first = FirstEvent();
  FTpAmb = first.tpAmb;
  std::string authority = FVuroNFe.ServingAuthority(UFSiglaFromCode(AccessKeyUFCode(first.chNFe)));
  TzdlModeloDF modelo = StrToModeloDF(AccessKeyModel(first.chNFe));
  if (first.tpEvento == teEPECNFe && FConfiguracoes.WebServices.UF() == "SP" &&
      FConfiguracoes.Geral.ModeloDF == TzdlModeloDF::moNFCe) {
    FLayout = TLayOut::LayNFCeEPEC;
  } else if (!IsForIssuingState(first.tpEvento)) {
    FLayout = TLayOut::LayNFeEventoAN;
    authority = "AN";
    modelo = TzdlModeloDF::moNFe;  // the national environment has no addresses for the NFC-e
  }
  LookUpAddress(modelo, authority, FTpAmb);
}

void TNFeEnvEvento::DefinirServicoEAction() {
  if (IsLayout400()) {
    DefaultOperation("NFeRecepcaoEvento4", "nfeRecepcaoEvento");
  } else {
    SetOperation("RecepcaoEvento");
  }
}

void TNFeEnvEvento::DefinirDadosMsg() {
  TEventoNFe batch;
  batch.idLote = idLote;
  batch.Versao = FVersaoServico;
  for (const auto& item : FEvento.Evento) batch.Evento.New().InfEvento = EventToSend(item.InfEvento, FTpAmb);

  TLeitor written;
  written.SetArquivo(Generate(batch));
  for (int n = 1; written.Enter(1, "evento", n); ++n) {
    FSignedEvents.push_back(SignData(written.Grupo(), "evento", "infEvento", "Falha ao assinar o Envio de Evento "));
  }
  const std::string_view head = written.Arquivo().substr(0, written.Arquivo().find("<evento "));
  FDadosMsg = fmt::format("{}{}</envEvento>", head, Join(FSignedEvents, ""));

  // The authority has the last word on validity: a complaint stays in Msg only until the answer replaces it.
  const std::string schema = FVuroNFe.GerarNomeArqSchema(FLayout, TextToVersion(FVersaoServico));
  FMsg = FVuroNFe.SSL.Validar(FDadosMsg, schema).MsgErro;

  for (int i = 0; i < batch.Evento.Count(); ++i) FEvento.Evento[i].InfEvento.id = batch.Evento[i].InfEvento.id;
}

void TNFeEnvEvento::SetIntegratorParams(TVuroIntegrador& integrador) {
  TNFeVerdictService::SetIntegratorParams(integrador);
  if (FirstEvent().tpEvento == teCancelamento) SetIntegratorInvoice(integrador);
  SetIntegratorMethod(integrador, "RecepcaoEvento");
}

bool TNFeEnvEvento::TratarResposta() {
  FEvento.idLote = idLote;
  FEventoRetorno.Leitor.SetArquivo(
      ExtractAnswer({"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"}));
  FEventoRetorno.LerXml();
  TakeVerdict(FEventoRetorno);
  RequireStatus();
  if (FcStat != kBatchProcessed) return RequireReason(false);

  // Every event has its result before any is saved, since saving may fail.
  const std::vector<TRetInfEvento*> results = MatchResults();
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    if (results[i]) ApplyResult(FEvento.Evento[i].RetInfEvento, FSignedEvents.at(i), *results[i]);
  }
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    if (results[i] && IsRegistered(results[i]->cStat)) SaveProof(FEvento.Evento[i], *results[i]);
  }
  return true;
}

// The result of each event, or null. A rejection may name no more than the key, so those that name their event in full
// are given out first.
std::vector<TRetInfEvento*> TNFeEnvEvento::MatchResults() {
  std::vector<TRetInfEvento*> unused;
  for (auto& item : FEventoRetorno.retEvento) unused.push_back(&item.RetInfEvento);

  std::vector<TRetInfEvento*> matched(FEvento.Evento.Count());
  for (const auto belongs : {SameEvent, SameInvoice}) {
    for (int i = 0; i < FEvento.Evento.Count(); ++i) {
      for (TRetInfEvento*& result : unused) {
        if (!matched[i] && result && belongs(FEvento.Evento[i].InfEvento, *result)) std::swap(matched[i], result);
      }
    }
  }
  return matched;
}

void TNFeEnvEvento::ApplyResult(TRetInfEvento& record, std::string_view signedEvent, TRetInfEvento& result) const {
  record.tpAmb = result.tpAmb;
  record.nProt = result.nProt;
  record.dhRegEvento = result.dhRegEvento;
  record.cStat = result.cStat;
  record.xMotivo = result.xMotivo;
  result.XML = IsRegistered(result.cStat) ? ProcessedEvent(signedEvent, result.XML) : "";
  record.XML = result.XML;
}

std::string TNFeEnvEvento::ProcessedEvent(std::string_view signedEvent, std::string_view result) const {
  TLeitor sent;
  sent.BorrowArquivo(signedEvent);
  return fmt::format(R"(<procEventoNFe versao="{0}" {1}><evento versao="{0}">{2})"
                     R"(<Signature xmlns="{7}">{3}{4}{5}</Signature></evento>)"
                     R"(<retEvento versao="{0}">{6}</retEvento></procEventoNFe>)",
                     FVuroNFe.LerVersaoDeParams(TLayOut::LayNFeEvento), kNFeNamespaceAttribute,
                     sent.rExtrai(1, "infEvento"), sent.rExtrai(1, "SignedInfo"), sent.rExtrai(1, "SignatureValue"),
                     sent.rExtrai(1, "KeyInfo"), result, kXmlDsigNamespace);
}

void TNFeEnvEvento::SaveProof(TInfEventoCollectionItem& event, TRetInfEvento& result) const {
  if (!FConfiguracoes.Arquivos.Salvar) return;
  const std::string folder = FConfiguracoes.Arquivos.GetPathEvento(FirstEvent().tpEvento, event.InfEvento.CNPJ);
  const std::string file = WithTrailingBackslash(folder) + DigitsOnly(event.InfEvento.id) + "-procEventoNFe.xml";
  if (FVuroNFe.Gravar(file, result.XML)) event.RetInfEvento.NomeArquivo = result.NomeArquivo = file;
}

void TNFeEnvEvento::SaveMessage(const std::string& fileName, std::string_view content) {
  FVuroNFe.Gravar(fileName, content, FConfiguracoes.Arquivos.GetPathEvento(FirstEvent().tpEvento, FirstEvent().CNPJ));
}

std::string TNFeEnvEvento::ResultLogText() const {
  const TRetEventoNFe& answer = FEventoRetorno;
  std::string text = LogHead(answer.versao, answer.tpAmb, answer.verAplic) + LogVerdict(answer.cStat, answer.xMotivo);
  if (!answer.retEvento.empty()) {
    text += LogLines({{"Recebimento", TimeOrEmpty(answer.retEvento[0].RetInfEvento.dhRegEvento)}});
  }
  return text;
}

}  // namespace orsel
