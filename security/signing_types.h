#pragma once

#include <string>

namespace orsel {

// Refinements of where a signature goes and how it is found. The NF-e documents need none.
struct SignatureOptions {
  std::string SignatureNode;        // XPath of the signature; empty means ".//ds:Signature"
  std::string SelectionNamespaces;  // namespace declarations for that XPath; "ds" is always declared
  std::string IdSignature;          // attribute text for the Signature start tag, with its leading space
  std::string IdAttr;               // the identifying attribute of the signed element; empty means "Id"
};

// The outcome of a schema validation or a signature check.
struct [[nodiscard]] XmlVerdict {
  bool valid = false;
  std::string MsgErro;

  explicit operator bool() const { return valid; }
};

}  // namespace orsel
