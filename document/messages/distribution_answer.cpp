// Reading the distribution service's answer and the documents packed in it.

#include <fmt/format.h>

#include <new>
#include <stdexcept>
#include <string>

#include "document/messages/distribution.h"
#include "document/messages/message_parts.h"
#include "document/xml/xml_filters.h"
#include "foundation/binary.h"
#include "foundation/compression.h"
#include "foundation/encoding.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

// Maps a protocol's status to the invoice's situation. Any other status gives back `otherwise`, so
// the caller keeps what it had.
TSituacaoDFe SituationByStatus(int32_t cStat, TSituacaoDFe otherwise) {
  using enum TSituacaoDFe;
  switch (cStat) {
    case 100:
    case 150: return snAutorizado;
    case 101:
    case 151:
    case 155: return snCancelado;
    case 110:
    case 301:
    case 302:
    case 303: return snDenegado;
    case 132: return snEncerrado;
    default: return otherwise;
  }
}

// Fills an item from one unpacked document of a family ("NFe", "CTe" ...).
class DocumentReader {
 public:
  // The reader works on a decoded copy of the document, apart from the reader of the answer that
  // contained it.
  DocumentReader(std::string_view family, BytesView document) : FFamily(family) {
    FLeitor.SetArquivo(Utf8BytesToNative(document));
  }

  // Raises unless the document that the schema names is there: what else the content holds would be named and stored
  // as that document, or passed over. A schema of another family names none.
  void ReadInto(TdocZipCollectionItem& item) {
    // For the family "NFe" the schema procNFe expects the root nfeProc, while resEvento expects a
    // root of the same name. For a schema of another family the text is empty, and the check
    // counts as passed from the start.
    const std::string expected = RootOf(item.schema);
    bool found = expected.empty();
    // Enters the root if it is there and keeps its XML. The reader is then inside that root, which
    // is why each Read call below follows its own `holds` directly.
    const auto holds = [&](const std::string& root) {
      if (!FLeitor.Enter(1, root)) return false;
      item.XML = AddXmlDeclarationIfMissing(FLeitor.Grupo(), kUtf8Declaration);
      found = found || root == expected;
      return true;
    };
    // All four roots are tried, whatever the schema says; only the expected one satisfies the
    // check at the end.
    if (holds("res" + FFamily)) ReadSummary(item.resDFe);
    if (holds("resEvento")) ReadEventSummary(item.resEvento);
    if (holds(LowerCase(FFamily) + "Proc")) ReadProcessedDocument(item.resDFe);
    if (holds("procEvento" + FFamily)) ReadProcessedEvent(item.procEvento);
    // LerXml catches this and keeps the document as unread, dropping whatever was filled above.
    if (!found) throw std::runtime_error(fmt::format("Elemento {} não encontrado no documento", expected));
  }

 private:
  // The root element of a document of the family under that schema, or nothing.
  std::string RootOf(TSchemaDFe schema) const {
    const std::string_view name = SchemaDFeToStr(schema);
    if (name == "proc" + FFamily) return LowerCase(FFamily) + "Proc";
    if (name == "res" + FFamily || name == "resEvento" || name == "procEvento" + FFamily) return std::string(name);
    return {};
  }

  // Text that people typed, in which some senders write the accented letters as HTML entities.
  std::string FreeText(std::string_view tag) const {
    // The accents are decoded first. In the other order "&amp;eacute;" would become "&eacute;" and
    // then be decoded a second time.
    return XmlTextDecode(DecodeAccentEntities(FLeitor.rCampoEsp(tag)));
  }

  std::string Key() const { return FLeitor.rCampoStr("ch" + FFamily); }

  // NFe events are looked up through a conversion of their own, other families through the general
  // one.
  TzdlTpEvento EventType() const {
    const std::string code = FLeitor.rCampoStr("tpEvento");
    return FFamily == "NFe" ? StrToTpEventoNFe(code) : StrToTpEvento(code);
  }

  void ReadIssuer(TresDFe& summary) const {
    summary.CNPJCPF = FLeitor.rCampoCNPJCPF();
    summary.xNome = FreeText("xNome");
    summary.IE = FLeitor.rCampoStr("IE");
  }

  void ReadProtocol(TresDFe& summary) const {
    summary.digVal = FLeitor.rCampoStr("digVal");
    summary.dhRecbto = FLeitor.rCampoDatHor("dhRecbto");
    summary.nProt = FLeitor.rCampoStr("nProt");
  }

