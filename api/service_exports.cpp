// The exports that generate and sign XML and talk to the tax authority.
#include "api/argument_codes.h"
#include "api/boundary.h"
#include "foundation/date_text.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/message_box.h"

using namespace orsel;
using namespace orsel::api;
using std::to_string;

namespace {

TVuroNFe& Component() { return State().Component(); }

// Makes the invoices of the XML, as they are, the whole collection.
void LoadInvoices(const char* xml) {
  // The old invoices go before the text is read, so a text that fails to load does not bring them
  // back.
  State().DiscardInvoices();
  Component().NotasFiscais.LoadFromString(XmlText(xml));
}

// Reads what the last consultation left in the service, so it must run after one. The fields are
// the status, the protocol, the time of receipt and the XML of the first invoice, which is empty
// when the collection is.
std::string ConsultationRecord() {
  const TNFeConsulta& consultation = Component().WebServices.Consulta;
  const TNotasFiscais& invoices = Component().NotasFiscais;
  return Record({to_string(consultation.cStat()), consultation.Protocolo(), DateTimeToText(consultation.DhRecbto()),
                 invoices.empty() ? "" : XmlField(invoices[0].XMLOriginal())});
}

// The one event of a new batch.
TInfEvento& StartEvent(const char* chave, const char* CNPJ, const char* dhEvento) {
  TInfEventoCollection& batch = Component().EventoNFe.Evento;
  // Clearing keeps the batch at one event, which is why SendEvent reads only the first result.
  batch.Clear();
  TInfEvento& event = batch.New().InfEvento;
  event.chNFe = Text(chave);
  event.CNPJ = Text(CNPJ);
  event.dhEvento = Date(dhEvento);
  return event;
}

enum class ProtocolField { omitted, included };

// Sends the batch as it stands, so StartEvent and the details of the event must come first. The
// record carries two verdicts, that of the batch and then that of the event, because a batch can
// be accepted while its event is refused. The leading OK says only that an answer came back, and
// the host must read both status codes.
std::string SendEvent(int32_t lote, ProtocolField protocol) {
  Component().EnviarEvento(lote);
  const TNFeEnvEvento& service = Component().WebServices.EnvEvento;
  const TRetInfEvento& result = service.EventoRetorno().retEvento[0].RetInfEvento;
  const std::string verdicts =
      Record({"OK", to_string(service.cStat()), service.xMotivo(), to_string(result.cStat), result.xMotivo});
  return protocol == ProtocolField::included ? Record({verdicts, result.nProt, XmlField(result.XML)})
                                             : Record({verdicts, XmlField(result.XML)});
}

}  // namespace

OrselBool ORSEL_CALL Gerar() {
  return OrLastError([] { Component().NotasFiscais.GerarNFe(); });
}

// Works on the current invoice and generates its XML at each call, unsigned. The host can pass the
// result to AssinarXML.
OrselText ORSEL_CALL GetXML() {
  return OrMessage([] { return XmlField(State().CurrentInvoice().GerarXML()); });
}

// Replaces the whole collection with the invoices of the given text, so an invoice that the host
// was still building is dropped. Only the first one is signed and returned: from a text with two,
// the second stays loaded but unsigned.
OrselText ORSEL_CALL AssinarXML(const char* xml) {
  return OrMessage([&] {
    LoadInvoices(xml);
    NotaFiscal& invoice = Component().NotasFiscais[0];
    invoice.Assinar();
    return XmlField(invoice.XMLAssinado());
  });
}

OrselBool ORSEL_CALL Enviar(int32_t lote) {
  return OrLastError([&] {
    // The configured model decides both options: an NFC-e is sent synchronously and zipped, any
    // other model neither. InutilizarNumeracao also changes this setting.
    const bool isNFCe = Component().Configuracoes.Geral.ModeloDF == TzdlModeloDF::moNFCe;
    Component().Enviar(lote, {.Sincrono = isNFCe, .Zipado = isNFCe});
  });
}

