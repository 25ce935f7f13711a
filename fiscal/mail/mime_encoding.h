// The encodings that keep a message in short lines of ASCII. Lines end in CR LF.
#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace orsel {

struct MimeCharset {
  std::string_view name;
  int codePage;
};

// RFC 2045. Quoted-printable is for text: CR, LF and CR LF each end a line.
std::string EncodeQuotedPrintable(BytesView data);
std::string EncodeBase64Lines(BytesView data);

// Whether the text can stand in a header as it is.
bool IsPlainHeaderText(std::string_view text);
// RFC 2047 encoded words, one to a line.
std::string EncodeWords(std::string_view text, const MimeCharset& charset);
// name="value", or the form of RFC 2231 when the value is not plain.
std::string EncodeParameter(std::string_view name, std::string_view value, const MimeCharset& charset);

}  // namespace orsel
