#include "foundation/state_registration.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "foundation/check_digit.h"
#include "foundation/text.h"

namespace orsel {
namespace {

constexpr int kMaxLength = 14;

// Each row runs from the rightmost character. A 0 leaves out a check digit, or a digit that the state does not weigh.
constexpr int kInscEstWeightRows[][kMaxLength] = {
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6},    // 1
    {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5},    // 2
    {2, 0, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6},    // 3
    {0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0},    // 4
    {0, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0},    // 5
    {0, 2, 3, 4, 5, 6, 7, 0, 0, 8, 9, 0, 0, 0},    // 6
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5},    // 7
    {0, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 8},    // 8
    {0, 0, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7},    // 9
    {0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 1, 2, 1, 0},    // 10
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 3, 0},  // 11
    {0, 0, 0, 0, 10, 8, 7, 6, 5, 4, 3, 1, 0, 0},   // 12
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 3, 0, 0},   // 13
    {0, 0, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 6, 7},    // 14
};

// How the weighted sum becomes a digit.
enum class Method {
  complement,          // the modulus minus the remainder
  digitSumComplement,  // the same, adding up the digits of each product
  plainRemainder,
  tenfoldRemainder,  // of ten times the sum
};

struct CheckDigit {
  int row = 1;
  Method method = Method::complement;
  int modulus = 11;
  int addend = 0;
  int for10 = 0;  // the digit that stands for a result of 10
  int for11 = 0;
};

struct Rule {
  std::string_view uf;
  // From the left. "d" is any digit, "X" and "Y" are the check digits in the order they are computed, brackets hold a
  // list or a range, and any other character stands for itself.
  std::string_view pattern;
  CheckDigit x = {};
  CheckDigit y = {};
  bool (*applies)(std::string_view text) = nullptr;
};

template <size_t Count>
bool Length(std::string_view text) {
  return text.size() == Count;
}

bool AmapaFirstSeries(std::string_view text) { return Length<9>(text) && text < "030170010"; }
bool AmapaSecondSeries(std::string_view text) { return Length<9>(text) && text <= "030190229"; }
bool BahiaModulus10(std::string_view text) { return Contains("0123458", text.substr(1, 1)); }
bool GoiasOldSeries(std::string_view text) { return Length<9>(text) && "101031050" <= text && text <= "101199979"; }
bool RuralProducer(std::string_view text) { return text.starts_with('P'); }

using enum Method;

// The first rule of the state that applies is the one.
// clang-format off
constexpr Rule kRules[] = {
    {.uf = "AC", .pattern = "01ddddddX", .applies = Length<9>},
    {.uf = "AC", .pattern = "01dddddddddXY", .x = {2}, .applies = Length<13>},
    {.uf = "AL", .pattern = "24ddddddX", .x = {1, tenfoldRemainder}},
    {.uf = "AM", .pattern = "ddddddddX"},
    {.uf = "AP", .pattern = "03ddddddX", .x = {.addend = 5}, .applies = AmapaFirstSeries},
    {.uf = "AP", .pattern = "03ddddddX", .x = {.addend = 9, .for11 = 1}, .applies = AmapaSecondSeries},
    {.uf = "AP", .pattern = "03ddddddX", .applies = Length<9>},
    {.uf = "BA", .pattern = "dddddddYX", .x = {2, complement, 10}, .y = {3, complement, 10}, .applies = BahiaModulus10},
    {.uf = "BA", .pattern = "dddddddYX", .x = {2}, .y = {3}},
    {.uf = "CE", .pattern = "0dddddddX"},
    {.uf = "DF", .pattern = "07dddddddddXY", .x = {2}},
    {.uf = "ES", .pattern = "ddddddddX"},
    {.uf = "GO", .pattern = "1[0,1,5]ddddddX", .x = {.for10 = 1}, .applies = GoiasOldSeries},
    {.uf = "GO", .pattern = "1[0,1,5]ddddddX", .applies = Length<9>},
    {.uf = "MA", .pattern = "12ddddddX"},
    {.uf = "MG", .pattern = "dddddddddddXY", .x = {10, digitSumComplement, 10}, .y = {11}},
    {.uf = "MS", .pattern = "28ddddddX"},
    {.uf = "MT", .pattern = "ddddddddddX"},
    {.uf = "PA", .pattern = "15ddddddX"},
    {.uf = "PB", .pattern = "16ddddddX"},
    {.uf = "PE", .pattern = "18[1-9]ddddddddddX", .x = {.row = 7, .for11 = 1}, .applies = Length<14>},
    {.uf = "PE", .pattern = "dddddddXY", .x = {14}, .y = {7}, .applies = Length<9>},
    {.uf = "PI", .pattern = "19ddddddX"},
    {.uf = "PR", .pattern = "ddddddddXY", .x = {9}, .y = {8}},
    {.uf = "RJ", .pattern = "[1,7,8,9]ddddddX", .x = {8}},
    {.uf = "RN", .pattern = "20ddddddX", .x = {1, tenfoldRemainder}, .applies = Length<9>},
    {.uf = "RN", .pattern = "20dddddddX", .x = {11, tenfoldRemainder}, .applies = Length<10>},
    {.uf = "RO", .pattern = "[1-9]dddddddX", .x = {.row = 4, .for11 = 1}, .applies = Length<9>},
    {.uf = "RO", .pattern = "dddddddddddddX", .x = {.for11 = 1}, .applies = Length<14>},
    {.uf = "RR", .pattern = "24ddddddX", .x = {5, plainRemainder, 9}},
    {.uf = "RS", .pattern = "[0-4]ddddddddX"},
    {.uf = "SC", .pattern = "ddddddddX"},
    {.uf = "SE", .pattern = "ddddddddX"},
    {.uf = "SP", .pattern = "PddddddddXddd", .x = {12, plainRemainder}, .applies = RuralProducer},
    {.uf = "SP", .pattern = "ddddddddXddY", .x = {12, plainRemainder}, .y = {13, plainRemainder}},
    {.uf = "TO", .pattern = "29[0,9][1,2,3,9]ddddddX", .x = {6}, .applies = Length<11>},
    {.uf = "TO", .pattern = "ddddddddX"},
};
// clang-format on

