/*
 * Finds, cuts and rewrites XML by plain text search, without parsing it. Escaping and decoding
 * share one entity table: the public functions hand different slices of it to the same two loops,
 * Escape and Decode. The declaration functions rest mostly on GetXmlDeclaration, itself a
 * TextBetween, while DeclaresUtf8 and DeclaresAnsi judge the encoding on their own. No state is
 * kept between calls.
 */
#include "foundation/xml_text.h"

#include <algorithm>
#include <span>

#include "foundation/encoding.h"
#include "foundation/text.h"

namespace orsel {
namespace {

constexpr size_t npos = std::string_view::npos;

// The names that XML gives the encodings that ANSI stands for, in any letter case: those registered for ISO-8859-1
// and Windows-1252, and two common spellings.
constexpr std::string_view kAnsiEncodings[] = {
    "ISO-8859-1", "ISO_8859-1:1987", "ISO_8859-1", "iso-ir-100",   "latin1",        "l1",    "IBM819",
    "CP819",      "csISOLatin1",     "ISO8859-1",  "windows-1252", "cswindows1252", "cp1252"};

struct Entity {
  std::string_view name;
  std::string_view text;
};

// The first three are those that element content needs, the first five those that are written, and after the sixth
// come the accented letters.
constexpr Entity kEntities[] = {
    {"&amp;", "&"},    {"&lt;", "<"},     {"&gt;", ">"},     {"&quot;", "\""},  {"&#39;", "'"},    {"&apos;", "'"},
    {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},  {"&atilde;", "ã"}, {"&Atilde;", "Ã"},
    {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"}, {"&Eacute;", "É"}, {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},
    {"&iacute;", "í"}, {"&Iacute;", "Í"}, {"&oacute;", "ó"}, {"&Oacute;", "Ó"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"},
    {"&ocirc;", "ô"},  {"&Ocirc;", "Ô"},  {"&uacute;", "ú"}, {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},
    {"&ccedil;", "ç"}, {"&Ccedil;", "Ç"},
};
constexpr std::span<const Entity> kAllEntities = kEntities;
// The slices count positions in kEntities. A new entry among the first six would shift what is
// escaped and what is decoded; one at the end is decoded by both decoders and written by neither
// escape.
constexpr std::span<const Entity> kContentEntities = kAllEntities.first(3);
constexpr std::span<const Entity> kWrittenEntities = kAllEntities.first(5);
constexpr std::span<const Entity> kAccentEntities = kAllEntities.subspan(6);

// The length of the character at `at` when XML forbids it, else 0. In UTF-8, U+FFFE and U+FFFF are EF BF BE and BF.
size_t NonXmlCharacterAt(std::string_view text, size_t at) {
  // Unsigned, because where char is signed a byte from 0x80 up would be negative and pass for a
  // control character.
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20) return byte == '\t' || byte == '\n' || byte == '\r' ? 0 : 1;
  if (byte != 0xEF || !text.substr(at + 1).starts_with("\xBF")) return 0;
  return at + 2 < text.size() && (text[at + 2] == '\xBE' || text[at + 2] == '\xBF') ? 3 : 0;
}

// Also drops what XML forbids, so that no text escaped for a document can make it ill-formed.
std::string Escape(std::string_view text, std::span<const Entity> entities) {
  std::string result;
  result.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    if (const size_t forbidden = NonXmlCharacterAt(text, at); forbidden > 0) {
      // The loop adds the last step itself: a sequence of 3 bytes moves `at` by 2 here and by 1
      // there.
      at += forbidden - 1;
      continue;
    }
    const char c = text[at];
    // One byte is enough to compare, as the slices used for escaping hold one-byte texts. The
    // accented letters would not work here: in UTF-8 they share their first byte.
    const auto entity = std::find_if(entities.begin(), entities.end(), [c](const Entity& e) { return e.text[0] == c; });
    if (entity == entities.end()) {
      result += c;
    } else {
      result += entity->name;
    }
  }
  return result;
}

// Makes one pass: decoded text goes to the result and is not scanned again. An "&" that begins no
// listed name is copied alone and the search goes on right behind it, so "&&lt;" gives "&<" with
// the full table.
std::string Decode(std::string_view text, std::span<const Entity> entities) {
  std::string result;
  result.reserve(text.size());
  for (size_t hit = text.find('&'); hit != npos; hit = text.find('&')) {
    result += text.substr(0, hit);
    text.remove_prefix(hit);
    // Each name ends in its only semicolon, so no name is the beginning of another and the table's
    // order cannot change the match.
    const auto entity =
        std::find_if(entities.begin(), entities.end(), [text](const Entity& e) { return text.starts_with(e.name); });
    const bool known = entity != entities.end();
    result += known ? entity->text : "&";
    text.remove_prefix(known ? entity->name.size() : 1);
  }
  result += text;
  return result;
}

// The value of the declaration's encoding, as written; empty without one. A declaration stands at the very start.
std::string_view DeclaredEncoding(std::string_view xml) {
  constexpr std::string_view kOpening = "<?xml";
  xml = WithoutByteOrderMark(xml);
  // The white space after the opening keeps out instructions such as "<?xml-stylesheet"; the size
  // is compared first so that the index stays in range.
  if (!xml.starts_with(kOpening) || xml.size() == kOpening.size() || !IsXmlSpace(xml[kOpening.size()])) return {};
  const size_t end = xml.find("?>");
  if (end == npos) return {};
  const std::string_view declaration = xml.substr(0, end);
  constexpr std::string_view kName = "encoding";
  for (size_t name = declaration.find(kName); name != npos; name = declaration.find(kName, name + 1)) {
    // The declaration starts with "<?xml", so a hit is never at 0 and name - 1 is in range.
    if (!IsXmlSpace(declaration[name - 1])) continue;
    const std::string_view equals = TrimLeft(declaration.substr(name + kName.size()));
    if (!equals.starts_with('=')) continue;
    const std::string_view value = TrimLeft(equals.substr(1));
    // The closing quote must be the same as the opening one: for 'latin1' in single quotes, close
    // is 7 and the 6 characters between are returned. If value[0] is no quote, the next test
    // rejects it.
    const size_t close = value.empty() ? npos : value.find(value[0], 1);
    if ((value.starts_with('"') || value.starts_with('\'')) && close != npos) return value.substr(1, close - 1);
  }
  return {};
}

// The prefix, with its colon, under which `tag` first appears; empty when it appears under none.
std::string_view NamespacePrefix(std::string_view xml, std::string_view tag) {
  // For tag "infNFe" and "<nfe:infNFe>", colon is 4 and open is 0, so 4 characters from 1 on are
  // returned: "nfe:".
  const size_t colon = xml.find(':' + std::string(tag));
  const size_t open = colon == npos ? npos : xml.rfind('<', colon);
  return open == npos ? std::string_view() : xml.substr(open + 1, colon - open);
}

}  // namespace

bool DeclaresUtf8(std::string_view xml) {
  const std::string_view start = LeftChars(xml, 50);
  const size_t utf8 = FindNoCase(start, "utf-8");
  return utf8 != npos && FindNoCase(start, "encoding") < utf8;
}

bool DeclaresAnsi(std::string_view xml) {
  const std::string_view encoding = DeclaredEncoding(xml);
  return std::any_of(std::begin(kAnsiEncodings), std::end(kAnsiEncodings),
                     [encoding](std::string_view name) { return EqualsNoCase(name, encoding); });
}

std::string EnsureUtf8Xml(std::string_view xml) {
  if (DeclaresUtf8(xml)) return std::string(xml);
  // The search begins at 2 to pass over the "?" of "<?". It cuts out the whole target name, so
  // "<?xml-stylesheet" does not equal "<?xml" and stays in the text behind the new declaration.
  if (const std::string_view start = TrimLeft(xml); start.substr(0, start.find_first_of(" \t\r\n?", 2)) == "<?xml") {
    xml = start.substr(GetXmlDeclaration(start).size());
  }
  return std::string(kUtf8Declaration).append(xml);
}

std::string Utf8XmlToNative(std::string_view xml) {
  return DeclaresUtf8(xml) ? DropXmlDeclaration(Utf8BytesToNative(xml)) : std::string(xml);
}

std::string_view GetXmlDeclaration(std::string_view xml) { return TextBetween(xml, "<?", "?>", true); }

std::string DropXmlDeclaration(std::string_view xml) { return ReplaceFirst(xml, GetXmlDeclaration(xml), {}); }

std::string AddXmlDeclarationIfMissing(std::string_view xml, std::string_view declaration) {
  // Any "<?...?>" in `xml` counts as a declaration, and a `declaration` without both marks is
  // ignored; in either case `xml` comes back unchanged.
  const bool add = declaration.starts_with("<?") && declaration.ends_with("?>") && GetXmlDeclaration(xml).empty();
  return std::string(add ? declaration : "").append(xml);
}

std::string EscapeXml(std::string_view text) { return Escape(text, kWrittenEntities); }

std::string EscapeXmlContent(std::string_view text) { return Escape(text, kContentEntities); }

bool HoldsNonXmlCharacters(std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (NonXmlCharacterAt(text, at) > 0) return true;
  }
  return false;
}

