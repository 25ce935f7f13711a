// The ways by which data from outside enters the library, each as a function of raw bytes. The fuzzers and the replay
// test both go through these.
//
// A target may refuse its input, by its result or by raising a std::exception. It must never crash, hang or take memory
// out of all proportion. Nothing of one input stays behind for the next.
#pragma once

#include <exception>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

namespace orsel::fuzz {

struct Target {
  std::string_view name;
  bool (*run)(BytesView input);
  // Sound inputs to start from; the target accepts every one.
  std::vector<Bytes> (*seeds)();
};

extern const Target kInvoiceXml, kAnswer, kCompressed, kInvoiceIni, kSignedXml, kPrinterTags, kBitmap;
inline constexpr const Target* kTargets[] = {&kInvoiceXml, &kAnswer,      &kCompressed, &kInvoiceIni,
                                             &kSignedXml,  &kPrinterTags, &kBitmap};

// Whether the input was accepted. The clock and the random numbers are the same on every run.
bool Run(const Target& target, BytesView input);
std::vector<Bytes> Seeds(const Target& target);

// False when the step raises. For steps that are all to be tried, whatever becomes of the others.
template <class Step>
bool Attempt(Step step) {
  try {
    step();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Takes the first byte off the input, to choose one of `count` settings by it.
size_t TakeChoice(BytesView& input, size_t count);
Bytes WithChoice(size_t choice, BytesView input);

}  // namespace orsel::fuzz
