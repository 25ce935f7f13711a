#include "fiscal/mail/mailbox.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/text.h"

namespace orsel {
namespace {

bool BreaksLine(char c) { return c == '\r' || c == '\n' || c == '\0'; }

}  // namespace

Mailbox ParseMailbox(std::string_view entry) {
  entry = Trim(entry);
  std::string name;
  bool quoted = false;
  for (size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] == '<' && !quoted && entry.ends_with('>')) {
      return {std::string(Trim(name)), std::string(Trim(entry.substr(i + 1, entry.size() - i - 2)))};
    }
    if (entry[i] == '"') {
      quoted = !quoted;
    } else {
      if (quoted && entry[i] == '\\' && i + 1 < entry.size()) ++i;
      name += entry[i];
    }
  }
  return {.address = std::string(entry)};
}

std::string FormatMailbox(std::string_view name, std::string_view address) {
  return Trim(name).empty() ? std::string(address) : fmt::format("{} <{}>", QuotedString(name), address);
}

bool HoldsLineBreak(std::string_view text) { return std::ranges::any_of(text, BreaksLine); }

bool IsSafeAddress(std::string_view address) {
  return std::ranges::none_of(address, [](char c) { return BreaksLine(c) || c == '<' || c == '>'; });
}

std::string OnOneLine(std::string_view text) {
  std::string line(text);
  std::ranges::replace_if(line, BreaksLine, ' ');
  return line;
}

std::string QuotedString(std::string_view text) {
  return '"' + ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\"", "\\\"") + '"';
}

}  // namespace orsel
