/*
 * Joins a signed invoice and the authority's protocol into one nfeProc document. GerarXML takes
 * XML_NFe and XML_prot as they stand or, when both are empty, has GatherInputs fill them. The
 * invoice comes first, because its key is what the answer files are matched against. The protocol
 * then comes from a receipt answer, a consultation or the struct's own fields, in each case as the
 * text of a protNFe element. Problems collect as alerts in Gerador, and GerarXML checks them
 * before it writes anything.
 */
#include "document/model/proc_nfe.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "document/states.h"
#include "document/time_zone.h"
#include "document/xml/leitor.h"
#include "document/xml/namespaces.h"
#include "document/xml/xml_filters.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

constexpr char kAlertFileNotFound[] = "Arquivo não encontrado";

void AlertNoProtocol(TGerador& out) { out.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", kAlertEmpty); }

// Nothing, and an alert, for a file that is missing or cannot be read.
std::optional<std::string> ReadInput(TGerador& out, std::string_view path, std::string_view id, std::string_view name) {
  // Only EFileError becomes an alert; other exceptions go on to the caller.
  try {
    return ReadXmlFile(path);
  } catch (const EFileError&) {
    out.wAlerta(id, name, name, kAlertFileNotFound);
    return std::nullopt;
  }
}

// Matches a start tag without attributes only. The result is a view into `xml`, which must outlive
// it.
std::string_view ContentOf(std::string_view tag, std::string_view xml) {
  return TextBetween(xml, fmt::format("<{}>", tag), fmt::format("</{}>", tag));
}

std::string Element(std::string_view tag, std::string_view content) {
  return fmt::format("<{0}>{1}</{0}>", tag, content);
}

// Inserts the id and the content as they are, so callers must pass text that is already escaped.
std::string ProtocolElement(std::string_view versao, std::string_view id, std::string_view content) {
  return fmt::format(R"(<protNFe versao="{}"><infProt Id="{}">{}</infProt></protNFe>)", versao, id, content);
}

// The answer holds one protocol for each invoice of the batch.
std::string ProtocolFromReceipt(TProcNFe& proc) {
  const auto answer = ReadInput(proc.Gerador, proc.PathRetConsReciNFe, "XR06", "PROTOCOLO");
  if (!answer) return {};
  TLeitor leitor;
  leitor.BorrowArquivo(*answer);
  for (int n = 1; leitor.Enter(1, "protNFe", n); ++n) {
    const std::string_view nProt = leitor.rCampoEsp("nProt");
    // An entry without a number is passed over like one for another invoice. If no entry fits, the
    // loop runs out and the alert follows.
    if (leitor.rCampoEsp("chNFe") != proc.chNFe || nProt.empty()) continue;
    proc.nProt = nProt;
    // Copied out, since the reader and the answer end with this function.
    return std::string(leitor.Grupo());
  }
  AlertNoProtocol(proc.Gerador);
  return {};
}

// For a cancelled invoice the moment and the number are those of the cancellation.
std::string ProtocolFromConsultation(TProcNFe& proc) {
  const auto answer = ReadInput(proc.Gerador, proc.PathRetConsSitNFe, "XR06", "SITUAÇÃO");
  if (!answer) return {};
  const std::string_view status = Trim(ContentOf("cStat", *answer));
  const bool cancelled = status == "101" || status == "151" || status == "155";
  // The opening marks stop short of the closing bracket, so that attributes in the start tag do
  // not prevent a match.
  const std::string_view group =
      cancelled ? TextBetween(*answer, "<infCanc", "</infCanc>") : TextBetween(*answer, "<infProt", "</infProt>");
  // A refusal, or an answer about another invoice, proves nothing.
  const std::string_view key = Trim(ContentOf("chNFe", *answer));
  // An answer that names no key is accepted; one that names a different key is not.
  if (Trim(ContentOf("nProt", group)).empty() || (!key.empty() && key != proc.chNFe)) {
    AlertNoProtocol(proc.Gerador);
    return {};
  }

  std::string content;
  // The three loops keep the order of elements that ProtocolFromFields also writes. The text is
  // copied with its entities, so it is not escaped again, and an absent tag yields an empty
  // element.
  for (const char* tag : {"tpAmb", "verAplic", "chNFe"}) content += TagGroupFromXml(tag, *answer);
  for (const char* tag : {"dhRecbto", "nProt"}) content += TagGroupFromXml(tag, group);
  for (const char* tag : {"digVal", "cStat", "xMotivo", "cMsg", "xMsg"}) content += TagGroupFromXml(tag, *answer);
  return ProtocolElement(proc.Versao, fmt::format("ID{}", ContentOf("nProt", group)), content);
}

std::string ReceiptMoment(const TProcNFe& proc) {
  // This compares text, which orders versions rightly while they have one digit before the point:
  // 2.00 goes without an offset, 3.10 and 4.00 with one. An empty version counts as older.
  if (proc.Versao < "3.10") return DateTimeToXmlText(proc.dhRecbto);
  // verAplic begins with the authorising state, or with "SV" for an authority that serves several.
  const std::string uf = proc.verAplic.starts_with("SV") ? UFCodeToSigla(TextToIntOr(LeftChars(proc.chNFe, 2), 0))
                                                         : std::string(LeftChars(proc.verAplic, 2));
  // With verAplic "SVRS" and a key that begins with 35, the state is SP.
  return DateTimeToXmlTextTZ(TimeZoneOffset(uf, proc.dhRecbto), proc.dhRecbto);
}

std::string ProtocolFromFields(TProcNFe& proc) {
  // Either value is enough to go on. GatherInputs has just replaced chNFe with the key found in
  // the invoice, so a key set beforehand does not count.
  if (proc.chNFe.empty() && proc.nProt.empty()) {
    proc.Gerador.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", kAlertFileNotFound);
    return {};
  }
  std::string content;
  // The fields hold plain text, unlike the pieces copied from an answer, so they are escaped here.
  const auto add = [&](std::string_view tag, std::string_view value) {
    content += Element(tag, EscapeXmlContent(value));
  };
  add("tpAmb", TipoAmbienteToStr(proc.tpAmb));
  add("verAplic", proc.verAplic);
  add("chNFe", proc.chNFe);
  add("dhRecbto", ReceiptMoment(proc));
  add("nProt", proc.nProt);
  add("digVal", proc.digVal);
  add("cStat", std::to_string(proc.cStat));
  add("xMotivo", proc.xMotivo);
  // The two go together: if either is set, both are written.
  if (proc.cMsg > 0 || !proc.xMsg.empty()) {
    add("cMsg", std::to_string(proc.cMsg));
    add("xMsg", proc.xMsg);
  }
  // A number that already contains the prefix is not given a second one: "135" becomes "ID135",
  // and "ID135" stays.
  return ProtocolElement(proc.Versao, EscapeXml(Contains(proc.nProt, "ID") ? proc.nProt : "ID" + proc.nProt), content);
}

void GatherInputs(TProcNFe& proc) {
  proc.XML_NFe = ReadInput(proc.Gerador, proc.PathNFe, "XR04", "NFE").value_or("");
  // The mark includes the "NFe" prefix, which leaves the bare key, the form that chNFe has in the
  // answers.
  proc.chNFe = TextBetween(proc.XML_NFe, R"(Id="NFe)", R"(")");
  if (Trim(proc.chNFe).empty()) proc.Gerador.wAlerta("XR01", "ID/NFE", "Numero da chave da NFe", kAlertEmpty);

  const bool hasReceipt = !proc.PathRetConsReciNFe.empty();
  const bool hasConsultation = !proc.PathRetConsSitNFe.empty();
  // Nothing here prefers one answer over the other, so XML_prot stays empty and GerarXML reports
  // the protocol as missing.
  if (hasReceipt && hasConsultation) return;
  proc.XML_prot = hasReceipt        ? ProtocolFromReceipt(proc)
                  : hasConsultation ? ProtocolFromConsultation(proc)
                                    : ProtocolFromFields(proc);
}

}  // namespace

