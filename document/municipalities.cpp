/*
 * Finds a municipality's name or code by scanning the lines of one state's list. Both searches
 * read the file again at each call, since nothing is cached, and share the helpers that split a
 * line into code and name.
 */
#include "document/municipalities.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "document/states.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

std::vector<std::string> LinesOfState(std::string_view uf, std::string_view folder) {
  const std::string home = WithTrailingBackslash(folder.empty() ? HostExeFolder() + "MunIBGE" : std::string(folder));
  // With "SP", whose code is 35, the path ends in MunIBGE-UF35.txt.
  const std::string path = fmt::format("{}MunIBGE-UF{}.txt", home, UFSiglaToCode(uf));
  if (!FileExists(path)) return {};
  return SplitLines(ReadTextFile(path));
}

std::string_view CodeOf(std::string_view line) { return Trim(LeftChars(line, 7)); }

// Measuring the cut prefix, not assuming 8, gives a short line an empty name where substr would
// throw.
std::string_view NameOf(std::string_view line) { return Trim(line.substr(LeftChars(line, 8).size())); }

std::string Comparable(std::string_view name) { return UpperCase(StripAccents(name)); }

}  // namespace

std::string MunicipalityNameFromCode(std::string_view uf, int code, std::string_view folder) {
  const std::string wanted = std::to_string(code);
  for (const std::string& line : LinesOfState(uf, folder)) {
    if (CodeOf(line) == wanted) return std::string(NameOf(line));
  }
  return {};
}

int MunicipalityCodeFromName(std::string_view name, std::string_view uf, std::string_view folder) {
  const std::string wanted = Comparable(Trim(name));
  // Every name begins with an empty text, so the first line would match.
  if (wanted.empty()) return 0;

  std::optional<std::string> firstWithPrefix;
  for (const std::string& line : LinesOfState(uf, folder)) {
    const std::string candidate = Comparable(NameOf(line));
    if (candidate == wanted) return TextToInt(CodeOf(line));
    // Kept while the scan goes on, as an exact match further down still wins.
    if (!firstWithPrefix && candidate.starts_with(wanted)) firstWithPrefix = CodeOf(line);
  }
  return firstWithPrefix ? TextToInt(*firstWithPrefix) : 0;
}

}  // namespace orsel
