#include "foundation/binary.h"

#include <openssl/evp.h>

#include <algorithm>
#include <optional>

#include "foundation/errors.h"
#include "foundation/text.h"

namespace orsel {
namespace {

// The byte that the first two characters spell, if they are hexadecimal.
std::optional<char> LeadingHexPair(std::string_view text) {
  if (text.size() < 2 || !IsHexDigit(text[0]) || !IsHexDigit(text[1])) return std::nullopt;
  const auto value = [](char digit) { return IsDecimalDigit(digit) ? digit - '0' : AsciiUpper(digit) - 'A' + 10; };
  return ByteToAnsiChar(value(text[0]) * 16 + value(text[1]));
}

const char* ControlName(uint8_t byte) {
  switch (byte) {
    case 0: return "NUL";
    case 1: return "SOH";
    case 2: return "STX";
    case 3: return "ETX";
    case 5: return "ENQ";
    case 6: return "ACK";
    case 8: return "BS";
    case 9: return "TAB";
    case 10: return "LF";
    case 12: return "FF";
    case 13: return "CR";
    case 17: return "WAK";
    case 21: return "NAK";
    case 27: return "ESC";
    case 28: return "FS";
    case 29: return "GS";
    default: return nullptr;
  }
}

}  // namespace

std::string IntToBinaryDigits(int64_t value, int width) {
  std::string digits(std::max(width, 0), '0');
  for (auto digit = digits.rbegin(); digit != digits.rend() && value > 0; ++digit, value >>= 1) *digit += value & 1;
  return digits;
}

int32_t BinaryDigitsToInt(std::string_view digits) {
  uint32_t value = 0;
  for (const char digit : digits) value = value << 1 | (digit == '1');
  return static_cast<int32_t>(value);
}

Bytes IntToLittleEndianBytes(int64_t value, int count) {
  Bytes data;
  for (int i = 0; i < count; ++i, value >>= 8) data += static_cast<char>(value & 0xFF);
  return data;
}

Bytes IntToBigEndianBytes(int64_t value, int count) {
  Bytes data = IntToLittleEndianBytes(value, count);
  std::reverse(data.begin(), data.end());
  return data;
}

int32_t BigEndianBytesToInt(BytesView data) {
  if (data.size() > 4) throw EConvertError("'$" + BytesToHexText(data) + "' is not a valid integer value");
  uint32_t value = 0;
  for (const uint8_t byte : data) value = value << 8 | byte;
  return static_cast<int32_t>(value);
}

std::string BytesToHexText(BytesView data) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(data.size() * 2);
  for (const uint8_t byte : data) text.append({kDigits[byte >> 4], kDigits[byte & 15]});
  return text;
}

Bytes HexTextToBytes(std::string_view text) {
  Bytes data;
  for (text = Trim(text); text.size() >= 2; text.remove_prefix(2)) data += LeadingHexPair(text).value_or(' ');
  return data;
}

Bytes UnescapeHexSequences(BytesView data) {
  Bytes result;
  for (size_t hit = data.find("\\x"); hit != data.npos; hit = data.find("\\x")) {
    const std::optional<char> byte = LeadingHexPair(data.substr(hit + 2));
    result += data.substr(0, byte ? hit : hit + 4);
    if (byte) result += *byte;
    data.remove_prefix(std::min(hit + 4, data.size()));
  }
  result += data;
  return result;
}

std::string EncodeBase64(BytesView data) {
  std::string text((data.size() + 2) / 3 * 4, '\0');  // OpenSSL's closing NUL falls on the string's own
  EVP_EncodeBlock(MutableUnsignedData(text), UnsignedData(data), static_cast<int>(data.size()));
  return text;
}

Bytes DecodeBase64(std::string_view text) {
  text = text.substr(0, text.find('='));
  std::string symbols;
  std::copy_if(text.begin(), text.end(), std::back_inserter(symbols), IsBase64Char);
  const size_t size = symbols.size() * 3 / 4;
  symbols.append((4 - symbols.size() % 4) % 4, 'A');  // OpenSSL takes whole groups of four
  Bytes data(symbols.size() / 4 * 3, '\0');
  EVP_DecodeBlock(MutableUnsignedData(data), UnsignedData(symbols), static_cast<int>(symbols.size()));
  data.resize(size);
  return data;
}

std::string ShowControlChars(BytesView data) {
  std::string text;
  for (const uint8_t byte : data) {
    if (byte >= ' ' && byte <= '~') {
      text += static_cast<char>(byte);
    } else {
      const char* name = ControlName(byte);
      text += '[' + (name ? name : std::to_string(byte)) + ']';
    }
  }
  return text;
}

Bytes XorScramble(BytesView data, BytesView key) {
  Bytes result(data);
  for (size_t i = 0; i < result.size() && !key.empty(); ++i) {
    if (const char keyByte = key[i % key.size()]; result[i] != keyByte) result[i] ^= keyByte;
  }
  return result;
}

}  // namespace orsel
