#include "platform/module.h"

#include <utility>

#include "platform/windows/win32.h"

namespace orsel {
namespace {

using LibraryPtr = Handle<HINSTANCE__, FreeLibrary>;

class DynamicLibrary : public Module {
 public:
  explicit DynamicLibrary(LibraryPtr library) : FLibrary(std::move(library)) {}

  void* Symbol(const char* name) override { return reinterpret_cast<void*>(GetProcAddress(FLibrary.get(), name)); }

 private:
  LibraryPtr FLibrary;
};

class WindowsLoader : public ModuleLoader {
 public:
  std::unique_ptr<Module> Load(const std::string& fileName) override {
    // A damaged file, or one of the other word size, would otherwise stop the host with a window of the system's.
    DWORD hostMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &hostMode);
    LibraryPtr library(LoadLibraryW(win32::Wide(fileName).c_str()));
    SetThreadErrorMode(hostMode, nullptr);
    return library ? std::make_unique<DynamicLibrary>(std::move(library)) : nullptr;
  }
};

}  // namespace

ModuleLoader& ModuleLoader::System() {
  static WindowsLoader loader;
  return loader;
}

std::string ModuleFileName(std::string_view baseName) { return std::string(baseName) + ".dll"; }

bool UnloadModuleByName(const std::string& fileName) {
  if (fileName.empty()) return true;
  const HMODULE found = GetModuleHandleW(win32::Wide(fileName).c_str());
  return !found || FreeLibrary(found);
}

}  // namespace orsel
