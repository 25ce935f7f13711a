/*
 * Asks for the situation of one invoice by its access key and carries the answer over to the
 * loaded invoice with that key. The key must be set before the run, because the address, the
 * message and the file names derive from it. TratarResposta first reduces the answer to one
 * protocol in ChooseProtocol, then UpdateInvoice writes it into the invoice, and ComposeWithEvents
 * joins the invoice's XML with the events that came.
 */
#include "fiscal/services/consultation_service.h"

#include <fmt/format.h>

#include "document/access_key.h"
#include "document/states.h"
#include "document/writer/nfe_writer.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/date_text.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

// By code, because the cancellation by substitution shares its code with an event of another document.
bool IsCancellation(TzdlTpEvento type) {
  const std::string_view code = TpEventoToStr(type);
  return code == TpEventoToStr(TzdlTpEvento::teCancelamento) || code == TpEventoToStr(TzdlTpEvento::teCancSubst);
}

}  // namespace

TNFeConsulta::TNFeConsulta(TVuroNFe& owner, TNotasFiscais& notasFiscais)
    : TNFeInvoiceService(owner, "TNFeConsulta", notasFiscais) {
  Clear();
}

// FNFeChave is left out on purpose: PrepareService clears first and then needs the key to find the
// address.
void TNFeConsulta::Clear() {
  TNFeInvoiceService::Clear();
  Describe(TStatusVuroNFe::stNFeConsulta, TLayOut::LayNfeConsulta, "ped-sit", "sit");
  FProtocolo.clear();
  FDhRecbto = {};
  FRetNFeDFe.clear();
  FAnswer = {};
  FEvents.Clear();
}

void TNFeConsulta::SetNFeChave(std::string_view value) {
  // Only a stored key is kept as it is: before the first one, an empty value is refused like any other invalid one.
  if (!FNFeChave.empty() && value == FNFeChave) return;
  // The check comes before the assignment, so a refused value leaves the earlier key in place.
  if (!IsValidAccessKey(value)) throw EVuroNFeException(fmt::format(R"(Chave "{}" inválida.)", value));
  FNFeChave = DigitsOnly(value);
}

void TNFeConsulta::DefinirURL() {
  // State and model are read from the key, not from the configuration: a key that starts with 35
  // is looked up for SP, and model 65 gets the NFC-e address. The environment is that of the first
  // loaded invoice, whichever key it has; with none loaded, FTpAmb stays as it is.
  FcUF = AccessKeyUFCode(FNFeChave);
  if (!FNotasFiscais.empty()) FTpAmb = FNotasFiscais[0].NFe.Ide.tpAmb;
  LookUpAddress(StrToModeloDF(AccessKeyModel(FNFeChave)), FVuroNFe.ServingAuthority(UFSiglaFromCode(FcUF)), FTpAmb);
}

void TNFeConsulta::DefinirServicoEAction() {
  if (IsLayout400()) {
    DefaultOperation("NFeConsultaProtocolo4", "nfeConsultaNF");
  } else {
    SetOperation(UsesBahiaNames(FConfiguracoes.Geral.ModeloDF) ? "NfeConsulta" : "NfeConsulta2");
  }
}

void TNFeConsulta::DefinirDadosMsg() {
  TConsSitNFe request;
  request.tpAmb = FTpAmb;
  request.chNFe = FNFeChave;
  request.Versao = FVersaoServico;
  FDadosMsg = Generate(request);
}

void TNFeConsulta::SetIntegratorParams(TVuroIntegrador& integrador) {
  SetIntegratorCommand(integrador, "NfeConsulta2Soap12");
}

// Names the state found in the key, where the base would name the configured one, so an invoice of
// another state can be asked for.
std::string TNFeConsulta::SoapUFElement() const { return fmt::format("<cUF>{}</cUF>", FcUF); }

