#include "foundation/encoding.h"

#include <cstdint>

#include "foundation/xml_text.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

constexpr BytesView kUtf8Mark = "\xEF\xBB\xBF";
constexpr BytesView kLittleEndianMark = "\xFF\xFE";
constexpr BytesView kBigEndianMark = "\xFE\xFF";

std::string_view BeforeNul(std::string_view data) { return data.substr(0, data.find('\0')); }

std::string DecodeUtf16(BytesView data, bool bigEndian) {
  std::u16string units;
  for (; data.size() >= 2; data.remove_prefix(2)) {
    const auto high = static_cast<uint8_t>(data[bigEndian ? 0 : 1]);
    const auto low = static_cast<uint8_t>(data[bigEndian ? 1 : 0]);
    units += static_cast<char16_t>(high << 8 | low);
  }
  return FromUtf16(units);
}

std::string DecodeFile(BytesView content, bool unmarkedIsUtf8) {
  if (content.starts_with(kUtf8Mark)) return Utf8BytesToNative(content.substr(kUtf8Mark.size()));
  if (content.starts_with(kLittleEndianMark) || content.starts_with(kBigEndianMark)) {
    return DecodeUtf16(content.substr(2), content.starts_with(kBigEndianMark));
  }
  return BytesToNative(content, unmarkedIsUtf8);
}

}  // namespace

std::string NativeViaAnsi(std::string_view text) { return IsAscii(text) ? std::string(text) : FromAnsi(ToAnsi(text)); }

std::string Utf8BytesToNative(BytesView data) { return IsValidUtf8(data) ? std::string(data) : FromAnsi(data); }

std::string BytesToNative(BytesView data, bool isUtf8) { return isUtf8 ? Utf8BytesToNative(data) : FromAnsi(data); }

Bytes WideToCodePage(std::string_view text, int codePage) { return EncodeText(BeforeNul(text), codePage); }

std::string CodePageToWide(BytesView data, int codePage) { return DecodeText(BeforeNul(data), codePage); }

Bytes RecodeBytes(BytesView data, int targetCodePage, int sourceCodePage) {
  return WideToCodePage(CodePageToWide(data, sourceCodePage), targetCodePage);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kUtf8Mark) ? text.substr(kUtf8Mark.size()) : text;
}

std::string DecodeTextFile(BytesView content) { return DecodeFile(content, false); }

std::string DecodeIniFile(BytesView content) { return DecodeFile(content, true); }

std::string DecodeXmlFile(BytesView content) { return DecodeFile(content, !DeclaresAnsi(content)); }

}  // namespace orsel
