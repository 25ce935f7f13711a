// Between text and the bytes of an encoding. See also ToAnsi, FromAnsi, EncodeText and DecodeText.
#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/code_page.h"

namespace orsel {

// The text reduced to the ANSI code page: other characters become "?".
std::string NativeViaAnsi(std::string_view text);

// The library's text already is UTF-8; these two mark the places where that matters.
inline Bytes NativeToUtf8Bytes(std::string_view text) { return Bytes(text); }
constexpr std::string_view NativeFromLiteral(std::string_view text) { return text; }

// Bytes that are not valid UTF-8 are all read as ANSI instead.
std::string Utf8BytesToNative(BytesView data);
inline std::string AnsiBytesToNative(BytesView data) { return FromAnsi(data); }
std::string BytesToNative(BytesView data, bool isUtf8);

// These three stop at the first NUL.
Bytes WideToCodePage(std::string_view text, int codePage);
std::string CodePageToWide(BytesView data, int codePage);
Bytes RecodeBytes(BytesView data, int targetCodePage, int sourceCodePage);

// The text without the UTF-8 byte-order mark that may stand at its start.
std::string_view WithoutByteOrderMark(std::string_view text);

// The content of a text file: UTF-8 or UTF-16 when a byte-order mark says so (the mark is dropped), otherwise ANSI.
std::string DecodeTextFile(BytesView content);
// The content of an INI file: as above, but UTF-8 also when it is valid UTF-8, the library's own encoding.
std::string DecodeIniFile(BytesView content);
// The content of an XML file: as an INI file's, UTF-8 being XML's default, unless its declaration names ISO-8859-1 or
// Windows-1252: then ANSI. A byte-order mark outweighs the declaration.
std::string DecodeXmlFile(BytesView content);

}  // namespace orsel
