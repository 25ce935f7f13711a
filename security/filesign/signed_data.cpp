/*
 * Presents memory and files alike as a size with a read function, and finds an EAD line at the end
 * of either. FindEadRecord steps back over the closing line breaks, then tests the 259 characters
 * before them. Only the tail is read for this, so the cost doesn't grow with the file.
 */
#include "security/filesign/signed_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "foundation/text.h"
#include "platform/file_system.h"

namespace orsel {
namespace {

// The size of the data without the line breaks at its end.
int64_t SizeBeforeLineBreaks(const SignedData& data) {
  // With 400 bytes of text and 1100 line breaks, the window 476..1500 holds only breaks, so the
  // next is 0..476; its last other byte is at 399 and the result is 400.
  for (int64_t end = data.size; end > 0;) {
    const int64_t start = std::max<int64_t>(end - 1024, 0);
    const size_t last = data.read(start, static_cast<size_t>(end - start)).find_last_not_of(kCrLf);
    if (last != Bytes::npos) return start + static_cast<int64_t>(last) + 1;
    end = start;
  }
  return 0;
}

}  // namespace

SignedData SignedData::InMemory(BytesView data) {
  return {std::ssize(data),
          [data](int64_t offset, size_t count) { return Bytes(data.substr(static_cast<size_t>(offset), count)); }};
}

SignedData SignedData::InFile(std::string_view path) {
  const std::string failure = fmt::format("Erro ao ler o arquivo: {}", path);
  // Shared because std::function must be copyable and a filebuf isn't. Copies share one file
  // position, so each read seeks first.
  const auto file = std::make_shared<std::filebuf>();
  std::error_code error;
  const auto size = static_cast<int64_t>(std::filesystem::file_size(ToFsPath(path), error));
  if (error || !file->open(ToFsPath(path), std::ios::in | std::ios::binary)) throw EFileError(failure);

  return {
      size, [file, failure](int64_t offset, size_t count) {
        Bytes piece(count, '\0');
        // A short read raises; otherwise the zero bytes that fill `piece` would pass for data.
        if (file->pubseekpos(offset) != offset || file->sgetn(piece.data(), std::ssize(piece)) != std::ssize(piece)) {
          throw EFileError(failure);
        }
        return piece;
      }};
}

EadRecord FindEadRecord(const SignedData& data) {
  constexpr size_t kLineSize = kEadPrefix.size() + kEadDigits;
  const int64_t end = SizeBeforeLineBreaks(data);
  const int64_t start = end - static_cast<int64_t>(kLineSize);
  if (start < 0) return {data.size};

  const Bytes last = UpperCase(data.read(start, kLineSize));
  const std::string_view line = Trim(last);
  if (!line.starts_with(kEadPrefix) || !AllHexDigits(line.substr(kEadPrefix.size()))) return {data.size};
  // `line` is a view into `last`, so the pointer difference counts the blanks trimmed in front.
  return {start + (line.data() - last.data()),
          std::string(line) + data.read(end, static_cast<size_t>(data.size - end))};
}

}  // namespace orsel
