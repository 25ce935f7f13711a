// Outside text and amounts on a receipt that is written in the POS printer's tag language.
//
// Outside text takes two steps. Literal makes it harmless and keeps one character for each that will be printed, so it
// can be measured, cut and wrapped together with markup. FinishLiterals is then applied once, to the composed line.
#pragma once

#include <string>
#include <string_view>

namespace orsel {

// Control characters become spaces, and "<" a stand-in that opens no tag.
std::string Literal(std::string_view text);
// The same, but line breaks stay.
std::string LiteralLines(std::string_view text);
// Writes each stand-in as the markup that prints a "<".
std::string FinishLiterals(std::string_view line);

// The label on the left and the amount on the right of `width` columns. Nothing is cut: when the two do not fit, the
// label's runs of spaces shrink to one, and if that is not enough the amount goes on a line of its own.
std::string AmountLine(std::string_view label, std::string_view amount, int width);

}  // namespace orsel
