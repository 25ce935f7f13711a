// Writing printer commands the way their manuals do: Command("1D 6B"_hex, symbology, SizeField(data.size(), 1), data).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "danfe/pos/pos_types.h"
#include "foundation/binary.h"
#include "platform/bytes.h"

namespace orsel {

class TVuroPosPrinter;

// Pairs of capital hexadecimal digits with one space between them; anything else does not compile.
template <size_t N>
struct HexLiteral {
  static_assert(N % 3 == 0);

  consteval HexLiteral(const char (&text)[N]) {
    for (size_t i = 0; i < N / 3; ++i) bytes[i] = static_cast<char>(Digit(text[3 * i]) * 16 + Digit(text[3 * i + 1]));
  }
  static consteval int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : throw "not a hexadecimal digit";
  }

  char bytes[N / 3]{};
};

template <HexLiteral Literal>
constexpr BytesView operator""_hex() {
  return {Literal.bytes, sizeof Literal.bytes};
}

inline void AppendToCommand(Bytes& command, BytesView bytes) { command += bytes; }
inline void AppendToCommand(Bytes& command, int byte) { command += ByteToAnsiChar(byte); }

// The parts one after the other; a number is its low byte.
template <class... Parts>
Bytes Command(const Parts&... parts) {
  Bytes command;
  (AppendToCommand(command, parts), ...);
  return command;
}

// A field of `fieldBytes` bytes, low byte first, that tells the printer how much data follows. Raises when the size
// does not fit, for the printer would run the rest of the data as commands.
Bytes SizeField(size_t size, int fieldBytes);

// Asking for the status

// The answer sets `member` when its byte at `index` has all the bits of `mask` set or, with `whenSet` false, clear.
struct StatusRule {
  uint8_t mask;
  TVuroPosTipoStatus member;
  bool whenSet = true;
  size_t index = 0;
};

struct StatusRequest {
  BytesView command;
  std::span<const StatusRule> rules;  // in the order of their bytes
  uint8_t answerSize = 1;
  bool mayStaySilent = false;
};

// Sends the requests in turn. A failure, or an answer that is too short, adds stErroLeitura and ends the reading.
void ReadStatus(TVuroPosPrinter& printer, std::initializer_list<StatusRequest> requests, TVuroPosPrinterStatus& status);

// Asking for the identification

// "name=value" and CR LF, the value being the printer's bytes.
std::string InfoLine(std::string_view name, BytesView value);
// The answer up to the terminator, without its first byte, which is a header.
Bytes AskForText(TVuroPosPrinter& printer, BytesView request, uint8_t terminator);

}  // namespace orsel
