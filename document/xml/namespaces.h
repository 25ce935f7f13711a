// The namespaces and algorithm identifiers that the fiscal documents name.
#pragma once

namespace orsel {

// The namespace of the NF-e layout, alone and as it stands in a start tag.
inline constexpr char kNFeNamespace[] = "http://www.portalfiscal.inf.br/nfe";
inline constexpr char kNFeNamespaceAttribute[] = R"(xmlns="http://www.portalfiscal.inf.br/nfe")";

// XML-DSig. Its own algorithms are named by this and "rsa-sha1", "sha1" or "enveloped-signature".
inline constexpr char kXmlDsigNamespace[] = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr char kCanonicalXmlAlgorithm[] = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";

}  // namespace orsel
