#pragma once

#include "security/provider.h"

namespace orsel {

// Inserts an empty signature into the text, finds it by XPath and fills it; a signature that is there already is
// filled again. Validation reports the first error.
class TDFeSSLXmlSignMsXml : public TDFeSSLXmlSignClass {
 public:
  using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;
  std::string_view ClassName() const override { return "TDFeSSLXmlSignMsXml"; }

  std::string Assinar(std::string_view conteudoXml, std::string_view docElement, std::string_view infElement,
                      const SignatureOptions& options) override;
  // Raises when the schema cannot be compiled or is not of the dispatcher's NameSpaceURI.
  XmlVerdict Validar(std::string_view conteudoXml, std::string_view arqSchema) override;
  XmlVerdict VerificarAssinatura(std::string_view conteudoXml, std::string_view infElement,
                                 const SignatureOptions& options) override;

 protected:
  struct SigningMessages {
    const char* noSignatureNode;
    const char* noKey;
  };

  std::string SignWith(const CertificatePtr& certificate, std::string_view conteudoXml, std::string_view docElement,
                       const SignatureOptions& options, const SigningMessages& messages) const;
};

// Signs with the certificate of TDFeCapicom, and with no other provider's.
class TDFeSSLXmlSignMsXmlCapicom : public TDFeSSLXmlSignMsXml {
 public:
  using TDFeSSLXmlSignMsXml::TDFeSSLXmlSignMsXml;
  std::string_view ClassName() const override { return "TDFeSSLXmlSignMsXmlCapicom"; }

  std::string Assinar(std::string_view conteudoXml, std::string_view docElement, std::string_view infElement,
                      const SignatureOptions& options) override;
};

}  // namespace orsel
