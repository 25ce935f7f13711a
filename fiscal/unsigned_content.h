#pragma once

#include <string_view>

namespace orsel {

// A signature covers infNFe alone, while the invoice's reader takes each group from wherever its tag first appears.
// True when the text could show the reader something that the signature does not cover: a second infNFe, one of its
// groups outside it, a DTD, or a tag inside a comment or a processing instruction.
bool MayHideUnsignedContent(std::string_view xml);

}  // namespace orsel
