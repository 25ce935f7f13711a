// The results, as the rows of a Markdown table on standard output.
#pragma once

#include <string_view>

namespace orsel::bench {

struct Row {
  std::string_view work;
  std::string_view against;
  std::string_view unit;
  double figure;
  double floor;
  double limit;  // of figure / floor
};

void PrintHeading();
// False when the row is over its limit.
bool PrintRow(const Row& row);

}  // namespace orsel::bench