std::string WithoutNonXmlCharacters(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length = NonXmlCharacterAt(text, at);
    if (length == 0) result += text[at];
    at += std::max<size_t>(length, 1);
  }
  return result;
}

std::string DecodeXmlEntities(std::string_view text) { return Decode(text, kAllEntities); }

std::string DecodeAccentEntities(std::string_view text) {
  std::string result;
  for (size_t open = text.find("<![CDATA["); open != npos; open = text.find("<![CDATA[")) {
    const size_t close = text.find("]]>", open);
    // An unclosed section reaches to the end, so the rest stays undecoded; otherwise the 3 bytes
    // of "]]>" belong to the section.
    const size_t end = close == npos ? text.size() : close + 3;
    result += Decode(text.substr(0, open), kAccentEntities);
    result += text.substr(open, end - open);  // literal, as CDATA is
    text.remove_prefix(end);
  }
  return result += Decode(text, kAccentEntities);
}

std::string ConvertXmlEntities(BytesView data, bool decode, bool isUtf8) {
  return decode ? DecodeXmlEntities(BytesToNative(data, isUtf8)) : EscapeXml(FromAnsi(data));
}

std::string ReplaceEntityViaAnsi(std::string_view text, std::string_view entity, std::string_view replacement) {
  return ReplaceAll(text, entity, replacement);
}

