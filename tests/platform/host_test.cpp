/*
 * Checks the local time offset and the unloading of shared libraries against the real C library.
 */
#include <dlfcn.h>

#include <ctime>

#include "platform/clock.h"
#include "platform/module.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

TEST(Host, TheOffsetIsLocalTimeMinusUtc) {
  {
    const test::ScopedVariable zone("TZ", "NST3:30");  // POSIX counts westwards
    tzset();
    EXPECT_EQ(Clock::System().UtcOffset().count(), -210);
  }
  // The old TZ is back by now, but the C library has to read it again.
  tzset();
}

TEST(Host, UnloadingAModuleReleasesItExactlyOnce) {
  constexpr char kName[] = "libanl.so.1";  // comes with the C library, and nothing here links it
  const auto isLoaded = [&] {
    // RTLD_NOLOAD loads nothing but does add a reference, which dlclose gives back.
    void* module = dlopen(kName, RTLD_LAZY | RTLD_NOLOAD);
    return module && dlclose(module) == 0;
  };
  for (int references = 0; references < 2; ++references) ASSERT_TRUE(dlopen(kName, RTLD_LAZY));
  // Two references need two unloads; the third finds nothing and still succeeds.
  for (const bool stays : {true, false, false}) {
    EXPECT_TRUE(UnloadModuleByName(kName));
    EXPECT_EQ(isLoaded(), stays);
  }
}

}  // namespace
}  // namespace orsel
