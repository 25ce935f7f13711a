// An entry of an address list: a bare address, or a name and an address in angle brackets (RFC 5322, 3.4).
#pragma once

#include <string>
#include <string_view>

namespace orsel {

struct Mailbox {
  std::string name;
  std::string address;
};

Mailbox ParseMailbox(std::string_view entry);
// "name" <address>, or the address alone when the name is blank. A line break stays, for the sender to refuse.
std::string FormatMailbox(std::string_view name, std::string_view address);

// A CR, LF or NUL, any of which could end an SMTP command or a header line early.
bool HoldsLineBreak(std::string_view text);
// False for what could end an SMTP command, or its address, early.
bool IsSafeAddress(std::string_view address);

// A blank in place of each CR, LF and NUL.
std::string OnOneLine(std::string_view text);
// In double quotes, with a backslash before those it holds.
std::string QuotedString(std::string_view text);

}  // namespace orsel
