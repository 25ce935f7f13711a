/*
 * Writes a batch of events as an envEvento document and names the file for it. GerarXML gives each
 * event its id and then passes it to WriteEvent, which writes the common heading and lets
 * WriteDetails choose the fields by event type. Elements are opened by Group objects and closed
 * when these leave their scope, so the C++ blocks mirror the nesting of the XML. Doubtful data
 * does not stop the writing; the helpers add alerts to the generator, and these decide the result.
 */
#include "document/messages/event_batch.h"

#include <fmt/format.h>

#include "document/access_key.h"
#include "document/code_validity.h"
#include "document/messages/message_parts.h"
#include "document/states.h"
#include "document/time_zone.h"
#include "document/xml/xml_filters.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using enum TzdlTipoCampo;
using enum TzdlTpEvento;

// "ID" (2), the type's code (6), the key (44) and the sequence number (2) add up to 54.
constexpr size_t kEventIdLength = 54;

// Elements that several events share. The numbers are the least and greatest length; WithID adds
// the position, which differs between events: nProt is HP20 in a cancellation and P19 in an
// extension request.
constexpr Field kCNPJ{tcStr, "", "CNPJ", 14, 14, kRequired, "CNPJ(MF)"};
constexpr Field kCPF{tcStr, "", "CPF", 11, 11, kRequired, "CPF"};
constexpr Field kChNFe{tcStr, "HP12", "chNFe", 44, 44, kRequired, "Chave do DFe"};
constexpr Field kNProt{tcStr, "", "nProt", 15, 15, kRequired};
constexpr Field kXJust{tcStr, "", "xJust", 15, 255, kRequired};
constexpr Field kCOrgaoAutor{tcInt, "", "cOrgaoAutor", 1, 2, kRequired};
constexpr Field kVerAplic{tcStr, "", "verAplic", 1, 20, kRequired};
constexpr Field kIE{tcStr, "", "IE", 2, 14, kRequired};

// With the offset that the state has on that date.
void WriteMoment(TGerador& out, std::string_view id, std::string_view tag, DateTime moment, int cUF) {
  out.wCampo({tcStr, id, tag, 1, 50, kRequired},
             DateTimeToXmlTextTZ(TimeZoneOffset(UFCodeToSigla(cUF), moment), moment));
}

// A number that is neither a CNPJ nor a CPF by its length is left out.
void WriteParty(TGerador& out, std::string_view idCNPJ, std::string_view idCPF, std::string_view document) {
  // Punctuation is dropped before counting. Anything but 11 digits is treated as a CNPJ, so 12
  // digits write nothing and raise an alert for CNPJ. A number of the right length that fails
  // validation is written and also raises an alert.
  const std::string digits = DigitsOnly(document);
  const bool isCPF = digits.size() == 11;
  const Field field = isCPF ? kCPF.WithID(idCPF) : kCNPJ.WithID(idCNPJ);
  const bool fits = isCPF || digits.size() == 14;
  if (fits) out.wCampo(field, digits);
  if (!fits || !(isCPF ? IsValidCPF(digits) : IsValidCNPJ(digits))) out.wAlerta(field, kAlertInvalid);
}

// The key is written as given even when it is invalid; the alert comes in addition.
void WriteKey(TGerador& out, const Field& field, std::string_view key, std::string_view alert) {
  out.wCampo(field, key);
  if (!IsValidAccessKey(key)) out.wAlerta(field.Described(""), alert);
}

void WriteRecipient(TGerador& out, const TDestinatario& dest) {
  out.wCampo({tcStr, "P27", "UF", 2, 2, kRequired}, dest.UF);
  // A foreign identifier takes precedence: when it is filled, CNPJCPF is not written, whatever the
  // UF. A recipient abroad gets the element even if the identifier is empty.
  if (!dest.idEstrangeiro.empty() || dest.UF == kSiglaAbroad) {
    out.wCampo({tcStr, "P30", "idEstrangeiro", 5, 20, kRequired}, dest.idEstrangeiro);
  } else {
    WriteParty(out, "P28", "P29", dest.CNPJCPF);
  }
}

void WriteEpecAmounts(TGerador& out, const TDetEvento& details) {
  out.wCampo({tcDe2, "P32", "vNF", 1, 15, kRequired, "Valor Total do DF-e"}, details.vNF);
  out.wCampo({tcDe2, "P33", "vICMS", 1, 15, kRequired, "Valor do ICMS"}, details.vICMS);
}

