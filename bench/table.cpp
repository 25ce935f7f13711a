/*
 * Prints the heading and rows of the results table and judges each row by its ratio.
 */
#include "bench/table.h"

#include <fmt/format.h>

namespace orsel::bench {

void PrintHeading() {
  fmt::print("| {:<42} | {:>10} | {:<21} | {:>10} | ratio | limit |      |\n", "work", "figure", "against", "floor");
  fmt::print("|{0:-<44}|{0:-<11}:|{0:-<23}|{0:-<11}:|------:|------:|------|\n", "");
}

bool PrintRow(const Row& row) {
  const double ratio = row.figure / row.floor;
  const bool met = ratio <= row.limit;
  // With a unit of two letters, the number, a space and the unit fill the heading's ten columns: 7
  // + 1 + 2.
  fmt::print("| {0:<42} | {1:7.2f} {2} | {3:<21} | {4:7.2f} {2} | {5:5.2f} | {6:5} | {7:<4} |\n", row.work, row.figure,
             row.unit, row.against, row.floor, ratio, row.limit, met ? "ok" : "OVER");
  return met;
}

}  // namespace orsel::bench
