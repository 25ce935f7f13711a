// XML handled as text, without a tree. Nothing here raises: what is missing gives an empty result. A returned view
// points into the argument.
//
// XML that is ready to sign, send or store is in "UTF-8 form": the text behind a UTF-8 declaration.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace orsel {

inline constexpr char kUtf8Declaration[] = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// XML's white space: blank, tab, line feed and carriage return.
constexpr bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "encoding" and then "utf-8" occur within the first 50 characters, in any letter case.
bool DeclaresUtf8(std::string_view xml);
// The declaration at the very start, after any byte-order mark, names ISO-8859-1 or Windows-1252: ANSI's encodings.
bool DeclaresAnsi(std::string_view xml);
// Puts the UTF-8 declaration in front, in place of any other, unless it is declared already.
std::string EnsureUtf8Xml(std::string_view xml);
// Removes the declaration of XML that declares UTF-8; other text is unchanged.
std::string Utf8XmlToNative(std::string_view xml);

// From the first "<?" through the next "?>", wherever it stands.
std::string_view GetXmlDeclaration(std::string_view xml);
std::string DropXmlDeclaration(std::string_view xml);
std::string AddXmlDeclarationIfMissing(std::string_view xml, std::string_view declaration);

// The characters that XML 1.0 allows nowhere, not even as a reference: the C0 controls but TAB, LF and CR, and U+FFFE
// and U+FFFF. Bytes that are not UTF-8 are left alone.
bool HoldsNonXmlCharacters(std::string_view text);
std::string WithoutNonXmlCharacters(std::string_view text);

// & < > " and ' (as "&#39;"). Both escapes drop what HoldsNonXmlCharacters finds.
std::string EscapeXml(std::string_view text);
// Only & < >: enough for an element's content.
std::string EscapeXmlContent(std::string_view text);
// The five XML entities, "&#39;" and the accented Portuguese letters ("&ccedil;"), once: "&amp;lt;" gives "&lt;".
std::string DecodeXmlEntities(std::string_view text);
// Only the accented letters, so that escaped text cannot turn into markup; none inside a CDATA section.
std::string DecodeAccentEntities(std::string_view text);

// DecodeXmlEntities of UTF-8 or ANSI bytes, or EscapeXml of ANSI bytes.
std::string ConvertXmlEntities(BytesView data, bool decode = true, bool isUtf8 = true);
// Replaces every occurrence; characters outside the ANSI code page survive.
std::string ReplaceEntityViaAnsi(std::string_view text, std::string_view entity, std::string_view replacement);

// The content, or the whole, of the first element whose name BEGINS with `tag`, ignoring case. With `tryPrefix` a
// miss is tried again under the namespace prefix that the document puts before `tag`.
std::string_view ExtractElement(std::string_view xml, std::string_view tag, bool withTags = false,
                                bool tryPrefix = true);
// The first of the names for which ExtractElement gives more than white space, trimmed.
std::string_view ExtractFirstElement(std::initializer_list<std::string_view> tags, std::string_view xml,
                                     bool withTags = false, bool tryPrefix = true);

// Between the first `startMark` and the first `endMark` after it.
std::string_view TextBetween(std::string_view text, std::string_view startMark, std::string_view endMark,
                             bool withMarks = false);
// The content of the first "<tag>" without attributes. Unclosed, it runs up to the last character of `xml`.
std::string_view ReadElementText(std::string_view xml, std::string_view tag, bool ignoreCase = true);

}  // namespace orsel