bool TNFeConsulta::TratarResposta() {
  FAnswer.Leitor.SetArquivo(ExtractAnswer({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"}));
  FAnswer.LerXml();
  TakeVerdict(FAnswer);
  // Must precede ChooseProtocol, which goes through FEvents. Without events in the answer, the
  // list stays empty from Clear.
  if (FAnswer.procEventoNFe) FEvents = std::move(*FAnswer.procEventoNFe);
  ChooseProtocol();

  const bool known = TVuroNFe::CstatProcessado(FcStat) || TVuroNFe::CstatCancelada(FcStat);
  if (NotaFiscal* invoice = FNotasFiscais.FindByKey(FNFeChave)) {
    // The order matters: ComposeWithEvents takes the nfeProc from the invoice's XML, which
    // UpdateInvoice may just have renewed. An answer that is neither processed nor cancelled still
    // sets the invoice's status, but saves nothing.
    const bool renewed = UpdateInvoice(*invoice);
    FRetNFeDFe = ComposeWithEvents(*invoice);
    if (known && renewed && FConfiguracoes.Arquivos.Salvar) SaveDocuments(*invoice);
  }
  return known;
}

// The last cancellation event wins, then a cancellation of the older kind, then the authorisation.
void TNFeConsulta::ChooseProtocol() {
  const auto choose = [this](const std::string& nProt, DateTime moment, const std::string& reason) {
    FProtocolo = nProt;
    FDhRecbto = moment;
    FMsg = reason;
  };
  if (retCancNFe().cStat > 0) {
    choose(retCancNFe().nProt, retCancNFe().dhRecbto, FxMotivo);
  } else if (!protNFe().nProt.empty()) {
    choose(protNFe().nProt, protNFe().dhRecbto, protNFe().xMotivo);
  }
  // Each match overwrites the one before, so the last in the order of the list stands; no dates
  // are compared.
  for (const TRetEventoNFeCollectionItem& event : FEvents) {
    for (const auto& [result] : event.RetEventoNFe.retEvento) {
      if (IsCancellation(result.tpEvento)) choose(result.nProt, result.dhRegEvento, result.xMotivo);
    }
  }
}

// True when the invoice's XML was renewed. That of an unsigned invoice never is: it is not the text that was
// authorised, and must not take the place of the file that holds that text.
bool TNFeConsulta::UpdateInvoice(NotaFiscal& invoice) const {
  const std::string& digest = invoice.NFe.signature.DigestValue;
  if (FConfiguracoes.Geral.ValidarDigest && !protNFe().digVal.empty() && !digest.empty() &&
      !EqualsNoCase(protNFe().digVal, digest)) {
    RaiseDigestMismatch(invoice);
  }

  TProcNFe& record = invoice.NFe.procNFe;
  record.cStat = FcStat;
  const bool cancelled = TVuroNFe::CstatCancelada(FcStat);
  const bool showsCancellation = cancelled && FConfiguracoes.Geral.AtualizarXMLCancelado;
  // A cancelled invoice whose XML is not to show the cancellation needs a processed authorisation
  // to attach; in the other cases it is enough that the answer holds a protocol. With status 101
  // over an authorisation 100 and AtualizarXMLCancelado off, the XML gets the authorisation while
  // the record's status is 101.
  const bool hasProtocol =
      cancelled && !showsCancellation ? TVuroNFe::CstatProcessado(protNFe().cStat) : !FAnswer.XMLprotNFe.empty();
  if (!hasProtocol) return false;

  CopyProtocolFields(protNFe(), protNFe().chNFe, record);
  record.Versao = protNFe().Versao;
  if (cancelled) record.cStat = FcStat;
  // Has to come before ProtocolElement below, which writes its element from this same record.
  // Otherwise the authority's own protocol text is attached unchanged.
  if (showsCancellation) RecordCancellation(record);
  if (!invoice.IsSigned()) return false;

  if (showsCancellation) {
    const std::string versao = VersionToText(invoice.NFe.infNFe.Versao());
    AttachProtocol(invoice, ProtocolElement(invoice.NFe), versao);
  } else {
    AttachProtocol(invoice, FAnswer.XMLprotNFe, record.Versao.empty() ? FVersaoServico : record.Versao);
  }
  return true;
}

// Relies on ChooseProtocol having run, since the number and the moment are the ones it chose. The
// remaining fields keep what UpdateInvoice put there.
void TNFeConsulta::RecordCancellation(TProcNFe& record) const {
  record.tpAmb = FTpAmb;
  record.verAplic = FverAplic;
  record.chNFe = FAnswer.chNfe;
  record.dhRecbto = FDhRecbto;
  record.nProt = FProtocolo;
  record.xMotivo = FxMotivo;
}

// The answer's own procEventoNFe elements stand inside one more of that name, which readers of these files expect.
std::string TNFeConsulta::ComposeWithEvents(const NotaFiscal& invoice) const {
  // Works on the raw answer, from the first event up to the end tag of the answer, so several
  // events are taken over as one piece of text. Without an event the result is empty, and
  // SaveDocuments then writes no second file.
  std::string_view events = FAnswer.Leitor.Arquivo();
  const size_t start = events.find("<procEventoNFe");
  if (start == events.npos) return {};
  events.remove_prefix(start);
  events = events.substr(0, events.find("</retConsSitNFe"));
  return fmt::format(
      R"({0}<NFeDFe><procNFe versao="{1}">{2}</procNFe><procEventoNFe versao="{1}">{3}</procEventoNFe></NFeDFe>)",
      kUtf8Declaration, EscapeXml(Fversao), ExtractElement(invoice.XMLOriginal(), "nfeProc"), events);
}

void TNFeConsulta::SaveDocuments(NotaFiscal& invoice) const {
  SaveInvoice(invoice, InvoiceStanding::consulted);
  if (!FRetNFeDFe.empty()) FVuroNFe.Gravar(invoice.CalcularNomeArquivoCompleto(FNFeChave + "-NFeDFe.xml"), FRetNFeDFe);
}

// Protocol and moment are the chosen ones, so they may belong to a cancellation, while the digest
// is that of the authorisation.
std::string TNFeConsulta::ResultLogText() const {
  return LogLines({{"Versão Layout", Fversao},
                   {"Identificador", FNFeChave},
                   {"Ambiente", TipoAmbienteToStr(FTpAmb)},
                   {"Versão Aplicativo", FverAplic}}) +
         LogVerdict(FcStat, FxMotivo) +
         LogLines({{"UF", UFCodeToSigla(FcUF)},
                   {"Chave Acesso", FNFeChave},
                   {"Recebimento", FormatDateTimeBrazil(FDhRecbto)},
                   {"Protocolo", FProtocolo},
                   {"Digest Value", protNFe().digVal}});
}

}  // namespace orsel
