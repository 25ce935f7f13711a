#pragma once

#include <string_view>

#include "platform/service.h"

namespace orsel {

// Tells the user something: a modal window on Windows, elsewhere a line on standard error that never blocks.
class MessageBoxService {
 public:
  static MessageBoxService& System();
  virtual ~MessageBoxService() = default;

  virtual void Show(std::string_view message) = 0;
};

}  // namespace orsel
