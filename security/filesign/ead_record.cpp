/*
 * Finds the EAD record by reading backwards from the end, so a large file is not read whole.
 */
#include "security/filesign/ead_record.h"

#include <algorithm>

#include "foundation/text.h"

namespace orsel {
namespace {

// The size of the data without the line breaks at its end.
int64_t SizeBeforeLineBreaks(const SignedData& data) {
  // Steps back by up to 1024 bytes until something other than CR or LF turns up; data made of line
  // breaks alone gives 0.
  for (int64_t end = data.size; end > 0;) {
    const int64_t start = std::max<int64_t>(end - 1024, 0);
    const size_t last = data.read(start, static_cast<size_t>(end - start)).find_last_not_of(kCrLf);
    if (last != Bytes::npos) return start + static_cast<int64_t>(last) + 1;
    end = start;
  }
  return 0;
}

}  // namespace

EadRecord FindEadRecord(const SignedData& data) {
  constexpr size_t kLineSize = kEadPrefix.size() + kEadDigits;
  const int64_t end = SizeBeforeLineBreaks(data);
  const int64_t start = end - static_cast<int64_t>(kLineSize);
  if (start < 0) return {data.size};

  const Bytes last = UpperCase(data.read(start, kLineSize));
  // A shorter record leaves the previous line break in this window. With 254 digits the window
  // starts with CR LF, which is trimmed, and the offset below becomes start + 2.
  const std::string_view line = Trim(last);
  if (!line.starts_with(kEadPrefix) || !AllHexDigits(line.substr(kEadPrefix.size()))) return {data.size};
  return {start + (line.data() - last.data()),
          std::string(line) + data.read(end, static_cast<size_t>(data.size - end))};
}

}  // namespace orsel
