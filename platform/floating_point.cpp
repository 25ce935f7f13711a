/*
 * Saves the thread's floating-point settings, installs the defaults, and restores the saved ones
 * on destruction.
 */
#include "platform/floating_point.h"

#ifdef _WIN32
#include <xmmintrin.h>
#endif

namespace orsel {

StandardFloatingPoint::StandardFloatingPoint() {
#ifdef _WIN32
  FHostSse = _mm_getcsr();  // MinGW's FE_DFL_ENV covers the x87 only
  // Masks all SSE exceptions and selects rounding to nearest.
  _mm_setcsr(_MM_MASK_MASK);
#endif
  std::fegetenv(&FHost);
  std::fesetenv(FE_DFL_ENV);
}

StandardFloatingPoint::~StandardFloatingPoint() {
  std::fesetenv(&FHost);
#ifdef _WIN32
  _mm_setcsr(FHostSse);
#endif
}

}  // namespace orsel
