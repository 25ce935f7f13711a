#include "foundation/masks.h"

#include <algorithm>

#include "foundation/state_registration.h"
#include "foundation/text.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

constexpr int kAnyLength = INT32_MAX;

struct RegistrationMask {
  std::string_view uf;
  std::string_view mask;
  int minLength = 0;
  int maxLength = kAnyLength;
};

// The first row that fits is the one.
constexpr RegistrationMask kRegistrationMasks[] = {{"AC", "**.***.***/***-**"},   {"AL", "*********"},
                                                   {"AM", "**.***.***-*"},        {"AP", "*********"},
                                                   {"BA", "*******-**"},          {"CE", "********-*"},
                                                   {"DF", "***********-**"},      {"ES", "*********"},
                                                   {"GO", "**.***.***-*"},        {"MA", "*********"},
                                                   {"MG", "***.***.***/****"},    {"MS", "**.***.***-*"},
                                                   {"MT", "**********-*"},        {"PA", "**-******-*"},
                                                   {"PB", "********-*"},          {"PE", "**.*.***.*******-*", 10},
                                                   {"PE", "*******-**"},          {"PI", "*********"},
                                                   {"PR", "***.*****-**"},        {"RJ", "**.***.**-*"},
                                                   {"RN", "**.*.***.***-*", 10},  {"RN", "**.***.***-*"},
                                                   {"RO", "*************-*", 14}, {"RO", "***.*****-*"},
                                                   {"RR", "********-*"},          {"RS", "***/*******"},
                                                   {"SC", "***.***.***"},         {"SE", "**.***.***-*"},
                                                   {"SP", "***.***.***.***"},     {"TO", "**.**.******-*", 11, 11},
                                                   {"TO", "**.***.***-*"}};
constexpr char kRuralProducerMask[] = "*-********.*/***";  // São Paulo

// Unlike ApplyStarMask alone, keeps the FIRST characters of a long text.
std::string FitToMask(std::string_view text, std::string_view mask) {
  return ApplyStarMask(FillLeft(text, CountOccurrences(mask, "*"), '0'), mask);
}

std::string_view PhoneMask(size_t digits, bool tollFree) {
  if (digits < 9) return "****-****";
  switch (digits) {
    case 9: return "*****-****";
    case 10: return tollFree ? "****-***-****" : "(**)****-****";
    case 11: return "(**)*****-****";
    case 12: return "+**(**)****-****";
    default: return "+**(**)*****-****";
  }
}

}  // namespace

std::string ApplyStarMask(std::string_view text, std::string_view mask) {
  const std::u16string characters = ToUtf16(Trim(text));
  std::u16string result = ToUtf16(mask);
  auto next = characters.rbegin();
  for (auto place = result.rbegin(); place != result.rend(); ++place) {
    if (*place == u'*') *place = next == characters.rend() ? u'0' : *next++;
  }
  return FromUtf16(result);
}

std::string MaskCpf(std::string_view text) { return FitToMask(DigitsOnly(text), "***.***.***-**"); }
std::string MaskCnpj(std::string_view text) { return FitToMask(DigitsOnly(text), "**.***.***/****-**"); }
std::string MaskCheque(std::string_view text) { return FitToMask(Trim(text), "******-*"); }
std::string MaskPis(std::string_view text) { return FitToMask(Trim(text), "**.*****.***.*"); }

std::string MaskCnpjOrCpf(std::string_view text) {
  const std::string digits = DigitsOnly(text);
  if (digits.empty()) return {};
  return digits.size() == 14 ? MaskCnpj(digits) : MaskCpf(digits);
}

std::string MaskCep(std::string_view text) {
  const std::string digits = DigitsOnly(text);
  return FitToMask(digits.size() <= 5 ? digits + "000" : digits, "*****-***");
}

std::string MaskCepFromInt(int32_t value) { return MaskCep(std::to_string(value)); }

std::string MaskPhone(std::string_view phone, std::string_view defaultAreaCode) {
  const std::string dialled = DigitsOnly(phone);
  std::string digits = DropLeadingZeros(dialled);
  if (digits.empty() || digits == "0") return {};

  size_t count = digits.size();
  if (count <= 9 && !defaultAreaCode.empty()) {
    digits.insert(0, LeftChars(defaultAreaCode, 2));
    count += 2;
  }
  if (count > 12) {  // a trunk prefix may follow the country code
    digits = digits.substr(0, 2) + DropLeadingZeros(digits.substr(2));
    count = digits.size();
  }
  const bool tollFree = dialled.starts_with('0') && MidChars(digits, 2, 2) == "00";  // 0800, 0300 ...
  return ApplyStarMask(digits, PhoneMask(count, tollFree));
}

std::string InscEstMaskForUF(std::string_view ie, std::string_view uf) {
  const std::string state = UpperCase(uf);
  const int length = NativeLength(ie);
  if (state == "SP" && length >= 2 && ie.starts_with('P')) return kRuralProducerMask;
  const auto* row = std::ranges::find_if(kRegistrationMasks, [&](const RegistrationMask& candidate) {
    return candidate.uf == state && candidate.minLength <= length && length <= candidate.maxLength;
  });
  return row == std::end(kRegistrationMasks) ? std::string(length, '*') : std::string(row->mask);
}

std::string MaskInscEst(std::string_view ie, std::string_view uf) {
  if (IsExemptRegistration(ie)) return std::string(ie);
  const std::string characters = LettersAndDigitsOnly(ie);
  return ApplyStarMask(characters, InscEstMaskForUF(characters, uf));
}

}  // namespace orsel
