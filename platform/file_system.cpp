/*
 * Turns both kinds of slash into the native separator, one for one, changing nothing else.
 */
#include "platform/file_system.h"

#include <algorithm>

namespace orsel {

std::string NativePath(std::string_view path) {
  std::string result(path);
  std::replace_if(
      result.begin(), result.end(), [](char c) { return c == '\\' || c == '/'; }, kPathSeparator);
  return result;
}

}  // namespace orsel
