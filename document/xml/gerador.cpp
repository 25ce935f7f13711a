/*
 * Builds an XML document by appending to one string, with a TXT rendering and a list of alerts
 * beside it. Groups pass through wGrupo, which also keeps the path and the indentation. Fields
 * pass through wCampo, which has FieldText convert the value, checks its size, fills a TXT slot
 * and writes the element. The methods for document numbers and for prefixed names prepare their
 * arguments and end in these two. Path and indentation are shared state, so groups have to be
 * closed in the reverse order of their opening, which Group does by scope.
 */
#include "document/xml/gerador.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "document/code_validity.h"
#include "document/model/parties.h"
#include "document/xml/field_text.h"
#include "document/xml/xml_filters.h"
#include "foundation/encoding.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/code_page.h"

namespace orsel {
namespace {

using enum TzdlTipoCampo;

constexpr int kCpfLength = 11;
constexpr int kCnpjLength = 14;

// Cuts the attributes off, so 'det nItem="1"' gives "det". A tag without a space is returned
// whole.
std::string_view ElementName(std::string_view tag) { return tag.substr(0, tag.find(' ')); }

// Removes the first "<name>" from the path.
void RemoveStartTag(std::string& path, std::string_view name) {
  for (size_t at = path.find('<'); at != path.npos; at = path.find('<', at + 1)) {
    const std::string_view rest = std::string_view(path).substr(at + 1);
    // The ">" has to follow the name at once, so that a search for "id" passes over "<ide>".
    if (!rest.starts_with(name) || !rest.substr(name.size()).starts_with('>')) continue;
    path.erase(at, name.size() + 2);
    return;
  }
}

}  // namespace

void TGerador::wGrupo(std::string_view tag, std::string_view id, bool identar) {
  if (FTxt.IsActive()) OpenTxtRecords(tag, id);
  if (!StartsWithListItem(tag, IgnorarTagNivel)) TrackPath(tag);

  const bool isClosing = tag.starts_with('/');
  // The level drops before a closing tag is written and rises after an opening one, so both stand
  // in the same column.
  if (identar && isClosing) --Opcoes.NivelIdentacao;
  if (!IgnorarTagIdentacao.empty() && StartsWithListItem(tag, IgnorarTagIdentacao)) --Opcoes.NivelIdentacao;
  BeginLine();
  ArquivoFormatoXML += '<';
  ArquivoFormatoXML += tag;
  ArquivoFormatoXML += '>';
  EndLine();
  if (identar && !isClosing) ++Opcoes.NivelIdentacao;
}

// The first attribute counts as a field of the group.
void TGerador::OpenTxtRecords(std::string_view tag, std::string_view id) {
  FTxt.Open(id, ElementName(tag));
  if (!Contains(tag, "=\"") && !Contains(tag, "= \"")) return;
  // For 'infNFe versao="4.00"' this fills the slot "versao" with 4.00. Entities are decoded
  // because the tag is already XML, while the TXT takes plain text.
  gtCampo(Trim(TextBetween(tag, " ", "=")), DecodeXmlEntities(TextBetween(tag, "\"", "\"")));
}

void TGerador::TrackPath(std::string_view tag) {
  if (!tag.starts_with('/')) {
    TagNivel += '<';
    TagNivel += tag;
    TagNivel += '>';
  } else if (tag.starts_with("/det")) {
    // An item's start tag carries its number, so it cannot be found by name.
    TagNivel.resize(std::min(TagNivel.find("<det"), TagNivel.size()));
  } else {
    RemoveStartTag(TagNivel, tag.substr(1));
  }
}

// Alerts come first, so they are raised even when SomenteValidar ends the call before anything is
// written. One field can raise two, for its content and for its size.
void TGerador::wCampo(const Field& field, const FieldValue& valor) {
  const FieldText content(field, valor, {Opcoes.DecimalChar, Opcoes.SuprimirDecimais});
  if (content.isInvalid) wAlerta(field, kAlertInvalid);
  CheckSize(field, valor, content);
  if (Opcoes.SomenteValidar) return;

  // The TXT slot is filled even when the XML leaves the element out.
  if (FTxt.IsActive()) gtCampo(field.TAG, content.isEmpty ? std::string_view() : content.text);
  if (!content.isEmpty || field.ocorrencias == kRequired) WriteElement(field, content);
}

// Raises one alert at most, and excess length takes precedence. A required field with min 0 may be
// empty without an alert, which WriteNationalDocument relies on for foreign parties. A single
// character is not reported as too short.
void TGerador::CheckSize(const Field& field, const FieldValue& valor, const FieldText& content) {
  const int length = NativeLength(content.text);
  std::string_view alert;
  if (length > content.max) {
    alert = kAlertTooLong;
  } else if (content.isEmpty && field.ocorrencias == kRequired && content.min > 0) {
    alert = kAlertEmpty;
  } else if (length < content.min && length > 1) {
    alert = kAlertTooShort;
  } else {
    return;
  }
  // The quoted value is the one the caller gave, before trimming, padding or rounding.
  if (content.isEmpty || field.secret) {
    wAlerta(field, alert);
  } else {
    wAlerta(field, fmt::format("{} [{}]", alert, FieldValueToText(valor)));
  }
}

void TGerador::WriteElement(const Field& field, const FieldText& content) {
  std::string& xml = ArquivoFormatoXML;
  BeginLine();
  xml += '<';
  xml += field.TAG;
  if (!field.Atributo.empty()) xml.append(" ").append(field.Atributo);
  if (content.isEmpty && Opcoes.TagVaziaNoFormatoResumido) {
    xml += '/';
  } else {
    xml += '>';
    // An empty field may still hold padded zeros or a formatted blank date, so its text is dropped
    // here.
    const std::string_view text = content.isEmpty ? std::string_view() : content.text;
    // ParseTextoXML outranks escaped, which is why Field::OnlyEscaped turns it off as well.
    if (field.ParseTextoXML) {
      AppendFilteredXmlText(xml, text, {Opcoes.RetirarEspacos, Opcoes.RetirarAcentos});
    } else if (field.escaped) {
      xml += EscapeXmlContent(text);
    } else {
      xml += text;
    }
    xml += '<';
    xml += '/';
    xml += field.TAG;
  }
  xml += '>';
  EndLine();
}

void TGerador::BeginLine() {
  if (Opcoes.IdentarXML) ArquivoFormatoXML += SpacesOf(Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao);
}

void TGerador::EndLine() {
  if (Opcoes.IdentarXML) ArquivoFormatoXML += kCrLf;
}

void TGerador::wGrupoNFSe(std::string_view tag, std::string_view id, bool identar) {
  // The prefix goes behind the slash of a closing tag: with "ns:", "/Rps" becomes "/ns:Rps".
  wGrupo(std::string(tag).insert(tag.starts_with('/') ? 1 : 0, Prefixo), id, identar);
}

void TGerador::wCampoNFSe(const Field& field, const FieldValue& valor) {
  // Field only views its tag. The joined name is a temporary that lives until wCampo returns,
  // which is long enough.
  wCampo(field.Named(Prefixo + std::string(field.TAG)), valor);
}

void TGerador::wCampoCNPJCPF(std::string_view idCNPJ, std::string_view idCPF, std::string_view document,
                             PartyDocument options) {
  std::string digits = DigitsOnly(document);
  // Ten digits are taken as a CPF and padded to 11, twelve as a CNPJ and padded to 14.
  const bool isCpf = !digits.empty() && digits.size() <= kCpfLength;
  const Field field = isCpf ? Field{tcStr, idCPF, "CPF", 0, kCpfLength, options.ocorrencias}
                            : Field{tcStr, idCNPJ, "CNPJ", 0, kCnpjLength, options.ocorrencias};
  // A required document without digits becomes 14 zeros under CNPJ. An optional one stays empty
  // and is left out.
  if (options.PreencheZeros && (!digits.empty() || options.ocorrencias == kRequired)) {
    digits = FillLeft(digits, field.max, '0');
  }
  wCampo(field, digits);
  if (digits.empty()) return;

  if (!(isCpf ? IsValidCPF(digits) : IsValidCNPJ(digits))) wAlerta(field.Described(field.TAG), kAlertInvalid);
  // After padding, this holds only for more than 14 digits. Without PreencheZeros it also holds
  // for numbers that are too short.
  if (std::cmp_not_equal(digits.size(), field.max)) {
    wAlerta(fmt::format("{}-{}", idCNPJ, idCPF), "CNPJ-CPF", "CNPJ/CPF", kAlertInvalid);
  }
}

void TGerador::wCampoCNPJ(std::string_view id, std::string_view cnpj, int cPais, Occurrence ocorrencias) {
  WriteNationalDocument({tcEsp, id, "CNPJ", kCnpjLength, kCnpjLength, ocorrencias, "CNPJ(MF)"}, cnpj, cPais,
                        IsValidCNPJ);
}

void TGerador::wCampoCPF(std::string_view id, std::string_view cpf, int cPais, Occurrence ocorrencias) {
  WriteNationalDocument({tcEsp, id, "CPF", kCpfLength, kCpfLength, ocorrencias, "CPF"}, cpf, cPais, IsValidCPF);
}

void TGerador::WriteNationalDocument(const Field& field, std::string_view document, int cPais,
                                     bool (*isValid)(std::string_view)) {
  if (cPais != kBrazilCountryCode) {
    // kRequired replaces the caller's occurrence so that the empty element is written even for an
    // optional field, and the zero limits keep CheckSize silent.
    wCampo({tcStr, field.ID, field.TAG, 0, 0, kRequired}, "");
    return;
  }
  const std::string digits = DigitsOnly(document);
  wCampo(field, digits);
  if (!isValid(digits)) wAlerta(field, kAlertInvalid);
}

void TGerador::wAlerta(std::string_view id, std::string_view tag, std::string_view descricao, std::string_view alerta) {
  if (Trim(alerta).empty()) return;
  // The path is read at the time of the call, so an alert names the groups that are open at that
  // moment.
  std::string line = ReplaceAll(Opcoes.FormatoAlerta, "%TAGNIVEL%", TagNivel);
  line = ReplaceAll(line, "%TAG%", tag);
  line = ReplaceAll(line, "%ID%", id);
  line = ReplaceAll(line, "%MSG%", alerta);
  ListaDeAlertas.push_back(ReplaceAll(line, "%DESCRICAO%", Trim(descricao)));
}

void TGerador::gtAjustarRegistros(std::string_view documentId) {
  if (FTxt.IsActive()) ArquivoFormatoTXT = FTxt.Finish(documentId);
}

bool TGerador::SalvarArquivo(std::string_view caminhoArquivo, TzdlFormatoGravacao formatoGravacao) const {
  const bool isXml = formatoGravacao == TzdlFormatoGravacao::fgXML;
  // The line break goes onto a copy, and the document in memory stays as it was.
  const std::string text = (isXml ? ArquivoFormatoXML : ArquivoFormatoTXT) + kCrLf;
  SaveBytesToFile(caminhoArquivo, isXml && DeclaresUtf8(text) ? NativeToUtf8Bytes(text) : ToAnsi(text));
  return true;
}

Group::Group(TGerador& out, std::string_view tag, std::string_view id)
    : FOut(out), FEnclosingLevel(out.FTxt.IDNivel), FExceptionsInFlight(std::uncaught_exceptions()) {
  // FEnclosingLevel has been read by now. It has to come before wGrupo, which opens the TXT
  // records of the new group.
  FClosingTag += ElementName(tag);
  out.wGrupo(tag, id);
}

Group::~Group() noexcept(false) {
  // Comparing counts, rather than testing for any exception, lets a Group that is created during
  // unwinding still close normally. An abandoned group leaves TagNivel and NivelIdentacao as they
  // stand.
  if (std::uncaught_exceptions() > FExceptionsInFlight) return;  // the document is abandoned
  FOut.wGrupo(FClosingTag);
  // Restored last, because the closing wGrupo also calls FTxt.Open.
  FOut.FTxt.IDNivel = FEnclosingLevel;
}

}  // namespace orsel
