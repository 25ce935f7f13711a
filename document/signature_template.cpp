/*
 * Builds the empty enveloped signature that a signer fills in, and finds the Id for it to refer
 * to. The functions share no state: a caller can test for a signature, read the Id and pass it on
 * as the template's uri.
 */
#include "document/signature_template.h"

#include <fmt/format.h>

#include "document/dfe_exception.h"
#include "document/xml/namespaces.h"
#include "foundation/text.h"

namespace orsel {
namespace {

struct Algorithms {
  std::string_view signature;
  std::string_view digest;
};

// Signature and digest identifiers are chosen as a pair, so the two always use the same hash. The
// views point to string literals and stay valid after the return.
Algorithms AlgorithmsFor(TSSLDgst digest) {
  switch (digest) {
    case TSSLDgst::dgstSHA256:
      return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", "http://www.w3.org/2001/04/xmlenc#sha256"};
    case TSSLDgst::dgstSHA512:
      return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", "http://www.w3.org/2001/04/xmlenc#sha512"};
    default: return {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"};
  }
}

}  // namespace

// Matches a prefix, so "<SignatureValue" counts too, while a prefixed tag such as "<ds:Signature"
// does not.
bool XmlHasSignature(std::string_view xml) { return ContainsNoCase(xml, "<signature"); }

std::string SignatureTemplate(std::string_view uri, bool withX509Data, std::string_view attributes, TSSLDgst digest) {
  const Algorithms algorithms = AlgorithmsFor(digest);
  // The enveloped transform leaves the signature out of the digested content; without it, filling
  // in the values would change what was digested. A uri of "NFe1" gives URI="#NFe1", and an empty
  // one gives URI="".
  return fmt::format(R"(<Signature xmlns="{dsig}"{attributes}>)"
                     R"(<SignedInfo>)"
                     R"(<CanonicalizationMethod Algorithm="{c14n}" />)"
                     R"(<SignatureMethod Algorithm="{signature}" />)"
                     R"(<Reference URI="{hash}{uri}">)"
                     R"(<Transforms>)"
                     R"(<Transform Algorithm="{dsig}enveloped-signature" />)"
                     R"(<Transform Algorithm="{c14n}" />)"
                     R"(</Transforms>)"
                     R"(<DigestMethod Algorithm="{digest}" />)"
                     R"(<DigestValue></DigestValue>)"
                     R"(</Reference>)"
                     R"(</SignedInfo>)"
                     R"(<SignatureValue></SignatureValue>)"
                     R"(<KeyInfo>{x509}</KeyInfo>)"
                     R"(</Signature>)",
                     fmt::arg("attributes", attributes), fmt::arg("dsig", kXmlDsigNamespace),
                     fmt::arg("c14n", kCanonicalXmlAlgorithm), fmt::arg("signature", algorithms.signature),
                     fmt::arg("digest", algorithms.digest), fmt::arg("hash", uri.empty() ? "" : "#"),
                     fmt::arg("uri", uri),
                     fmt::arg("x509", withX509Data ? "<X509Data><X509Certificate></X509Certificate></X509Data>" : ""));
}

std::string ReadIdAttribute(std::string_view xml, std::string_view attributeName) {
  const size_t name = xml.find(fmt::format("{}=", attributeName.empty() ? "Id" : attributeName));
  if (name == xml.npos) return {};

  // In Id="NFe1" at position 0, the search starts at the equals sign, 2, and finds the quotes at 3
  // and 8, so 8 - 3 - 1 = 4 characters are returned. Starting at 2 also suits a name of one
  // letter.
  const size_t opening = xml.find('"', name + 2);
  if (opening == xml.npos) throw EVuroDFeException("Não encontrei inicio do URI: aspas inicial");
  const size_t closing = xml.find('"', opening + 1);
  if (closing == xml.npos) throw EVuroDFeException("Não encontrei inicio do URI: aspas final");
  return std::string(xml.substr(opening + 1, closing - opening - 1));
}

}  // namespace orsel
