// libFuzzer's way into the target that the environment variable ORSEL_FUZZ_TARGET names.
#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>

#include "fuzz/targets.h"

namespace {

const orsel::fuzz::Target& ChosenTarget() {
  const char* name = std::getenv("ORSEL_FUZZ_TARGET");
  for (const orsel::fuzz::Target* target : orsel::fuzz::kTargets) {
    // An unset variable gives null, which the test of `name` keeps out of the comparison.
    if (name && target->name == name) return *target;
  }
  fmt::print(stderr, "ORSEL_FUZZ_TARGET names no target.\n");
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the variable is read once, at the first input, and a wrong name ends the process
  // there.
  static const orsel::fuzz::Target& target = ChosenTarget();
  orsel::fuzz::Run(target, {reinterpret_cast<const char*>(data), size});
  return 0;
}
