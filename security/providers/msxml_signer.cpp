#include "security/providers/msxml_signer.h"

#include <fmt/format.h>

#include "document/signature_template.h"
#include "foundation/binary.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "security/digest_names.h"
#include "security/providers/store_crypt.h"
#include "security/xml_schema.h"
#include "security/xml_signature.h"

namespace orsel {
namespace {

constexpr char kDefaultSignatureNode[] = ".//ds:Signature";
constexpr char kCannotLoad[] = "Não foi possível carregar o arquivo.";

std::string SignatureXPath(const SignatureOptions& options) {
  return options.SignatureNode.empty() ? kDefaultSignatureNode : options.SignatureNode;
}

xmlNode* SelectSignature(const XmlDocument& document, const SignatureOptions& options) {
  const std::string xpath = SignatureXPath(options);
  if (xpath == kDefaultSignatureNode) return FindElement(document.Root(), "Signature", kXmlDsigNamespace);

  std::string namespaces = options.SelectionNamespaces;
  if (!Contains(namespaces, "xmlns:ds=")) namespaces = fmt::format("xmlns:ds=\"{}\" {}", kXmlDsigNamespace, namespaces);
  xmlNode* node = document.Select(xpath, namespaces);
  return node && IsSignature(*node) ? node : nullptr;
}

XmlVerdict Refusal(std::string_view reason) {
  return {false, fmt::format("Erro ao verificar assinatura do arquivo: {}", reason)};
}

XmlVerdict Verify(const XmlSignature& signature, const PublicCertificate& certificate, std::string_view infElement,
                  std::string_view idAttr) {
  try {
    const TSSLDgst digest = signature.SignatureDigest();
    if (!signature.ContentIsIntact(infElement, idAttr)) return Refusal(ChangedContentMessage(infElement));
    const Bytes hash = SignatureHash(digest, signature.CanonicalSignedInfo());
    if (certificate.VerifyDigest(NamesOf(digest).algorithm, hash, signature.SignatureValue())) return {true};
    return Refusal("SignatureValue não confere.");
  } catch (const EVuroDFeException& error) {
    return Refusal(error.what());
  }
}

}  // namespace

std::string TDFeSSLXmlSignMsXml::Assinar(std::string_view conteudoXml, std::string_view docElement, std::string_view,
                                         const SignatureOptions& options) {
  return SignWith(FSSL.CertContextWinApi(), conteudoXml, docElement, options,
                  {.noSignatureNode = "Erro ao encontrar nó para Assinatura",
                   .noKey = "Falha ao obter a Chave Privada do Certificado para Assinatura."});
}

std::string TDFeSSLXmlSignMsXml::SignWith(const CertificatePtr& certificate, std::string_view conteudoXml,
                                          std::string_view docElement, const SignatureOptions& options,
                                          const SigningMessages& messages) const {
  std::string xml = WithoutLineBreaks(conteudoXml);
  if (!XmlHasSignature(xml) || SignatureXPath(options) != kDefaultSignatureNode) {
    xml = InsertSignatureTemplate(xml, false, docElement, options);
  }
  const XmlDocument document(xml);
  if (!document) throw EVuroDFeException("Não foi possível carregar XML\r\n" + xml);
  xmlNode* signature = SelectSignature(document, options);
  if (!signature) throw EVuroDFeException(messages.noSignatureNode);
  if (!certificate || certificate->Key() == KeyLocation::none) throw EVuroDFeException(messages.noKey);
  if (!XmlSignature(*signature).Sign(*certificate, options.IdAttr)) throw EVuroDFeException(kSigningFailedMessage);
  return AdjustSignedXml(document.OneLineText(DeclaresUtf8(xml), EmptyElements::selfClosing));
}

XmlVerdict TDFeSSLXmlSignMsXml::Validar(std::string_view conteudoXml, std::string_view arqSchema) {
  const XmlDocument document(conteudoXml);
  if (!document) {
    const XmlError& error = document.Error();
    return {false, fmt::format("{}\r\nErr: {}, Lin: {}, Pos: {} - {}", kCannotLoad, error.code, error.line,
                               error.column, TrimRight(error.message))};
  }
  const auto schema = XmlSchema::Load(arqSchema);
  if (!schema) throw EVuroDFeException(fmt::format("Erro: Schema inválido: {}", arqSchema));
  if (!FSSL.NameSpaceURI.empty() && FSSL.NameSpaceURI != schema->TargetNamespace()) {
    throw EVuroDFeException(fmt::format("O Schema {} não é do namespace {}", arqSchema, FSSL.NameSpaceURI));
  }
  const SchemaReport report = schema->Validate(document);
  if (report.valid) return {true};
  return {false, report.firstError ? std::string(TrimRight(report.firstError->message)) : std::string()};
}

XmlVerdict TDFeSSLXmlSignMsXml::VerificarAssinatura(std::string_view conteudoXml, std::string_view infElement,
                                                    const SignatureOptions& options) {
  const XmlDocument document(conteudoXml);
  if (!document) return {false, kCannotLoad};
  xmlNode* element = SelectSignature(document, options);
  if (!element) return {false, fmt::format("Não foi possível ler o nó de Assinatura ({})", SignatureXPath(options))};

  const XmlSignature signature(*element);
  const auto certificateText = signature.CertificateText();
  if (!certificateText) return {false, "Erro ao ler <X509Data> da Assinatura"};
  const auto certificate = PublicCertificate::FromDer(DecodeBase64(*certificateText));
  if (!certificate) return {false, kUnusableCertificateMessage};
  return Verify(signature, *certificate, infElement, options.IdAttr);
}

std::string TDFeSSLXmlSignMsXmlCapicom::Assinar(std::string_view conteudoXml, std::string_view docElement,
                                                std::string_view, const SignatureOptions& options) {
  auto* crypt = dynamic_cast<TDFeCapicom*>(&FSSL.SSLCryptClass());
  if (!crypt) throw EVuroDFeException("Erro de configuração. SSLCryptClass não é TDFeCapicom");
  crypt->CarregarCertificadoSeNecessario();
  return SignWith(
      crypt->Certificado(), conteudoXml, docElement, options,
      {.noSignatureNode = "É preciso carregar o template antes de assinar.", .noKey = "Erro ao criar a chave do CSP."});
}

}  // namespace orsel
