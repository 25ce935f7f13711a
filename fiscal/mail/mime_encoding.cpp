#include "fiscal/mail/mime_encoding.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "fiscal/mail/mailbox.h"
#include "foundation/binary.h"
#include "foundation/text.h"
#include "platform/code_page.h"
#include "platform/unicode.h"

namespace orsel {
namespace {

constexpr size_t kLineLength = 76;
constexpr size_t kLongestPlainText = 400;  // escaped and behind its name, still within the 998 bytes of a line
constexpr size_t kBytesPerWord = 30;
constexpr size_t kBytesPerSection = 20;

bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }

// The encoded text in pieces of whole characters.
std::vector<Bytes> EncodeInPieces(std::string_view text, const MimeCharset& charset, size_t maxBytes) {
  std::vector<Bytes> pieces;
  for (size_t offset = 0; offset < text.size();) {
    const size_t start = offset;
    NextCodePoint(text, offset);
    const Bytes character = EncodeText(text.substr(start, offset - start), charset.codePage);
    if (pieces.empty() || pieces.back().size() + character.size() > maxBytes) pieces.emplace_back();
    pieces.back() += character;
  }
  return pieces;
}

std::string PercentEncoded(BytesView data) {
  std::string text;
  for (const char c : data) {
    const bool plain = IsAsciiLetterOrDigit(c) || c == '.' || c == '-' || c == '_';
    text += plain ? std::string(1, c) : "%" + BytesToHexText({&c, 1});
  }
  return text;
}

}  // namespace

std::string EncodeQuotedPrintable(BytesView data) {
  std::string encoded;
  for (const std::string& line : SplitLines(data)) {
    size_t lineStart = encoded.size();
    for (const char& c : line) {
      const bool trailingBlank = c == ' ' && &c == &line.back();  // a relay may drop it
      const bool literal = IsPrintable(c) && c != '=' && !trailingBlank;
      if (encoded.size() - lineStart + (literal ? 1 : 3) >= kLineLength) {
        encoded += "=\r\n";
        lineStart = encoded.size();
      }
      encoded += literal ? std::string(1, c) : "=" + BytesToHexText({&c, 1});
    }
    encoded += kCrLf;
  }
  return encoded;
}

std::string EncodeBase64Lines(BytesView data) {
  const std::string digits = EncodeBase64(data);
  std::string lines;
  for (size_t offset = 0; offset < digits.size(); offset += kLineLength) {
    lines.append(digits, offset, kLineLength).append(kCrLf);
  }
  return lines;
}

bool IsPlainHeaderText(std::string_view text) {
  return text.size() <= kLongestPlainText && std::ranges::all_of(text, IsPrintable) && !Contains(text, "=?");
}

std::string EncodeWords(std::string_view text, const MimeCharset& charset) {
  std::vector<std::string> words;
  for (const Bytes& piece : EncodeInPieces(text, charset, kBytesPerWord)) {
    words.push_back(fmt::format("=?{}?B?{}?=", charset.name, EncodeBase64(piece)));
  }
  return Join(words, "\r\n ");
}

std::string EncodeParameter(std::string_view name, std::string_view value, const MimeCharset& charset) {
  if (IsPlainHeaderText(value)) return fmt::format("{}={}", name, QuotedString(value));

  std::vector<std::string> sections;
  for (const Bytes& piece : EncodeInPieces(value, charset, kBytesPerSection)) {
    const std::string prefix = sections.empty() ? fmt::format("{}''", charset.name) : "";
    sections.push_back(fmt::format("{}*{}*={}{}", name, sections.size(), prefix, PercentEncoded(piece)));
  }
  return Join(sections, ";\r\n ");
}

}  // namespace orsel
