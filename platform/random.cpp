#include "platform/random.h"

#include <random>

namespace orsel {
namespace {

// Keeps no state, so threads need no lock and a host that forks never draws one number twice.
class SystemRandom : public RandomSource {
 public:
  int32_t Between(int32_t low, int32_t high) override {
    std::random_device device;
    return std::uniform_int_distribution<int32_t>(low, high)(device);
  }
};

}  // namespace

RandomSource& RandomSource::System() {
  static SystemRandom source;
  return source;
}

}  // namespace orsel