OrselText ORSEL_CALL GetRetorno() {
  return OrEmptyText([] {
    // Has the same six fields as the full record: -1, the reason, three empty ones and the last
    // log line. The host can split both answers alike.
    if (!State().HasCurrentInvoice()) return WideResult("-1|Nenhuma NF ativa||||" + State().lastLogLine);
    const TNFe& nfe = State().CurrentInvoice().NFe;
    const TProcNFe& protocol = nfe.procNFe;
    // The ID starts with the three letters NFe, so taking it from the fourth character leaves the
    // bare access key. The full length is more than what remains and so takes everything to the
    // end.
    return WideResult(
        Record({to_string(protocol.cStat), protocol.xMotivo, protocol.nProt, DateTimeToText(protocol.dhRecbto),
                MidChars(nfe.infNFe.ID, 4, NativeLength(nfe.infNFe.ID)), State().lastLogLine}));
  });
}

OrselText ORSEL_CALL StatusServico() {
  const auto query = [] {
    TNFeStatusServico& service = Component().WebServices.StatusServico;
    service.Executar();
    return Record({to_string(service.cStat()), service.xMotivo(), service.xObs()});
  };
  // On failure the 0 stands where a status code would, so the host can tell the two cases apart by
  // the first field.
  return OrMessage(query, "0|", "|");
}

// Asks by the key alone and loads nothing. The last field of the record therefore depends on what
// the collection already holds.
OrselText ORSEL_CALL ConsultarNFe(const char* chave) {
  const auto consult = [&] {
    TNFeConsulta& service = Component().WebServices.Consulta;
    service.SetNFeChave(Text(chave));
    service.Executar();
    return ConsultationRecord();
  };
  return OrMessage(consult, "0|", "|");
}

// Unlike ConsultarNFe, it replaces the collection first and consults the invoices of the XML, so
// the record can return the XML of the first one.
OrselText ORSEL_CALL ConsultarXMLNFe(const char* xml) {
  const auto consult = [&] {
    LoadInvoices(xml);
    Component().Consultar();
    return ConsultationRecord();
  };
  return OrMessage(consult, "0|", "||");
}

// Consults the invoices already in the collection and answers -1 on success and 0 on failure. It
// returns no details itself.
int32_t ORSEL_CALL ConsultarProcNFe() {
  return OrLastError([] { Component().Consultar(); }) ? -1 : 0;
}

OrselText ORSEL_CALL InutilizarNumeracao(const char* CNPJ, const char* ano, const char* serie, const char* modelo,
                                         const char* nNFIni, const char* nNFFin, const char* xJust) {
  const auto disable = [&] {
    State().DiscardInvoices();
    TGeralConfNFe& general = Component().Configuracoes.Geral;
    // Only the text 65 selects NFC-e; any other, empty included, selects NF-e. The choice stays on
    // the shared component after this call, and Enviar goes by it.
    general.ModeloDF = Text(modelo) == "65" ? TzdlModeloDF::moNFCe : TzdlModeloDF::moNFe;
    // For NF-e the version stays as it was configured.
    if (general.ModeloDF == TzdlModeloDF::moNFCe) general.VersaoDF = TzdlVersaoDF::ve400;

    // The numbers are converted before the service is cleared, so a conversion that fails leaves
    // the previous result of the service in place.
    const int32_t year = Integer(ano);
    const int32_t model = Integer(modelo);
    const int32_t series = Integer(serie);
    const int32_t first = Integer(nNFIni);
    const int32_t last = Integer(nNFFin);

    TNFeInutilizacao& service = Component().WebServices.Inutilizacao;
    // The catch below depends on this: with the old status gone, one other than 0 can only come
    // from this request.
    service.Clear();
    try {
      Component().WebServices.Inutiliza(Text(CNPJ), Text(xJust), year, model, series, first, last);
    } catch (const std::exception&) {
      if (service.cStat() == 0) throw;  // otherwise the authority answered, and the record says what
    }
    // OK also heads the record of a refusal by the authority, so the host has to look at the
    // status that follows.
    return Record({"OK", to_string(service.cStat()), service.xMotivo(), service.Protocolo,
                   XmlField(service.XML_ProcInutNFe()), service.NomeArquivo, DateTimeToText(service.dhRecbto())});
  };
  return OrMessage(disable, "ER|", "||");
}

