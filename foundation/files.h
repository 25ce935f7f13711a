// Files, folders and logs. In a path "\" and "/" both mean the native separator. Failures raise EFileError.
// See also ReadFileBytes, ReplaceFileContent and ToFsPath.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/file_system.h"

namespace orsel {

// Path texts

// Trimmed, with native separators and one at the end. An empty path stays empty.
std::string WithTrailingBackslash(std::string_view path);
std::string_view FolderPart(std::string_view path);     // up to and including the last separator
std::string_view FileNamePart(std::string_view path);   // after the last separator
std::string_view ExtensionPart(std::string_view path);  // the file name from its last "."
std::string WithExtension(std::string_view path, std::string_view extension);

// The folder of the host program, with a trailing separator.
std::string HostExeFolder();
// The process's working folder, with a trailing separator.
std::string WorkingFolder();

// Entries. These four never raise.

bool FileExists(std::string_view path);  // anything but a folder
bool FolderExists(std::string_view path);
bool CreateFolders(std::string_view path);  // with all missing parents; true when it exists afterwards
bool RemoveFile(std::string_view path);     // true when this call removed it

// A mask is a folder and a name in which "*" and "?" are wildcards; the name matches in any letter case, and folders
// match too. A missing folder has no entries.

enum class FileSort { none, byDate, byName };
enum class SortOrder { ascending, descending };

bool AnyFileMatches(std::string_view mask);
std::vector<std::string> ListFilesByMask(std::string_view mask, bool withPath = true, FileSort sort = FileSort::none,
                                         SortOrder order = SortOrder::ascending);

// Content

// See DecodeTextFile and DecodeXmlFile.
std::string ReadTextFile(std::string_view path);
std::string ReadXmlFile(std::string_view path);

struct WriteOptions {
  bool append = false;
  bool addLineBreak = false;
  bool createFolders = false;
};

// Replacing is atomic. An empty name does nothing, and empty data leaves an existing file untouched.
void WriteBytesToFile(std::string_view path, BytesView data, WriteOptions options = {});
inline void SaveBytesToFile(std::string_view path, BytesView data) { WriteBytesToFile(path, data); }

// Appends the line in ANSI, and CR LF. With `printable` the line is raw bytes, shown by ShowControlChars. Never raises.
void AppendLogLine(std::string_view path, std::string_view line, bool printable = false) noexcept;

}  // namespace orsel
