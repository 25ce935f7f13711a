#pragma once

#include <functional>
#include <string>

namespace orsel {

// A log event. A handler that sets `handled` keeps the component from doing anything more with the line.
using TVuroGravarLog = std::function<void(const std::string& line, bool& handled)>;

// Base of the objects that have an identity: others point at them, so they are neither copied nor moved.
class TVuroComponent {
 public:
  TVuroComponent() = default;
  virtual ~TVuroComponent() = default;
  TVuroComponent(const TVuroComponent&) = delete;
  TVuroComponent& operator=(const TVuroComponent&) = delete;
};

}  // namespace orsel
