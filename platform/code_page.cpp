/*
 * Converts between UTF-8 and 8-bit code pages through one table per page, used in both directions.
 * Encoding searches the table for a character, and decoding indexes it by byte. ANSI and UTF-8 are
 * handled before any table is chosen, and Latin-1 is marked by an empty table.
 */
#include "platform/code_page.h"

#include <cstdint>
#include <stdexcept>

#include "platform/unicode.h"

namespace orsel {
namespace {

// The characters of bytes 128 to 255, sixteen to a row; the lower half is ASCII in all of these code pages.
using UpperHalf = std::u16string_view;

// The position in the string is the byte minus 0x80: "é" is at index 2, so it is byte 0x82. Moving
// one character changes both directions.
constexpr UpperHalf k437 =
    u"ÇüéâäàåçêëèïîìÄÅ"
    u"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»"
    u"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    u"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩"
    u"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\xA0";
constexpr UpperHalf k850 =
    u"ÇüéâäàåçêëèïîìÄÅ"
    u"ÉæÆôöòûùÿÖÜø£Ø×ƒ"
    u"áíóúñÑªº¿®¬½¼¡«»"
    u"░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
    u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤"
    u"ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀"
    u"ÓßÔÒõÕµþÞÚÛÙýÝ¯´"
    u"\xAD±‗¾¶§÷¸°¨·¹³²■\xA0";
constexpr UpperHalf k852 =
    u"ÇüéâäůćçłëŐőîŹÄĆ"
    u"ÉĹĺôöĽľŚśÖÜŤťŁ×č"
    u"áíóúĄąŽžĘę¬źČş«»"
    u"░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐"
    u"└┴┬├─┼Ăă╚╔╩╦╠═╬¤"
    u"đĐĎËďŇÍÎě┘┌█▄ŢŮ▀"
    u"ÓßÔŃńňŠšŔÚŕŰýÝţ´"
    u"\xAD˝˛ˇ˘§÷¸°¨˙űŘř■\xA0";
constexpr UpperHalf k860 =
    u"ÇüéâãàÁçêÊèÍÔìÃÂ"
    u"ÉÀÈôõòÚùÌÕÜ¢£Ù₧Ó"
    u"áíóúñÑªº¿Ò¬½¼¡«»"
    u"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    u"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩"
    u"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\xA0";
// Bytes that Windows-1252 leaves unassigned, such as 0x81, stand for the code point of the same
// number, so they survive decoding and encoding.
constexpr UpperHalf k1252 =
    u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F"
    u"\x90‘’“”•–—˜™š›œ\x9DžŸ"
    u"\xA0¡¢£¤¥¦§¨©ª«¬\xAD®¯"
    u"°±²³´µ¶·¸¹º»¼½¾¿"
    u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"
    u"ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
    u"àáâãäåæçèéêëìíîï"
    u"ðñòóôõö÷øùúûüýþÿ";
// DecodeText indexes up to 127 without a check, so a row with a missing character must not
// compile.
static_assert(k437.size() == 128 && k850.size() == 128 && k852.size() == 128 && k860.size() == 128 &&
              k1252.size() == 128);

// Empty for Latin-1, whose bytes are their own code points.
UpperHalf UpperHalfOf(int codePage) {
  switch (codePage) {
    case 437: return k437;
    case 850: return k850;
    case 852: return k852;
    case 860: return k860;
    case 1252: return k1252;
    case kCodePageLatin1: return {};
    default: throw std::invalid_argument("Página de código desconhecida: " + std::to_string(codePage));
  }
}

char EncodeCharacter(char32_t c, UpperHalf table) {
  // Without a table, everything below 0x100 is its own byte; with one, only ASCII is.
  if (c < (table.empty() ? 0x100U : 0x80U)) return static_cast<char>(c);
  // The range check comes before the cast, which would otherwise cut U+100E9 down to U+00E9 and
  // encode it as "é" instead of "?".
  const size_t index = c <= 0xFFFF ? table.find(static_cast<char16_t>(c)) : table.npos;
  return index == table.npos ? '?' : static_cast<char>(0x80 + index);
}

}  // namespace

Bytes EncodeText(std::string_view text, int codePage) {
  if (codePage == kCodePageAnsi) return ToAnsi(text);
  if (codePage == kCodePageUtf8) return Bytes(text);
  // Looked up before the ASCII shortcut, so an unknown code page raises even for text that needs
  // no conversion.
  const UpperHalf table = UpperHalfOf(codePage);
  if (IsAscii(text)) return Bytes(text);

  Bytes data;
  data.reserve(text.size());
  // NextCodePoint moves `offset` on, which is why the loop has no step of its own.
  for (size_t offset = 0; offset < text.size();) data += EncodeCharacter(NextCodePoint(text, offset), table);
  return data;
}

std::string DecodeText(BytesView data, int codePage) {
  if (codePage == kCodePageAnsi) return FromAnsi(data);
  if (codePage == kCodePageUtf8) return IsValidUtf8(data) ? std::string(data) : FromUtf16(ToUtf16(data));
  const UpperHalf table = UpperHalfOf(codePage);
  if (IsAscii(data)) return std::string(data);

  std::string text;
  text.reserve(data.size());
  // The unsigned type keeps bytes from 0x80 up positive for the index. In page 850, 0x87 reads
  // entry 7, "ç".
  for (const uint8_t byte : data) AppendUtf8(text, byte < 0x80 || table.empty() ? byte : table[byte - 0x80]);
  return text;
}

}  // namespace orsel
