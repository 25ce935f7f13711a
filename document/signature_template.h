// What the signers need of a document's text: the empty XML signature to fill in, and the Id that it refers to.
#pragma once

#include <string>
#include <string_view>

#include "document/codes/digest_kind.h"

namespace orsel {

// Whether "<signature" occurs, in any letter case.
bool XmlHasSignature(std::string_view xml);

// An enveloped Signature element on one line, with empty values. `uri` is the Id without "#", or empty for the whole
// document. `attributes` goes into the start tag as it is, so it needs a leading space. Every digest but SHA-256 and
// SHA-512 means SHA-1.
std::string SignatureTemplate(std::string_view uri, bool withX509Data, std::string_view attributes = {},
                              TSSLDgst digest = TSSLDgst::dgstSHA1);

// The value of the first attribute of that name, "Id" when the name is empty; empty when there is none. Raises
// EVuroDFeException when the value is not between double quotes.
std::string ReadIdAttribute(std::string_view xml, std::string_view attributeName = {});

}  // namespace orsel