  // Serves the summary, the processed event and its result, three unrelated types that name these
  // four fields alike.
  template <class Event>
  void ReadEventIdentity(Event& event) const {
    event.cOrgao = FLeitor.rCampoInt("cOrgao");
    event.chDFe = Key();
    event.tpEvento = EventType();
    event.nSeqEvento = FLeitor.rCampoInt("nSeqEvento");
  }

  void ReadSummary(TresDFe& summary) const {
    summary.chDFe = Key();
    ReadIssuer(summary);
    summary.dhEmi = FLeitor.rCampoDatHor("dhEmi");
    summary.tpNF = StrToTipoNFe(FLeitor.rCampoStr("tpNF"));
    summary.vNF = FLeitor.rCampoCurrency("vNF");
    ReadProtocol(summary);
    summary.cSitDFe = StrToSituacaoDFe(FLeitor.rCampoStr("cSitNFe"));
  }

  void ReadEventSummary(TresEvento& summary) const {
    ReadEventIdentity(summary);
    summary.CNPJCPF = FLeitor.rCampoCNPJCPF();
    summary.dhEvento = FLeitor.rCampoDatHor("dhEvento");
    summary.xEvento = FreeText("xEvento");
    summary.dhRecbto = FLeitor.rCampoDatHor("dhRecbto");
    summary.nProt = FLeitor.rCampoStr("nProt");
  }

  // Builds from a whole document the same summary that the service sends for others. Every group
  // is optional, and a field whose group is missing stays as it was.
  void ReadProcessedDocument(TresDFe& summary) {
    // The CTe spells this element with a small "e", so the family name cannot be appended as for
    // the others.
    if (FLeitor.Enter(1, FFamily == "CTe" ? "infCte" : "inf" + FFamily)) {
      // The key is cut from the Id attribute: Id="NFe" followed by 44 digits yields those digits,
      // without the prefix.
      summary.chDFe = LeftChars(TextBetween(FLeitor.Grupo(), "Id=\"" + FFamily, "\""), 44);
    }
    if (FLeitor.Enter(1, "emit")) ReadIssuer(summary);
    if (FLeitor.Enter(1, "ide")) {
      summary.dhEmi = FLeitor.rCampoDatHor("dhEmi");
      // Falls back to the element that holds a date without a time.
      if (summary.dhEmi.IsEmpty()) summary.dhEmi = FLeitor.rCampoDat("dEmi");
      summary.tpNF = StrToTipoNFe(FLeitor.rCampoStr("tpNF"));
    }
    if (FLeitor.Enter(1, "total")) summary.vNF = FLeitor.rCampoCurrency("vNF");
    // A CTe has its amount in vPrest instead. This is tried only while the value is still zero, so
    // a total already found is not replaced.
    if (summary.vNF == 0 && FLeitor.Enter(1, "vPrest")) summary.vNF = FLeitor.rCampoCurrency("vTPrest");
    if (FLeitor.Enter(1, "infProt")) {
      ReadProtocol(summary);
      summary.cSitDFe = SituationByStatus(FLeitor.rCampoInt("cStat"), summary.cSitDFe);
    }
  }

  // The event's own fields are read before detEvento and retEvento are entered, because the result
  // repeats names such as tpEvento and chDFe.
  void ReadProcessedEvent(TprocEvento& event) {
    event.Id = FLeitor.rAtributo("Id");
    ReadEventIdentity(event);
    event.tpAmb = StrToTipoAmbiente(FLeitor.rCampoStr("tpAmb"));
    event.CNPJ = ReadEventAuthor(FLeitor);
    event.dhEvento = FLeitor.rCampoDatHor("dhEvento");
    event.verEvento = FLeitor.rCampoStr("verEvento");
    if (FLeitor.Enter(2, "detEvento")) ReadEventDetails(event.detEvento);
    // The result's element may carry the family name or not; the second name is tried only when
    // the first is absent.
    if (FLeitor.Enter(2, "retEvento") || FLeitor.Enter(2, "retEvento" + FFamily)) ReadEventResult(event.RetinfEvento);
  }

  void ReadEventDetails(TprocEvento_DetEvento& details) {
    details.versao = FLeitor.rAtributo("versao");
    // Read before the CTe group is entered, which has an nProt of its own.
    details.nProt = FLeitor.rCampoStr("nProt");
    details.xJust = FreeText("xJust");
    details.xCorrecao = FreeText("xCorrecao");
    details.descEvento = FreeText("descEvento");
    if (FLeitor.Enter(3, "CTe")) {
      details.CTe.chCTe = FLeitor.rCampoStr("chCTe");
      details.CTe.modal = StrToModal(FLeitor.rCampoStr("modal"));
      details.CTe.dhEmi = FLeitor.rCampoDatHor("dhEmi");
      details.CTe.nProt = FLeitor.rCampoStr("nProt");
      details.CTe.dhRecbto = FLeitor.rCampoDatHor("dhRecbto");
    }
    if (FLeitor.Enter(3, "emit")) {
      details.emit = {.CNPJ = FLeitor.rCampoStr("CNPJ"), .IE = FLeitor.rCampoStr("IE"), .xNome = FreeText("xNome")};
    }
  }

