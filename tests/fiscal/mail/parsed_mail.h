#pragma once

#include <string>

#include "tests/support/environment.h"

namespace orsel::test {

// The value of a Python expression over `m`, the message as Python's e-mail parser reads it; or why it could not.
// `part(name)` is the attachment of that name, and `shape(m)` the tree of media types.
inline Bytes AskParser(BytesView message, const std::string& expression) {
  static constexpr char kScript[] = R"python(
import email, email.policy, sys
raw = sys.stdin.buffer.read()
assert raw.isascii() and all(len(line) <= 998 and b"\n" not in line for line in raw.split(b"\r\n"))
m = email.message_from_bytes(raw, policy=email.policy.strict)
for p in m.walk():
    for header in p.values():
        assert not header.defects, (header.name, header.defects)
def part(name): return next(p for p in m.walk() if p.get_filename() == name)
def shape(p): return p.get_content_type() + (f"({' '.join(map(shape, p.iter_parts()))})" if p.is_multipart() else "")
value = eval(sys.argv[1])
sys.stdout.buffer.write(value if isinstance(value, bytes) else str(value).encode())
)python";
  const CommandResult result = RunCommand({kPython, "-X", "utf8", "-c", kScript, expression}, message);
  return result.output + result.errors;
}

}  // namespace orsel::test
