// A module with the exports of OrselDFeLib, written from its interface alone. Both answer with their arguments.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The pointer addresses the first character, and the four bytes before it hold the length in
// bytes. For "ab" they hold 4, which gives two characters.
std::u16string Read(const char16_t* text) {
  uint32_t bytes = 0;
  std::memcpy(&bytes, text - 2, sizeof bytes);
  return {text, bytes / 2};
}

// Reserves the length, the text and a terminator, so "ab" takes 4 + 4 + 2 bytes. The result points
// past the length, so the block itself starts four bytes earlier.
char16_t* Allocate(const std::u16string& text) {
  const auto bytes = static_cast<uint32_t>(text.size() * 2);
  auto* block = static_cast<char16_t*>(std::malloc(sizeof bytes + bytes + 2));
  std::memcpy(block, &bytes, sizeof bytes);
  std::memcpy(block + 2, text.c_str(), bytes + 2);
  return block + 2;
}

}  // namespace

#pragma GCC visibility push(default)

// The envelope comes first, so the caller decides how the answer begins, for instance with "EX:".
extern "C" void EnviarReq(const char16_t* url, const char16_t* envelope, const char16_t* action, const char16_t* serial,
                          int32_t onlyTls12, char16_t** answer) {
  *answer = Allocate(Read(envelope) + u'|' + Read(url) + u'|' + Read(action) + u'|' + Read(serial) +
                     (onlyTls12 == 1 ? u"|1" : u"|0"));
}

extern "C" void AssinarXML(const char16_t* document, const char16_t* serial, const char16_t* element,
                           char16_t** answer) {
  *answer = Allocate(Read(document) + u"\r\n|" + Read(serial) + u'|' + Read(element));
}

#pragma GCC visibility pop