void WriteEpec(TGerador& out, const TInfEvento& event) {
  const TDetEvento& details = event.detEvento;
  const TDestinatario& dest = details.dest;
  out.wCampo(kCOrgaoAutor.WithID("P20"), details.cOrgaoAutor);
  out.wCampo({tcStr, "P21", "tpAutor", 1, 1, kRequired}, TipoAutorToStr(details.tpAutor));
  out.wCampo(kVerAplic.WithID("P22"), details.verAplic);
  // The time offset follows the authoring body, not the recipient's UF.
  WriteMoment(out, "P23", "dhEmi", details.dhEmi, details.cOrgaoAutor);
  out.wCampo({tcStr, "P24", "tpNF", 1, 1, kRequired}, TipoNFeToStr(details.tpNF));
  out.wCampo(kIE.WithID("P25"), details.IE);

  // Digits 21 and 22 of the key are the document model, after state (2), year and month (4) and
  // CNPJ (14). Model 55 is an NF-e; other values take the NFC-e layout below.
  if (MidChars(DigitsOnly(event.chNFe), 21, 2) == "55") {
    Group group(out, "dest");
    WriteRecipient(out, dest);
    if (!dest.IE.empty()) out.wCampo(kIE.WithID("P31"), dest.IE);
    WriteEpecAmounts(out, details);
    out.wCampo({tcDe2, "P34", "vST", 1, 15, kRequired, "Valor TOTAL Icms substituição Tributária"}, details.vST);
    return;
  }
  // An NFC-e need not name its buyer, so its amounts stand outside dest.
  if (!dest.UF.empty() && (!dest.CNPJCPF.empty() || !dest.idEstrangeiro.empty())) {
    Group group(out, "dest");
    WriteRecipient(out, dest);
  }
  WriteEpecAmounts(out, details);
}

void WriteExtensionRequest(TGerador& out, const TDetEvento& details) {
  out.wCampo(kNProt.WithID("P19"), details.nProt);
  for (const TitemPedidoCollectionItem& item : details.itemPedido) {
    // The attribute travels in the group's name, and each item gets its own itemPedido element.
    Group group(out, fmt::format(R"(itemPedido numItem="{}")", item.numItem));
    out.wCampo({tcDe2, "P22", "qtdeItem", 1, 15, kRequired, "***"}, item.qtdeItem);
  }
}

void WriteSubstitution(TGerador& out, const TDetEvento& details) {
  out.wCampo(kCOrgaoAutor.WithID("HP20"), details.cOrgaoAutor);
  out.wCampo({tcInt, "HP21", "tpAutor", 1, 1, kRequired}, 1);  // only the issuer may substitute
  out.wCampo(kVerAplic.WithID("HP22"), details.verAplic);
  out.wCampo(kNProt.WithID("HP23"), details.nProt);
  out.wCampo(kXJust.WithID("HP30"), details.xJust);
  WriteKey(out, kChNFe.WithID("HP31").Named("chNFeRef"), details.chNFeRef, "Chave de NFe Refenciada inválida");
}

// A type without a case of its own gets descEvento alone; teManifDestCiencia, for example, writes
// just "Ciencia da Operacao".
void WriteDetails(TGerador& out, const TInfEvento& event, std::string_view versao) {
  const TDetEvento& details = event.detEvento;
  Group group(out, fmt::format(R"(detEvento versao="{}")", versao));
  out.wCampo({tcStr, "HP19", "descEvento", 4, 60, kRequired}, event.DescEvento());
  switch (event.tpEvento) {
    case teCCe:
      out.wCampo({tcStr, "HP20", "xCorrecao", 15, 1000, kRequired}, details.xCorrecao);
      // This is empty until SetxCondUso has been called, so whoever fills a correction letter in
      // code must call it, if only with an empty text.
      out.wCampo({tcStr, "HP20a", "xCondUso", 1, 5000, kRequired}, details.xCondUso());
      break;
    case teCancelamento:
      out.wCampo(kNProt.WithID("HP20"), details.nProt);
      out.wCampo(kXJust.WithID("HP21"), details.xJust);
      break;
    case teManifDestOperNaoRealizada: out.wCampo(kXJust.WithID("HP21"), details.xJust); break;
    case teEPECNFe: WriteEpec(out, event); break;
    case tePedProrrog1:
    case tePedProrrog2: WriteExtensionRequest(out, details); break;
    case teCanPedProrrog1:
    case teCanPedProrrog2:
      out.wCampo({tcStr, "P19", "idPedidoCancelado", 54, 54, kRequired}, details.idPedidoCancelado);
      out.wCampo(kNProt.WithID("P20"), details.nProt);
      break;
    case teCancSubst: WriteSubstitution(out, details); break;
    default: break;
  }
}

