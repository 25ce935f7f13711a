/*
 * Gives the provider base classes their default behaviour: operations without an implementation
 * throw, naming the concrete class, while certificate loading and the sending sequence are shared
 * by the derived providers. Enviar resets its state, configures, then posts. The signature helpers
 * edit the XML as plain text, so they depend on the exact spelling of tags. AdjustSignedXml
 * confines its certificate and blank handling to the text from the last signature value onwards,
 * which leaves earlier signatures their certificates.
 */
#include "security/provider.h"

#include <fmt/format.h>

#include <algorithm>

#include "document/signature_template.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "security/xml_signature.h"

namespace orsel {
namespace {

constexpr size_t kNowhere = std::string::npos;

// Erases from the first start tag up to the last one, so the last certificate stays whole. With a
// single certificate both positions are equal and nothing is erased.
void KeepLastCertificate(std::string& xml, size_t from) {
  constexpr std::string_view kStart = "<X509Certificate>";
  const size_t first = xml.find(kStart, from);
  if (first != kNowhere) xml.erase(first, xml.rfind(kStart) - first);
}

// From the element's first start tag after `from` to its last end tag. False when there are no such tags.
bool ReplaceContent(std::string& xml, size_t from, std::string_view element, std::string_view content) {
  // The search text includes the closing bracket, so a start tag with attributes doesn't match. In
  // "<X509Data>old</X509Data>" start is 0 and end is 13, so the 3 characters from position 10 are
  // replaced.
  const std::string startTag = fmt::format("<{}>", element);
  const size_t start = xml.find(startTag, from);
  if (start == kNowhere) return false;
  const size_t end = xml.rfind(fmt::format("</{}>", element));
  // The last end tag may lie ahead of the start tag that was found; the unsigned length below
  // would then wrap around.
  if (end == kNowhere || end < start) return false;
  xml.replace(start + startTag.size(), end - start - startTag.size(), content);
  return true;
}

void PutCertificate(std::string& xml, size_t from, std::string_view x509Base64) {
  const std::string certificate = fmt::format("<X509Certificate>{}</X509Certificate>", x509Base64);
  // Without an X509Data element the whole content of KeyInfo is replaced by a new one. If KeyInfo
  // is absent too, the text stays as it was.
  if (!ReplaceContent(xml, from, "X509Data", certificate)) {
    ReplaceContent(xml, from, "KeyInfo", fmt::format("<X509Data>{}</X509Data>", certificate));
  }
}

}  // namespace

void Provider::RaiseUnsupported(std::string_view operation) const {
  throw EVuroDFeException(fmt::format("\"{}\" não suportado em: {}", operation, ClassName()));
}

Bytes TDFeSSLCryptClass::CalcHash(const SignedData&, TSSLDgst, bool) { RaiseUnsupported("CalcHash"); }
bool TDFeSSLCryptClass::ValidarHash(const SignedData&, TSSLDgst, BytesView, bool) { RaiseUnsupported("ValidarHash"); }
std::string TDFeSSLCryptClass::SelecionarCertificado() { RaiseUnsupported("SelecionarCertificado"); }
void TDFeSSLCryptClass::LerCertificadosStore() { RaiseUnsupported("LerCertificadosStore"); }
bool TDFeSSLCryptClass::CarregarCertificadoPublico(std::string_view) { RaiseUnsupported("CarregarCertificadoPublico"); }

void TDFeSSLCryptClass::Clear() {
  FDadosCertificado.Clear();
  FListaCertificados.Clear();
}

void TDFeSSLCryptClass::DescarregarCertificado() {
  Clear();
  FCertificadoLido = false;
}

void TDFeSSLCryptClass::CarregarCertificadoSeNecessario() {
  if (!FCertificadoLido) CarregarCertificado();
}

// An empty serial number marks data that describes no certificate. Data already filled in is
// returned without loading, even while FCertificadoLido is false. With that flag set nothing is
// loaded again, so the serial can still be empty on return.
const TDadosCertificado& TDFeSSLCryptClass::LoadedData() {
  if (FDadosCertificado.NumeroSerie.empty()) CarregarCertificadoSeNecessario();
  return FDadosCertificado;
}

std::string TDFeSSLHttpClass::Enviar(std::string_view conteudoXml, std::string_view url, std::string_view soapAction,
                                     std::string_view mimeType) {
  // Cleared before ConfigurarHTTP, so that an abort of the previous request doesn't end this one,
  // while an Abortar that arrives during configuration still counts.
  FAborted = false;
  HTTPResultCode = InternalErrorCode = 0;
  ConfigurarHTTP(url, soapAction, mimeType);
  return Executar(conteudoXml);
}

void TDFeSSLHttpClass::ConfigurarHTTP(std::string_view, std::string_view, std::string_view) { RaiseNotImplemented(); }
std::string TDFeSSLHttpClass::Executar(std::string_view) { RaiseNotImplemented(); }

void TDFeSSLHttpClass::RaiseNotImplemented() const {
  throw EVuroDFeException(fmt::format("Método \"Enviar\" não implementado em: {}", ClassName()));
}

std::string TDFeSSLXmlSignClass::Assinar(std::string_view, std::string_view, std::string_view,
                                         const SignatureOptions&) {
  throw EVuroDFeException(fmt::format("{}.Assinar, não implementado", ClassName()));
}

XmlVerdict TDFeSSLXmlSignClass::Validar(std::string_view, std::string_view) { RaiseUnsupported("Validar"); }

XmlVerdict TDFeSSLXmlSignClass::VerificarAssinatura(std::string_view, std::string_view, const SignatureOptions&) {
  RaiseUnsupported("ValidarAssinatura");
}

std::string TDFeSSLXmlSignClass::InsertSignatureTemplate(std::string_view conteudoXml, bool addX509Data,
                                                         std::string_view docElement,
                                                         const SignatureOptions& options) const {
  const std::string uri = ReadIdAttribute(conteudoXml, options.IdAttr);
  const std::string endTag = fmt::format("</{}>", docElement);
  // The last end tag is taken, so the signature becomes the last child of that element:
  // "<a><b/></a>" with docElement "a" yields "<a><b/>", the template, then "</a>".
  const size_t end = conteudoXml.rfind(endTag);
  if (end == kNowhere) throw EVuroDFeException("Não encontrei final do elemento: " + endTag);
  return fmt::format("{}{}{}", conteudoXml.substr(0, end),
                     SignatureTemplate(uri, addX509Data, options.IdSignature, FSSL.SSLDgst), conteudoXml.substr(end));
}

std::string TDFeSSLXmlSignClass::AdjustSignedXml(std::string conteudoXml, std::string_view x509Base64) {
  std::string xml = DeclaresUtf8(conteudoXml) ? std::move(conteudoXml) : DropXmlDeclaration(conteudoXml);
  if (HasLineBreak(xml)) std::erase_if(xml, IsLineBreak);

  // All later edits happen behind this position, so it remains valid while the text shrinks or
  // grows. Text without a signature value only has its declaration and line breaks treated.
  const size_t value = xml.rfind("<SignatureValue>");
  if (value == kNowhere) return xml;
  if (x509Base64.empty()) {
    KeepLastCertificate(xml, value);
  } else {
    PutCertificate(xml, value, x509Base64);
  }
  // Looked up after the certificate has been changed, since that moves the end of the key. Blanks
  // within a certificate passed by the caller are removed here as well.
  if (const size_t keyEnd = xml.find("</KeyInfo>", value); keyEnd != kNowhere) {
    const auto last = xml.begin() + static_cast<std::ptrdiff_t>(keyEnd);
    xml.erase(std::remove(xml.begin() + static_cast<std::ptrdiff_t>(value), last, ' '), last);
  }
  return xml;
}

TSSLDgst TDFeSSLXmlSignClass::DigestFromSignatureMethod(std::string_view conteudoXml) {
  return DigestOfSignatureMethod(TextBetween(conteudoXml, "SignatureMethod Algorithm=\"", "\""));
}

}  // namespace orsel
