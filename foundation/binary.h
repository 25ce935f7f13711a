// Bits, bytes and their textual forms. A value too wide for its place loses its higher bits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace orsel {

// Only the low five bits of `bit` count.
constexpr bool IsBitSet(int32_t value, int bit) { return (static_cast<uint32_t>(value) >> (bit & 31) & 1) != 0; }
constexpr void TurnBitOn(int32_t& value, int bit) { value |= static_cast<int32_t>(1U << (bit & 31)); }
constexpr char ByteToAnsiChar(int value) { return static_cast<char>(value & 0xFF); }

// Most significant bit first; a negative value gives zeros.
std::string IntToBinaryDigits(int64_t value, int width);
// Any character but "1" is a zero bit.
int32_t BinaryDigitsToInt(std::string_view digits);

Bytes IntToLittleEndianBytes(int64_t value, int count);
Bytes IntToBigEndianBytes(int64_t value, int count);
// Raises EConvertError for more than four bytes.
int32_t BigEndianBytesToInt(BytesView data);

// Upper case, two digits for each byte.
std::string BytesToHexText(BytesView data);
// A pair that is not hexadecimal gives a space; a final single character is ignored.
Bytes HexTextToBytes(std::string_view text);
// Replaces each "\x" and two hexadecimal digits by that byte, in one pass.
Bytes UnescapeHexSequences(BytesView data);

// RFC 4648, on one line.
std::string EncodeBase64(BytesView data);
// Skips whatever is outside the alphabet, line breaks included, and stops at the padding. Never raises.
Bytes DecodeBase64(std::string_view text);

// For logs: "[ESC]", "[200]" and the like in place of everything but printable ASCII.
std::string ShowControlChars(BytesView data);

// XOR with the repeated key, except that a byte equal to its key byte stays, so that no NUL appears. This hides a
// value from a glance and is no encryption; stored configuration files depend on the exact form.
Bytes XorScramble(BytesView data, BytesView key);

}  // namespace orsel
