// Fitting text to the columns of a receipt.
#pragma once

#include <string>
#include <string_view>

namespace orsel {

// Word-wraps at `breakChar` and joins the lines with CR LF. Existing line breaks stay, a word longer than a line is
// cut, and a line keeps the break character that closed it, even one column beyond `columns`. The text is reduced to
// the ANSI code page. With `columns` of 0 or less nothing is wrapped.
std::string WrapLines(std::string_view text, int columns, char breakChar = ' ');

// Cuts the text to `width`, then widens its separators with `fill` until the line is `width` long; the last
// separators take the remainder. A text without separators is filled on the right.
std::string JustifyAtSeparators(std::string_view text, int width, std::string_view separator, char fill = ' ',
                                bool trimFirst = true);

}  // namespace orsel