std::string_view ExtractElement(std::string_view xml, std::string_view tag, bool withTags, bool tryPrefix) {
  const std::string name(tag);
  // Only the start tag is matched by its beginning. With tag "inf", "<infNFe>" is a hit but still
  // needs a later "</inf>", else the prefix is tried.
  if (const size_t open = FindNoCase(xml, '<' + name); open != npos) {
    const std::string endTag = "</" + name + '>';
    if (const size_t close = FindNoCase(xml, endTag, open); close != npos) {
      if (withTags) return xml.substr(open, close + endTag.size() - open);
      // Skips attributes: in <a x="1">t</a> the ">" is at 8, content is 9 and close is 10. The
      // minimum covers a start tag without a ">" of its own: in "<a</a>" the first ">" is the end
      // tag's, and the content becomes empty.
      const size_t content = std::min(xml.find('>', open) + 1, close);
      return xml.substr(content, close - content);
    }
  }
  const std::string_view prefix = tryPrefix ? NamespacePrefix(xml, tag) : std::string_view();
  return prefix.empty() ? std::string_view() : ExtractElement(xml, std::string(prefix) + name, withTags, false);
}

std::string_view ExtractFirstElement(std::initializer_list<std::string_view> tags, std::string_view xml, bool withTags,
                                     bool tryPrefix) {
  for (const std::string_view tag : tags) {
    if (const auto element = Trim(ExtractElement(xml, tag, withTags, tryPrefix)); !element.empty()) return element;
  }
  return {};
}

std::string_view TextBetween(std::string_view text, std::string_view startMark, std::string_view endMark,
                             bool withMarks) {
  const size_t start = text.find(startMark);
  if (start == npos) return {};
  // The search for the end starts behind the start mark, so the two cannot share a character:
  // "<?>" gives nothing for "<?" and "?>".
  const size_t inside = start + startMark.size();
  const size_t end = text.find(endMark, inside);
  if (end == npos) return {};
  return withMarks ? text.substr(start, end + endMark.size() - start) : text.substr(inside, end - inside);
}

std::string_view ReadElementText(std::string_view xml, std::string_view tag, bool ignoreCase) {
  const auto find = [ignoreCase](std::string_view text, const std::string& part) {
    return ignoreCase ? FindNoCase(text, part) : text.find(part);
  };
  const std::string name(tag);
  const size_t open = find(xml, '<' + name + '>');
  if (open == npos) return {};
  const std::string_view rest = xml.substr(open + name.size() + 2);
  const size_t close = find(rest, "</" + name + '>');
  return close == npos ? LeftChars(rest, NativeLength(rest) - 1) : rest.substr(0, close);
}

}  // namespace orsel
