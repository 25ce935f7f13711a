// The fuzz targets without the fuzzer. A crash, a sanitizer's report or a hang is the failure.
#include <fmt/format.h>

#include "foundation/files.h"
#include "fuzz/targets.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

class Replay : public testing::TestWithParam<const fuzz::Target*> {
 protected:
  const fuzz::Target& target = *GetParam();
};

// Seeds that are refused at the door would leave the fuzzer nothing to explore.
TEST_P(Replay, AcceptsItsSeedsButNotAnEmptyInput) {
  for (const Bytes& seed : fuzz::Seeds(target)) EXPECT_TRUE(fuzz::Run(target, seed)) << seed;
  EXPECT_FALSE(fuzz::Run(target, ""));
}

TEST_P(Replay, KeptInputsDoNoHarm) {
  for (const std::string& file : ListFilesByMask(test::SourcePath(fmt::format("fuzz/regressions/{}/*", target.name)))) {
    fmt::print(stderr, "{}\n", file);  // a crash leaves no other trace of its input
    fuzz::Run(target, ReadFileBytes(file));
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(fuzz::kTargets),
                         [](const auto& each) { return std::string(each.param->name); });

}  // namespace
}  // namespace orsel
