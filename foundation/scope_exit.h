#pragma once

#include <utility>

namespace orsel {

// Runs an action, which must not raise, however the scope ends.
template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : FAction(std::move(action)) {}
  ~ScopeExit() { FAction(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action FAction;
};

}  // namespace orsel
