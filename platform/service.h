// Services of the machine that a test can replace: the clock, random numbers, the message box, the module loader.
//
// A service is an abstract class with `static Service& System()`, its real implementation. Code reaches it through
// Current<Service>(); a test puts its own in place for the lifetime of an Override<Service>.
#pragma once

#include <atomic>

namespace orsel {

template <class Service>
class Override {
 public:
  explicit Override(Service& replacement) : FPrevious(FActive.exchange(&replacement)) {}
  ~Override() { FActive = FPrevious; }
  Override(const Override&) = delete;
  Override& operator=(const Override&) = delete;

  static Service* Active() { return FActive; }

 private:
  static inline std::atomic<Service*> FActive = nullptr;
  Service* FPrevious;
};

template <class Service>
Service& Current() {
  Service* replacement = Override<Service>::Active();
  return replacement ? *replacement : Service::System();
}

}  // namespace orsel
