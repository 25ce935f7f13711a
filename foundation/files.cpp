#include "foundation/files.h"

#include <algorithm>
#include <tuple>

#include "foundation/binary.h"
#include "foundation/encoding.h"
#include "foundation/text.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

namespace fs = std::filesystem;

fs::file_status StatusOf(std::string_view path) {
  std::error_code ignored;
  return fs::status(ToFsPath(path), ignored);
}

std::u16string Folded(std::string_view name) { return ToUtf16(UpperCaseAccented(name)); }

bool MatchesWildcards(std::u16string_view name, std::u16string_view pattern) {
  size_t inName = 0;
  size_t inPattern = 0;
  size_t lastStar = pattern.npos;
  size_t starEnd = 0;  // where in the name the last star's match ends
  while (inName < name.size()) {
    const bool more = inPattern < pattern.size();
    if (more && pattern[inPattern] == '*') {
      lastStar = inPattern++;
      starEnd = inName;
    } else if (more && (pattern[inPattern] == '?' || pattern[inPattern] == name[inName])) {
      ++inPattern;
      ++inName;
    } else if (lastStar != pattern.npos) {
      inPattern = lastStar + 1;
      inName = ++starEnd;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of('*', inPattern) == pattern.npos;
}

}  // namespace

std::string WithTrailingBackslash(std::string_view path) {
  std::string result = NativePath(Trim(path));
  if (!result.empty() && result.back() != kPathSeparator) result += kPathSeparator;
  return result;
}

std::string_view FolderPart(std::string_view path) { return path.substr(0, path.size() - FileNamePart(path).size()); }

std::string_view FileNamePart(std::string_view path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == path.npos ? path : path.substr(separator + 1);
}

std::string_view ExtensionPart(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  return std::string(path.substr(0, path.size() - ExtensionPart(path).size())).append(extension);
}

std::string HostExeFolder() { return std::string(FolderPart(HostExecutablePath())); }

std::string WorkingFolder() { return WithTrailingBackslash(FromFsPath(fs::current_path())); }

bool FileExists(std::string_view path) {
  const fs::file_status status = StatusOf(path);
  return fs::exists(status) && !fs::is_directory(status);
}

bool FolderExists(std::string_view path) { return fs::is_directory(StatusOf(path)); }

bool CreateFolders(std::string_view path) {
  std::error_code ignored;
  fs::create_directories(ToFsPath(path), ignored);
  return FolderExists(path);
}

bool RemoveFile(std::string_view path) {
  std::error_code ignored;
  return !FolderExists(path) && fs::remove(ToFsPath(path), ignored);
}

bool AnyFileMatches(std::string_view mask) { return !ListFilesByMask(mask).empty(); }

std::vector<std::string> ListFilesByMask(std::string_view mask, bool withPath, FileSort sort, SortOrder order) {
  const std::string folder = NativePath(FolderPart(mask));
  const std::u16string pattern = FileNamePart(mask) == "*.*" ? u"*" : Folded(FileNamePart(mask));

  struct Match {
    std::chrono::seconds written{0};
    std::u16string folded;
    std::string name;
  };
  std::vector<Match> matches;
  std::error_code error;
  for (fs::directory_iterator entry(ToFsPath(folder.empty() ? "." : folder), error);
       !error && entry != fs::directory_iterator(); entry.increment(error)) {
    Match match{.name = FromFsPath(entry->path().filename())};
    match.folded = Folded(match.name);
    if (!MatchesWildcards(match.folded, pattern)) continue;
    if (std::error_code ignored; sort == FileSort::byDate) {
      match.written = std::chrono::floor<std::chrono::seconds>(entry->last_write_time(ignored).time_since_epoch());
    }
    matches.push_back(std::move(match));
  }

  if (sort != FileSort::none) {
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
      return std::tie(a.written, a.folded, a.name) < std::tie(b.written, b.folded, b.name);
    });
    if (order == SortOrder::descending) std::reverse(matches.begin(), matches.end());
  }
  std::vector<std::string> names;
  names.reserve(matches.size());
  for (const Match& match : matches) names.push_back(withPath ? folder + match.name : match.name);
  return names;
}

std::string ReadTextFile(std::string_view path) { return DecodeTextFile(ReadFileBytes(path)); }

std::string ReadXmlFile(std::string_view path) { return DecodeXmlFile(ReadFileBytes(path)); }

void WriteBytesToFile(std::string_view path, BytesView data, WriteOptions options) {
  if (path.empty() || (data.empty() && FileExists(path))) return;
  if (options.createFolders && !FolderPart(path).empty()) CreateFolders(FolderPart(path));

  const auto write = options.append ? AppendFileContent : ReplaceFileContent;
  if (options.addLineBreak) {
    write(path, Bytes(data) + kCrLf);
  } else {
    write(path, data);
  }
}

void AppendLogLine(std::string_view path, std::string_view line, bool printable) noexcept {
  if (path.empty()) return;
  try {
    WriteBytesToFile(path, printable ? ShowControlChars(line) : ToAnsi(line), {.append = true, .addLineBreak = true});
  } catch (const std::exception&) {
    // Logging never disturbs the caller.
  }
}

}  // namespace orsel
