/*
 * Runs a target, or collects its seeds, while a fixed clock and random source are alive. The two
 * choice functions are a pair: one puts a setting in front of an input, the other takes it off.
 */
#include "fuzz/targets.h"

#include "tests/support/environment.h"

namespace orsel::fuzz {
namespace {

struct StillMachine {
  test::FakeClock clock{DateTime::FromParts(2024, 1, 31, 10, 5, 9)};
  test::FakeRandom random{{87654321}};
};

}  // namespace

bool Run(const Target& target, BytesView input) {
  const StillMachine machine;
  bool accepted = false;
  Attempt([&] { accepted = target.run(input); });
  return accepted;
}

std::vector<Bytes> Seeds(const Target& target) {
  const StillMachine machine;
  return target.seeds();
}

size_t TakeChoice(BytesView& input, size_t count) {
  // Empty input selects setting 0 and stays empty.
  if (input.empty()) return 0;
  const auto byte = static_cast<unsigned char>(input.front());
  input.remove_prefix(1);
  return byte % count;
}

// One byte holds the choice, so only values up to 255 survive the trip to TakeChoice.
Bytes WithChoice(size_t choice, BytesView input) { return Bytes(1, static_cast<char>(choice)).append(input); }

}  // namespace orsel::fuzz
