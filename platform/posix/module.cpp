/*
 * Loads shared libraries through dlopen and hands each one out as a Module that owns its handle,
 * so a pointer from Symbol must not be used once that Module is gone.
 */
#include "platform/module.h"

#include <dlfcn.h>

#include "platform/handle.h"

namespace orsel {
namespace {

void CloseLibrary(void* library) { dlclose(library); }
using LibraryPtr = Handle<void, CloseLibrary>;

class SharedObject : public Module {
 public:
  explicit SharedObject(LibraryPtr library) : FLibrary(std::move(library)) {}

  void* Symbol(const char* name) override { return dlsym(FLibrary.get(), name); }

 private:
  LibraryPtr FLibrary;
};

class DynamicLoader : public ModuleLoader {
 public:
  std::unique_ptr<Module> Load(const std::string& fileName) override {
    // RTLD_NOW makes a library with unresolved functions fail here, as null, and not at a later
    // call.
    LibraryPtr library(dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL));
    return library ? std::make_unique<SharedObject>(std::move(library)) : nullptr;
  }
};

}  // namespace

ModuleLoader& ModuleLoader::System() {
  static DynamicLoader loader;
  return loader;
}

std::string ModuleFileName(std::string_view baseName) { return "lib" + std::string(baseName) + ".so"; }

bool UnloadModuleByName(const std::string& fileName) {
  if (fileName.empty()) return true;
  // Finding the module takes a reference of its own, so it is closed twice.
  const LibraryPtr found(dlopen(fileName.c_str(), RTLD_LAZY | RTLD_NOLOAD));
  // The explicit dlclose drops an earlier reference and gives the result; the handle then drops
  // the one just taken.
  return !found || dlclose(found.get()) == 0;
}

}  // namespace orsel