// Without a rule the pattern is empty, and no registration has that length.
Rule FindRule(std::string_view uf, std::string_view text) {
  const auto* rule = std::ranges::find_if(kRules, [&](const Rule& candidate) {
    return candidate.uf == uf && (!candidate.applies || candidate.applies(text));
  });
  return rule == std::end(kRules) ? Rule{} : *rule;
}

// Two states lengthened their numbers with zeros in front; the short forms are still in use.
std::string InCurrentForm(std::string_view text, std::string_view uf) {
  if (uf == "BA" && text.size() < 9) return FillLeft(text, 9, '0');
  if (uf == "MT" && text.size() == 9) return FillLeft(text, 11, '0');
  return std::string(text);
}

// One entry for each character, as the fault names it.
std::vector<std::string_view> PatternEntries(std::string_view pattern) {
  std::vector<std::string_view> entries;
  for (size_t i = 0; i < pattern.size(); ++i) {
    switch (pattern[i]) {
      case 'd': entries.emplace_back("0-9"); break;
      case 'X': entries.emplace_back("DVX"); break;
      case 'Y': entries.emplace_back("DVY"); break;
      case '[':
        entries.push_back(pattern.substr(i + 1, pattern.find(']', i) - i - 1));
        i += entries.back().size() + 1;
        break;
      default: entries.push_back(pattern.substr(i, 1));
    }
  }
  return entries;
}

bool Matches(char c, std::string_view entry) {
  if (entry.starts_with("DV")) return IsDecimalDigit(c);
  if (Contains(entry, "-")) return entry.front() <= c && c <= entry.back();
  return entry.find(c) != entry.npos;
}

int Compute(const CheckDigit& digit, std::string_view text) {
  int sum = digit.addend;
  for (size_t k = 0; k < text.size(); ++k) {
    const int product = DigitValue(text[text.size() - 1 - k]) * kInscEstWeightRows[digit.row - 1][k];
    sum += digit.method == digitSumComplement ? product / 10 + product % 10 : product;
  }
  if (digit.method == tenfoldRemainder) sum *= 10;

  int result = sum % digit.modulus;
  if (digit.method == complement || digit.method == digitSumComplement) result = digit.modulus - result;
  return result == 10 ? digit.for10 : result == 11 ? digit.for11 : result;
}

std::string ShapeFault(std::string_view text, const std::vector<std::string_view>& entries) {
  if (entries.empty() || entries.size() != text.size()) {
    return fmt::format("Tamanho Inválido, esperado {} caracteres, foram digitados somente {} caracteres, verifique",
                       entries.size(), text.size());
  }
  for (size_t i = 0; i < text.size(); ++i) {
    if (!Matches(text[i], entries[i])) return fmt::format("Dígito {} deveria ser {} ", i + 1, entries[i]);
  }
  return {};
}

}  // namespace

bool IsExemptRegistration(std::string_view registration) { return EqualsNoCase(Trim(registration), "ISENTO"); }

RegistrationVerdict CheckStateRegistration(std::string_view registration, std::string_view uf,
                                           RegistrationOptions options) {
  RegistrationVerdict verdict{.registration = InCurrentForm(registration, uf)};
  std::string& text = verdict.registration;
  const Rule rule = FindRule(uf, text);
  const std::vector<std::string_view> entries = PatternEntries(rule.pattern);
  if (options.adjustLength) text = FillLeft(text, static_cast<int>(entries.size()), '0');

  verdict.fault = ShapeFault(text, entries);
  if (!verdict.fault.empty()) {
    text.resize(std::min<size_t>(text.size(), kMaxLength));
    return verdict;
  }

  const auto holds = [&](std::string_view entry, const CheckDigit& digit) {
    const auto place = std::ranges::find(entries, entry);
    if (place == entries.end()) return true;
    verdict.computedDigit = std::to_string(Compute(digit, text));
    return text[place - entries.begin()] == verdict.computedDigit.front();
  };
  if (!holds("DVX", rule.x) || !holds("DVY", rule.y)) {
    verdict.fault = "Dígito verificador inválido.";
    if (options.showDigit) verdict.fault += ".. Calculado: " + verdict.computedDigit;
  }
  return verdict;
}

}  // namespace orsel
