// Enveloped XML signatures (RFC 3275) as the fiscal documents use them: one reference, Canonical XML 1.0, and RSA with
// SHA-1, SHA-256 or SHA-512. Everything is read from the tree, where a comment or a stray element cannot pose as part
// of the signature.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/codes/digest_kind.h"
#include "document/xml/namespaces.h"
#include "platform/certificate_store.h"
#include "security/xml_document.h"

namespace orsel {

constexpr bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
constexpr bool HasLineBreak(std::string_view text) {
  return text.find('\n') != text.npos || text.find('\r') != text.npos;
}

// Signed XML travels without line breaks, so they must be gone before anything is digested. One that is all that
// separates two attributes becomes a space.
std::string WithoutLineBreaks(std::string_view xml);

// The digest of a SignatureMethod's algorithm. Raises EVuroDFeException for any other than the three above.
TSSLDgst DigestOfSignatureMethod(std::string_view algorithmUri);

inline bool IsSignature(const xmlNode& node) { return IsElement(node, "Signature", kXmlDsigNamespace); }

// A Signature element in its document.
class XmlSignature {
 public:
  explicit XmlSignature(xmlNode& element) : FElement(element) {}

  // The canonical form of what the reference names. Nothing unless there is one reference, naming the whole document
  // or exactly one element by its attribute "Id" or `idAttr`. With `infElement` that must be the first element of the
  // name, and the only one under the signature's parent, so that no reader can be shown another.
  std::optional<Bytes> ReferencedContent(std::string_view infElement, std::string_view idAttr) const;
  Bytes CanonicalSignedInfo() const;
  TSSLDgst SignatureDigest() const;

  // Whether DigestValue is the digest of ReferencedContent.
  bool ContentIsIntact(std::string_view infElement, std::string_view idAttr) const;
  Bytes SignatureValue() const;
  // Base64, as it stands; nothing when the element is missing.
  std::optional<std::string> CertificateText() const;

  // These raise EVuroDFeException when the signature lacks the element.
  void SetDigestValue(std::string_view base64);
  void SetSignatureValue(std::string_view base64);
  // Becomes the whole content of KeyInfo.
  void SetCertificate(std::string_view base64);

  // Fills in all three. False when the reference names nothing.
  bool Sign(const Certificate& certificate, std::string_view idAttr);

 private:
  xmlNode* Find(std::initializer_list<std::string_view> path) const;
  Bytes DigestOfContent(BytesView content) const;

  xmlNode& FElement;
};

// Of one of the three digests above.
Bytes SignatureHash(TSSLDgst digest, BytesView data);

// "DigestValue não confere ..."
std::string ChangedContentMessage(std::string_view infElement);
// "O Id ... não identifica um único elemento"
std::string UnidentifiedElementMessage(std::string_view id);

inline constexpr char kUnusableCertificateMessage[] = "Erro obter a Chave Publica de <X509Certificate>";
inline constexpr char kSigningFailedMessage[] = "Assinatura Falhou.";

}  // namespace orsel
