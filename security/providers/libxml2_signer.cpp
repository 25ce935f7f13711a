#include "security/providers/libxml2_signer.h"

#include <fmt/format.h>

#include "document/signature_template.h"
#include "foundation/xml_text.h"
#include "security/xml_schema.h"
#include "security/xml_signature.h"

namespace orsel {
namespace {

constexpr char kCannotParse[] = "Erro: Falha ao interpretar o XML \"xmlParseDoc\"";

// The element's last child, or one of the siblings after it.
xmlNode* SignatureBeside(xmlNode& element) {
  if (xmlNode* last = xmlLastElementChild(&element); last && IsSignature(*last)) return last;
  xmlNode* sibling = element.next;
  while (sibling && !IsSignature(*sibling)) sibling = sibling->next;
  return sibling;
}

xmlNode* FindSignature(xmlNode& root, std::string_view infElement) {
  xmlNode* signedElement = FindElement(root, infElement);
  if (!signedElement) return nullptr;
  xmlNode* signature = SignatureBeside(signedElement == &root ? root : *signedElement->parent);
  return signature ? signature : SignatureBeside(root);
}

}  // namespace

std::string TDFeSSLXmlSignLibXml2::Assinar(std::string_view conteudoXml, std::string_view docElement,
                                           std::string_view infElement, const SignatureOptions& options) {
  const std::string xml = WithoutLineBreaks(conteudoXml);
  const XmlDocument document(xml);
  if (!document) throw EVuroDFeException(kCannotParse);
  if (xmlNode* old = FindSignature(document.Root(), infElement)) RemoveNode(*old);

  // The reference takes the Id of the element that is signed; without one it names the whole document.
  const xmlNode* signedElement = FindElement(document.Root(), infElement);
  if (!signedElement) throw EVuroDFeException("Erro ao selecionar os elementos do XML.");
  const std::string id = AttributeOf(signedElement, options.IdAttr.empty() ? "Id" : options.IdAttr);

  xmlNode* parent = FindElement(document.Root(), docElement);
  if (!parent) throw EVuroDFeException("Nenhum elemento encontrado");
  xmlNode* element = AppendElement(*parent, SignatureTemplate(EscapeXml(id), true, options.IdSignature, FSSL.SSLDgst));
  if (!element) throw EVuroDFeException(kCannotParse);

  // Resolved as a verifier resolves it, so that what is digested is what the reference names.
  XmlSignature signature(*element);
  const auto content = signature.ReferencedContent({}, options.IdAttr);
  if (!content) throw EVuroDFeException(UnidentifiedElementMessage(id));
  // The digest that the template names, which is SHA-1 when SSLDgst has no place in a signature.
  const TSSLDgst digest = signature.SignatureDigest();
  signature.SetDigestValue(FSSL.CalcHash(*content, digest, TSSLHashOutput::outBase64));
  signature.SetSignatureValue(FSSL.CalcHash(signature.CanonicalSignedInfo(), digest, TSSLHashOutput::outBase64, true));
  signature.SetCertificate(FSSL.DadosCertificado().DERBase64);
  return document.OneLineText(DeclaresUtf8(xml), EmptyElements::startAndEndTag);
}

XmlVerdict TDFeSSLXmlSignLibXml2::Validar(std::string_view conteudoXml, std::string_view arqSchema) {
  const XmlDocument document(conteudoXml);
  if (!document) return {false, kCannotParse};
  const auto schema = XmlSchema::Load(arqSchema);
  if (!schema) return {false, "Erro: Schema inválido"};
  const SchemaReport report = schema->Validate(document);
  if (report.valid) return {true};
  if (!report.lastError) return {false, "Erro indefinido, ao validar o Documento com o Schema"};
  return {false, fmt::format("{} - {}", report.lastError->code, report.lastError->message)};
}

XmlVerdict TDFeSSLXmlSignLibXml2::VerificarAssinatura(std::string_view conteudoXml, std::string_view infElement,
                                                      const SignatureOptions& options) {
  try {
    XmlVerdict verdict = Verify(conteudoXml, infElement, options.IdAttr);
    FSSL.DescarregarCertificado();
    return verdict;
  } catch (...) {
    FSSL.DescarregarCertificado();
    throw;
  }
}

XmlVerdict TDFeSSLXmlSignLibXml2::Verify(std::string_view conteudoXml, std::string_view infElement,
                                         std::string_view idAttr) {
  const XmlDocument document(conteudoXml);
  if (!document) return {false, kCannotParse};
  xmlNode* element = FindSignature(document.Root(), infElement);
  if (!element) return {false, "Erro: Falha ao localizar o nó de Assinatura"};

  const XmlSignature signature(*element);
  const TSSLDgst digest = signature.SignatureDigest();
  if (!signature.ContentIsIntact(infElement, idAttr)) return {false, ChangedContentMessage(infElement)};
  if (!FSSL.CarregarCertificadoPublico(signature.CertificateText().value_or(""))) {
    return {false, kUnusableCertificateMessage};
  }
  const Bytes value = signature.SignatureValue();
  return {!value.empty() && FSSL.ValidarHash(signature.CanonicalSignedInfo(), digest, value, true)};
}

}  // namespace orsel
