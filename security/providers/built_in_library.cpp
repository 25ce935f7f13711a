/*
 * Signs XML and prepares requests inside the process, with a certificate chosen from the
 * dispatcher's settings. BuiltInSignature parses the text, drops old signatures, appends an empty
 * template, signs it in place and writes the document as one line. For HTTP only the configuration
 * differs; the inherited Executar posts the request.
 */
#include "security/providers/built_in_library.h"

#include <fmt/format.h>

#include "document/signature_template.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "security/providers/store_crypt.h"
#include "security/xml_signature.h"

namespace orsel {
namespace {

// When the dispatcher's own certificate comes back null, the search by serial number still
// follows.
CertificatePtr ChooseCertificate(TDFeSSL& ssl) {
  const bool namesPfx = !ssl.DadosPFX().empty() || !ssl.ArquivoPFX().empty();
  // A loaded certificate is the one that the same settings name, and spares the search.
  if (ssl.CertificadoLido() || namesPfx || ssl.NumeroSerie().empty()) {
    if (CertificatePtr certificate = ssl.CertContextWinApi()) return certificate;
  }
  return FindCertificateBySerial(ssl);
}

void RemoveSignatures(xmlNode& parent) {
  for (xmlNode* child = xmlFirstElementChild(&parent); child;) {
    // Moves on to the next sibling before the current node can be removed, because its links can't
    // be followed afterwards.
    xmlNode& current = *std::exchange(child, xmlNextElementSibling(child));
    if (IsSignature(current)) RemoveNode(current);
  }
}

}  // namespace

std::string BuiltInSignature(TDFeSSL& ssl, std::string_view xml, std::string_view infElement) {
  const CertificatePtr certificate = ChooseCertificate(ssl);
  const XmlDocument document(xml);
  if (!document) {
    throw EVuroDFeException(fmt::format("Não foi possível carregar XML: {}", TrimRight(document.Error().message)));
  }
  xmlNode* signedElement = FindElement(document.Root(), infElement);
  if (!signedElement) throw EVuroDFeException(fmt::format("Elemento {} não encontrado", infElement));

  // A signed root takes the signature inside itself, as nothing can stand beside it; another
  // element gets it as a sibling.
  xmlNode& parent = signedElement == &document.Root() ? *signedElement : *signedElement->parent;
  // Has to precede AppendElement, or the new signature would be removed with the old ones.
  RemoveSignatures(parent);
  const std::string id = AttributeOf(signedElement, "Id");
  xmlNode* signature = AppendElement(parent, SignatureTemplate(EscapeXml(id), false, "", ssl.SSLDgst));
  if (!signature || !XmlSignature(*signature).Sign(*certificate, "Id")) {
    throw EVuroDFeException(UnidentifiedElementMessage(id));
  }
  return document.OneLineText(DeclaresUtf8(xml), EmptyElements::selfClosing);
}

void BuiltInHttp::ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) {
  BeginRequest(url, soapAction, mimeType);
  if (FSSL.UseCertificateHTTP) FRequest.clientCertificate = ChooseCertificate(FSSL);
  if (FSSL.SSLType == TSSLType::LT_TLSv1_2) FRequest.tls = TlsVersion::tls12;
}

}  // namespace orsel