// Relies on event.id having been set by GerarXML. The body comes from cOrgao(), so a value left at
// 0 appears as the key's state, and the same value selects the time offset of dhEvento.
void WriteEvent(TGerador& out, const TInfEvento& event, std::string_view versao) {
  Group group(out, fmt::format(R"(infEvento Id="{}")", event.id));
  // A key with too few digits shows up here: 43 digits make an id of 53 characters.
  if (event.id.size() < kEventIdLength) out.wAlerta("HP07", "ID", "", "ID de Evento inválido");
  out.wCampo({tcInt, "HP08", "cOrgao", 1, 2, kRequired}, event.cOrgao());
  out.wCampo(kTpAmb.WithID("HP09"), TipoAmbienteToStr(event.tpAmb));
  WriteParty(out, "HP10", "HP11", event.CNPJ);
  WriteKey(out, kChNFe, event.chNFe, "Chave de NFe inválida");
  WriteMoment(out, "HP13", "dhEvento", event.dhEvento, event.cOrgao());
  out.wCampo({tcInt, "HP14", "tpEvento", 6, 6, kRequired}, event.TipoEvento());
  out.wCampo({tcInt, "HP15", "nSeqEvento", 1, 2, kRequired}, event.nSeqEvento);
  // The batch's version is written, not the versaoEvento kept in the event.
  out.wCampo({tcStr, "HP16", "verEvento", 1, 4, kRequired}, versao);
  WriteDetails(out, event, versao);
}

}  // namespace

bool TEventoNFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Group root(Gerador, VersionedTag("envEvento", Versao));
  Gerador.wCampo({tcInt, "HP03", "idLote", 1, 15, kRequired, "Numero do Lote"}, idLote);
  for (TInfEventoCollectionItem& item : Evento) {
    TInfEvento& event = item.InfEvento;
    // Type 110111 with sequence number 1 gives "ID110111", the 44 digits of the key and "01". The
    // id is stored in the event as well as written, so it can be used after the call, for instance
    // to refer to the element when signing.
    event.id = fmt::format("ID{}{}{:02}", event.TipoEvento(), DigitsOnly(event.chNFe), event.nSeqEvento);
    Group group(Gerador, VersionedTag("evento", Versao));
    WriteEvent(Gerador, event, Versao);
    if (!item.signature.URI.empty()) item.signature.AppendTo(Gerador);
  }
  // The result is worked out while root is still open; its closing tag follows as the method
  // returns.
  return Gerador.ListaDeAlertas.empty();
}

// The type comes from the caller and is not compared with the events in the batch. Batch 7 gives
// "7-can-eve.xml" for either kind of cancellation, while EPEC and extension requests are named
// after the first event's key.
std::string TEventoNFe::ObterNomeArquivo(TzdlTpEvento tpEvento) const {
  // A lambda delays the access to the first event, so an empty batch can still be named for the
  // types that use idLote.
  const auto firstKey = [this] { return DigitsOnly(Evento[0].InfEvento.chNFe); };
  switch (tpEvento) {
    case teCCe: return std::to_string(idLote) + "-cce.xml";
    case teCancelamento:
    case teCancSubst: return std::to_string(idLote) + "-can-eve.xml";
    case teManifDestConfirmacao:
    case teManifDestCiencia:
    case teManifDestDesconhecimento:
    case teManifDestOperNaoRealizada: return std::to_string(idLote) + "-man-des.xml";
    case teEPECNFe: return firstKey() + "-ped-epec.xml";
    case tePedProrrog1:
    case tePedProrrog2: return firstKey() + "-ped-prorr.xml";
    case teCanPedProrrog1:
    case teCanPedProrrog2: return firstKey() + "-can-prorr.xml";
    default: throw EventoException("Obter nome do arquivo de Evento não Implementado!");
  }
}

}  // namespace orsel