void TProcNFe::Assign(const TProcNFe& source) {
  // Copying the whole struct means a new field needs no change here. The object's own Gerador must
  // move into the copy before the copy replaces the object.
  TProcNFe copy = source;
  copy.Gerador = std::move(Gerador);
  *this = std::move(copy);
}

void TProcNFe::ReadFrom(const TLeitor& leitor) {
  tpAmb = StrToTipoAmbiente(leitor.rCampoStr("tpAmb"));
  verAplic = leitor.rCampoStr("verAplic");
  chNFe = leitor.rCampoStr("chNFe");
  dhRecbto = leitor.rCampoDatHor("dhRecbto");
  nProt = leitor.rCampoStr("nProt");
  digVal = leitor.rCampoStr("digVal");
  cStat = leitor.rCampoInt("cStat");
  xMotivo = leitor.rCampoStr("xMotivo");
  cMsg = leitor.rCampoInt("cMsg");
  xMsg = leitor.rCampoStr("xMsg");
}

bool TProcNFe::GerarXML() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  // If just one text is set, no file is read and the other is reported as missing. Texts gathered
  // by an earlier call are used again until both are cleared.
  if (XML_NFe.empty() && XML_prot.empty()) GatherInputs(*this);
  if (!Gerador.ListaDeAlertas.empty()) return false;

  // Whatever surrounds the element, a declaration or an earlier nfeProc, is left behind.
  const std::string_view invoice = TextBetween(XML_NFe, "<NFe xmlns", "</NFe>", /*withMarks=*/true);
  if (invoice.empty()) Gerador.wAlerta("XR01", "NFE", "NFE", kAlertEmpty);
  if (XML_prot.empty()) AlertNoProtocol(Gerador);
  if (!Gerador.ListaDeAlertas.empty()) return false;

  // A declaration has no end tag, so it is written directly and not through a Group.
  Gerador.wGrupo(R"(?xml version="1.0" encoding="UTF-8"?)", {}, /*identar=*/false);
  Group root(Gerador, fmt::format(R"(nfeProc versao="{}" {})", Versao, kNFeNamespaceAttribute));
  // The invoice's signature covers its text, so the element is passed on whole and not rebuilt
  // from fields.
  Gerador.wTexto(invoice);
  Gerador.wTexto(XML_prot);
  return true;
}

std::string TagGroupFromXml(std::string_view tag, std::string_view xml) { return Element(tag, ContentOf(tag, xml)); }

}  // namespace orsel
