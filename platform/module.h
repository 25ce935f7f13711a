#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/service.h"

namespace orsel {

// A loaded shared library; destroying it releases it.
class Module {
 public:
  virtual ~Module() = default;

  // Null when the module has no such export.
  virtual void* Symbol(const char* name) = 0;
};

class ModuleLoader {
 public:
  static ModuleLoader& System();
  virtual ~ModuleLoader() = default;

  // Searches as the operating system does for a plain name. Null when it cannot be loaded.
  virtual std::unique_ptr<Module> Load(const std::string& fileName) = 0;
};

// "X" gives "libX.so" or "X.dll".
std::string ModuleFileName(std::string_view baseName);

// Releases a loaded module once. True also when the name is empty or no such module is loaded.
bool UnloadModuleByName(const std::string& fileName);

}  // namespace orsel
