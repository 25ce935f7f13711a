/*
 * Fills in or checks one Signature element inside its document. The reference is resolved to the
 * bytes it covers, and their digest is stored in DigestValue or compared with it; signing then
 * hashes the canonical SignedInfo. That order is binding, because SignedInfo contains DigestValue.
 * ContentIsIntact judges the content alone, while SignatureValue and CanonicalSignedInfo supply
 * what a check of the signature itself needs.
 */
#include "security/xml_signature.h"

#include <fmt/format.h>

#include <array>

#include "document/dfe_exception.h"
#include "foundation/binary.h"
#include "foundation/digest.h"
#include "foundation/text.h"
#include "security/digest_names.h"

namespace orsel {
namespace {

constexpr std::string_view kMoreAlgorithmsNamespace = "http://www.w3.org/2001/04/xmldsig-more#";  // RFC 4051
constexpr std::array kSignatureDigests{TSSLDgst::dgstSHA1, TSSLDgst::dgstSHA256, TSSLDgst::dgstSHA512};

// The digest whose algorithm is `prefix` followed by its name: "rsa-sha1", "sha256".
std::optional<TSSLDgst> DigestNamed(std::string_view name, std::string_view prefix) {
  for (const TSSLDgst digest : kSignatureDigests) {
    if (EqualsNoCase(name, std::string(prefix) + NamesOf(digest).algorithm)) return digest;
  }
  return std::nullopt;
}

// Looks at `from` and its later siblings, not below them, so a nested element of the same name is
// not mistaken for the part sought.
xmlNode* FirstSignaturePart(xmlNode* from, std::string_view name) {
  while (from && !IsElement(*from, name, kXmlDsigNamespace)) from = from->next;
  return from;
}

// An Id is held in "Id", exactly as the layout's schemas name it, or in `idAttr` in its place; never in any other
// attribute.
bool HasId(const xmlNode& element, std::string_view idAttr, std::string_view id) {
  const std::string_view idName = idAttr.empty() ? "Id" : idAttr;
  for (const xmlAttr* attribute = element.properties; attribute; attribute = attribute->next) {
    if (XmlView(attribute->name) == idName && TextOf(attribute->children) == id) return true;
  }
  return false;
}

// Null for no match and for more than one, so a duplicate makes the search fail instead of
// yielding the first.
template <class Predicate>
xmlNode* OnlyElement(xmlNode& scope, Predicate matches) {
  xmlNode* found = nullptr;
  for (xmlNode* node = &scope; node; node = NextElement(*node, scope)) {
    if (!matches(*node)) continue;
    if (found) return nullptr;
    found = node;
  }
  return found;
}

xmlNode& Required(xmlNode* element, const char* message) {
  if (!element) throw EVuroDFeException(message);
  return *element;
}

}  // namespace

std::string WithoutLineBreaks(std::string_view xml) {
  if (!HasLineBreak(xml)) return std::string(xml);
  std::string result;
  result.reserve(xml.size());
  bool inTag = false;
  char quote = 0;
  for (size_t i = 0; i < xml.size(); ++i) {
    const char c = xml[i];
    const char next = i + 1 < xml.size() ? xml[i + 1] : '>';
    if (IsLineBreak(c)) {
      // A break that separates a tag's name and attributes becomes one space; in content, in
      // quoted values and next to a blank or '>' it just vanishes. `result` cannot be empty here,
      // since the open tag has put its '<' there.
      if (inTag && !quote && Trim({&next, 1}).size() == 1 && next != '>' && result.back() != ' ') result += ' ';
      continue;
    }
    result += c;
    if (!inTag) {
      // Comments, CDATA and the DOCTYPE count as content, so quotes in them open nothing.
      inTag = c == '<' && next != '!';
    } else if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else {
      // Reached only outside quotes, so the '>' in a="x>y" does not end the tag.
      inTag = c != '>';
    }
  }
  return result;
}

TSSLDgst DigestOfSignatureMethod(std::string_view algorithmUri) {
  std::string name;
  for (const std::string_view family : {std::string_view(kXmlDsigNamespace), kMoreAlgorithmsNamespace}) {
    // A URI ending in rsa-sha256 leaves that as the name, which DigestNamed then matches as rsa-
    // plus sha256; a URI from another namespace leaves it empty.
    if (algorithmUri.starts_with(family)) name = LowerCase(algorithmUri.substr(family.size()));
  }
  if (name.empty()) throw EVuroDFeException("Não foi possivel recuperar o \"Digest Algorithm\" do XML");
  if (const auto digest = DigestNamed(name, "rsa-")) return *digest;
  throw EVuroDFeException(fmt::format("Digest Algorithm, \"{}\" não suportado", name));
}

Bytes SignatureHash(TSSLDgst digest, BytesView data) { return TryDigest(NamesOf(digest).algorithm, data).value(); }

std::string ChangedContentMessage(std::string_view infElement) {
  return fmt::format("DigestValue não confere. Conteúdo de \"{}\" foi alterado", infElement);
}

std::string UnidentifiedElementMessage(std::string_view id) {
  return fmt::format("O Id \"{}\" não identifica um único elemento", id);
}

xmlNode* XmlSignature::Find(std::initializer_list<std::string_view> path) const {
  xmlNode* node = &FElement;
  for (const std::string_view name : path) node = node ? FirstSignaturePart(node->children, name) : nullptr;
  return node;
}

std::optional<Bytes> XmlSignature::ReferencedContent(std::string_view infElement, std::string_view idAttr) const {
  const xmlNode* reference = Find({"SignedInfo", "Reference"});
  // Just one Reference is accepted, since only the first would be digested.
  if (!reference || FirstSignaturePart(reference->next, "Reference")) return std::nullopt;
  xmlNode& root = *xmlDocGetRootElement(FElement.doc);
  if (&root == &FElement) return std::nullopt;

  xmlNode* expected = nullptr;
  if (!infElement.empty()) {
    // The enveloped transform hides the signature's own content from the digest.
    if (FindElement(FElement, infElement)) return std::nullopt;
    expected = FindElement(root, infElement);
  }
  const std::string uri = AttributeOf(reference, "URI");
  if (uri.empty()) return CanonicalForm(*FElement.doc, &FElement);
  // Only an Id in this document is resolved; nothing is fetched.
  if (!uri.starts_with('#')) return std::nullopt;

  const std::string_view id = std::string_view(uri).substr(1);
  xmlNode* target = OnlyElement(root, [&](const xmlNode& node) { return HasId(node, idAttr, id); });
  if (!target) return std::nullopt;
  if (!infElement.empty()) {
    const auto isNamesake = [&](const xmlNode& node) { return IsElement(node, XmlView(target->name)); };
    // Code that finds the element by name must meet the one that was digested. So it has to be the
    // first of that name in the document and the only one in the subtree of the signature's
    // parent, which exists because the signature is not the root.
    if (target != expected || target != OnlyElement(*FElement.parent, isNamesake)) return std::nullopt;
  }
  // A signature beside the target changes nothing here; one inside it is left out.
  return CanonicalForm(*target, &FElement);
}

Bytes XmlSignature::CanonicalSignedInfo() const {
  return CanonicalForm(Required(Find({"SignedInfo"}), "Erro ao selecionar os elementos do XML."));
}

TSSLDgst XmlSignature::SignatureDigest() const {
  return DigestOfSignatureMethod(AttributeOf(Find({"SignedInfo", "SignatureMethod"}), "Algorithm"));
}

Bytes XmlSignature::DigestOfContent(BytesView content) const {
  const std::string method = AttributeOf(Find({"SignedInfo", "Reference", "DigestMethod"}), "Algorithm");
  // Without a '#', npos + 1 wraps to 0 and the whole text is the name. An unknown or absent method
  // falls back to the digest of SignatureMethod.
  const auto digest = DigestNamed(method.substr(method.find('#') + 1), "");
  return SignatureHash(digest ? *digest : SignatureDigest(), content);
}

bool XmlSignature::ContentIsIntact(std::string_view infElement, std::string_view idAttr) const {
  const auto content = ReferencedContent(infElement, idAttr);
  // A reference that does not resolve gives false, just as a changed digest does, whereas an
  // unsupported signature algorithm can raise.
  return content && DigestOfContent(*content) == DecodeBase64(TextOf(Find({"SignedInfo", "Reference", "DigestValue"})));
}

Bytes XmlSignature::SignatureValue() const { return DecodeBase64(TextOf(Find({"SignatureValue"}))); }

std::optional<std::string> XmlSignature::CertificateText() const {
  const xmlNode* certificate = Find({"KeyInfo", "X509Data", "X509Certificate"});
  return certificate ? std::optional(TextOf(certificate)) : std::nullopt;
}

void XmlSignature::SetDigestValue(std::string_view base64) {
  SetText(Required(Find({"SignedInfo", "Reference", "DigestValue"}), "Node DigestValue não encontrado"), base64);
}

void XmlSignature::SetSignatureValue(std::string_view base64) {
  SetText(Required(Find({"SignatureValue"}), "Node SignatureValue não encontrado"), base64);
}

void XmlSignature::SetCertificate(std::string_view base64) {
  constexpr char kMissing[] = "X509Certificate não encontrado";
  const auto addChild = [&](xmlNode& parent, std::string_view name) -> xmlNode& {
    // The new elements take the Signature's namespace, without which Find would not see them.
    return Required(xmlNewChild(&parent, FElement.ns, UnsignedData(name), nullptr), kMissing);
  };
  xmlNode* existing = Find({"KeyInfo"});
  xmlNode& keyInfo = existing ? *existing : addChild(FElement, "KeyInfo");
  // Drops any earlier certificate, so signing again leaves one.
  SetText(keyInfo, "");
  SetText(addChild(addChild(keyInfo, "X509Data"), "X509Certificate"), base64);
}

bool XmlSignature::Sign(const Certificate& certificate, std::string_view idAttr) {
  const auto content = ReferencedContent({}, idAttr);
  // The document is still unchanged at this point.
  if (!content) return false;
  SetDigestValue(EncodeBase64(DigestOfContent(*content)));
  const TSSLDgst digest = SignatureDigest();
  const Bytes hash = SignatureHash(digest, CanonicalSignedInfo());
  try {
    SetSignatureValue(EncodeBase64(certificate.SignDigest(NamesOf(digest).algorithm, hash)));
  } catch (const std::runtime_error& error) {
    throw EVuroDFeException(error.what());
  }
  // KeyInfo lies outside SignedInfo, and the signature is left out of the digested content, so
  // filling it in last invalidates neither hash.
  SetCertificate(EncodeBase64(certificate.Der()));
  return true;
}

}  // namespace orsel
