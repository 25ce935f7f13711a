#include "danfe/escpos_text.h"

#include <algorithm>
#include <cstdint>

#include "foundation/encoding.h"
#include "foundation/text.h"
#include "foundation/text_layout.h"

namespace orsel {
namespace {

constexpr char kLessThanStandIn = '\x7F';

std::string Neutralised(std::string_view text, std::string_view controlsKept) {
  // The printer makes this reduction too. Made first, it cannot bring forth a character that was not examined here.
  std::string result = NativeViaAnsi(text);
  for (char& c : result) {
    const bool isControl = static_cast<uint8_t>(c) < ' ' || c == kLessThanStandIn;
    if (isControl && controlsKept.find(c) == controlsKept.npos) c = ' ';
    if (c == '<') c = kLessThanStandIn;
  }
  return result;
}

std::string WithoutPadding(std::string_view text) {
  std::string result(Trim(text));
  result.erase(std::unique(result.begin(), result.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
               result.end());
  return result;
}

}  // namespace

std::string Literal(std::string_view text) { return Neutralised(text, {}); }

std::string LiteralLines(std::string_view text) { return Neutralised(text, kCrLf); }

// One block around a whole field would not do, since the field could close it.
std::string FinishLiterals(std::string_view line) {
  return ReplaceAll(line, {&kLessThanStandIn, 1}, "<ignorar_tags><</ignorar_tags>");
}

std::string AmountLine(std::string_view label, std::string_view amount, int width) {
  const int room = width - NativeLength(amount);
  std::string left(TrimLeft(label));
  if (NativeLength(left) >= room) left = WithoutPadding(left);
  if (NativeLength(left) < room) return FillRight(left, room).append(amount);
  return WrapLines(left, width).append(kCrLf).append(SpacesOf(room)).append(amount);
}

}  // namespace orsel