// Loads the invoice before building the event, where the other event exports empty the collection.
// It is also the one that takes a sequence number from the host, and its record leaves out the
// protocol.
OrselText ORSEL_CALL CartaCorrecao(const char* xml, const char* chave, const char* CNPJ, const char* nSeqEvento,
                                   const char* dhEvento, const char* xCorrecao) {
  const auto send = [&] {
    LoadInvoices(xml);
    TInfEvento& event = StartEvent(chave, CNPJ, dhEvento);
    event.tpEvento = TzdlTpEvento::teCCe;
    event.nSeqEvento = Integer(nSeqEvento);
    event.detEvento.xCorrecao = Text(xCorrecao);
    return SendEvent(0, ProtocolField::omitted);
  };
  return OrMessage(send, "ER|");
}

// The protocol passed in is the one of the invoice to cancel, while the one in the record belongs
// to the event. The last parameter is ignored.
OrselText ORSEL_CALL CancelarNFe(const char* chave, const char* CNPJ, const char* dhEvento, const char* xJust,
                                 const char* nProt, int32_t) {
  const auto send = [&] {
    State().DiscardInvoices();
    TInfEvento& event = StartEvent(chave, CNPJ, dhEvento);
    event.tpEvento = TzdlTpEvento::teCancelamento;
    event.detEvento.xJust = Text(xJust);
    event.detEvento.nProt = Text(nProt);
    return SendEvent(1, ProtocolField::included);
  };
  return OrMessage(send, "ER|");
}

OrselText ORSEL_CALL EventoNFe(const char* chave, const char* CNPJ, const char* dhEvento, const char* xJust,
                               const char* nProt, const char* tipo, const char* cOrgao) {
  const auto send = [&] {
    State().DiscardInvoices();
    const TzdlTpEvento type = TpEventoFromName(Text(tipo));  // before the event exists: a refused type leaves none
    TInfEvento& event = StartEvent(chave, CNPJ, dhEvento);
    event.tpEvento = type;
    event.detEvento.xJust = Text(xJust);
    event.detEvento.nProt = Text(nProt);
    // Without an agency the event keeps the value it was created with, as an empty text is not
    // converted to a number.
    if (!Text(cOrgao).empty()) event.SetcOrgao(Integer(cOrgao));
    return SendEvent(1, ProtocolField::included);
  };
  return OrMessage(send, "ER|");
}

// Has its own failure handler: the message is shown in a message box and also returned bare, with
// no leading code. On success the last field is the number of documents, which the host then
// fetches one by one with RetornarDadosDFe.
OrselText ORSEL_CALL DistribuicaoDFe(const char* cUFAutor, const char* CNPJCPF, const char* ultNSU, const char* NSU) {
  return Attempt(
      [&] {
        TDistribuicaoDFe& service = Component().WebServices.DistribuicaoDFe;
        service.Clear();
        Component().DistribuicaoDFe(Integer(cUFAutor), Text(CNPJCPF), Text(ultNSU), Text(NSU));
        // The reason also names the documents that could not be read.
        const TRetDistDFeInt& answer = service.retDistDFeInt();
        return WideResult(
            Record({to_string(answer.cStat), service.Msg(), answer.ultNSU, to_string(answer.docZip.Count())}));
      },
      [](const std::string& message) {
        Current<MessageBoxService>().Show(message);
        return WideResult(message);
      });
}

// Makes no request: it reads the answer that the last DistribuicaoDFe left in the service, and the
// next query clears it. The NSU comes from the document itself, the other fields from its summary.
OrselText ORSEL_CALL RetornarDadosDFe(int32_t posicao) {
  return OrMessage([&] {
    const TdocZipCollectionItem& document = Component().WebServices.DistribuicaoDFe.retDistDFeInt().docZip[posicao];
    const TresDFe& summary = document.resDFe;
    return Record({summary.chDFe, summary.CNPJCPF, summary.xNome, summary.IE, TipoNFeToStr(summary.tpNF), document.NSU,
                   DateToText(summary.dhEmi), FormatFloat(summary.vNF, {}), SituacaoDFeToStr(summary.cSitDFe)});
  });
}

OrselText ORSEL_CALL DownloadXML(int32_t, int32_t) { return nullptr; }