  void ReadEventResult(TprocEvento_RetInfEvento& result) const {
    result.Id = FLeitor.rAtributo("Id");
    ReadStatus(FLeitor, result);
    // Replaces the text that ReadStatus stored, so that accents written as entities are decoded
    // here too. It must stay after that call.
    result.xMotivo = FreeText("xMotivo");
    ReadEventIdentity(result);
    result.xEvento = FreeText("xEvento");
    result.CNPJDest = FLeitor.rCampoStr("CNPJDest");
    result.dhRegEvento = FLeitor.rCampoDatHor("dhRegEvento");
    result.nProt = FLeitor.rCampoStr("nProt");
  }

  std::string FFamily;
  // Entering a group moves this reader. The methods that enter one are therefore not const, while
  // those that only read fields of the current group are.
  TLeitor FLeitor;
};

// All the documents of an answer are kept, so that the limit for one holds for their sum. It bounds the work too: what
// a document that fails had unpacked counts, and once the limit is reached no other document is unpacked.
Bytes UnpackWithin(std::string_view base64, size_t& budget) {
  constexpr char kSpent[] = "Documentos descompactados excedem o tamanho máximo";
  // Checked before decoding, so a document that comes after the limit was reached costs no work.
  if (budget == 0) throw ECompressionError(kSpent);
  try {
    // `budget` is the caller's own variable, shared by all documents of the answer.
    return UnpackBytes(DecodeBase64(base64), budget);
  } catch (const ECompressionError&) {
    // A budget that is now used up means the limit stopped this document, so the message names the
    // limit. Any other compression failure goes on unchanged.
    if (budget == 0) throw ECompressionError(kSpent);
    throw;
  }
}

// Forgets what was read of the document before it failed.
void KeepUnread(TdocZipCollectionItem& item, std::string_view element, std::string_view failure) {
  // Starting from an empty item, and not clearing fields one by one, ensures that a field added
  // later is forgotten too.
  TdocZipCollectionItem unread;
  unread.NSU = std::move(item.NSU);
  unread.schema = item.schema;
  unread.InfZip = std::move(item.InfZip);
  unread.Falha = failure;
  unread.Original = element;
  item = std::move(unread);
}

}  // namespace

bool TRetDistDFeInt::LerXml() {
  // Set before the root is checked, so the caller has the raw answer even when the result is
  // false.
  XML = Leitor.Arquivo();
  if (!Leitor.Enter(1, "retDistDFeInt")) return false;
  versao = Leitor.rAtributo("versao");
  ReadStatus(Leitor, *this);
  dhResp = Leitor.rCampoDatHor("dhResp");
  ultNSU = Leitor.rCampoStr("ultNSU");
  maxNSU = Leitor.rCampoStr("maxNSU");

  // Declared outside the loop, since the limit is for the answer as a whole.
  size_t budget = kMaxUnpackedSize;
  for (int n = 1; Leitor.Enter(2, "docZip", n); ++n) {
    TdocZipCollectionItem& item = docZip.New();
    // NSU and InfZip are filled outside the try block, so they are there for KeepUnread whatever
    // fails later.
    item.NSU = Leitor.rAtributo("NSU");
    item.InfZip = TextBetween(Leitor.Grupo(), ">", "</docZip");
    try {
      // Inside the try block because an unknown schema is a failure of this document alone.
      item.schema = StrToSchemaDFe(Leitor.rAtributo("schema"));
      DocumentReader(FtpDFe, UnpackWithin(item.InfZip, budget)).ReadInto(item);
    } catch (const std::bad_alloc&) {
      // Lack of memory says nothing about the document, so it ends the read. This handler has to
      // come first, as bad_alloc is itself a std::exception.
      throw;
    } catch (const std::exception& failure) {
      // The reader still stands on this docZip, since the unpacked document was read by another
      // one.
      KeepUnread(item, Leitor.Grupo(), failure.what());
    }
  }
  return true;
}

bool TRetDistDFeInt::LerXMLFromFile(std::string_view caminhoArquivo) {
  Leitor.CarregarArquivo(caminhoArquivo);
  return LerXml();
}

}  // namespace orsel
