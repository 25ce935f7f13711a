#pragma once

#include "security/provider.h"

namespace orsel {

// Works on the tree and signs through the crypto provider; a signature that is there already is replaced. It takes no
// XPath: SignatureNode and SelectionNamespaces are ignored. Validation reports the last error and never raises.
class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
 public:
  using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;
  std::string_view ClassName() const override { return "TDFeSSLXmlSignLibXml2"; }

  std::string Assinar(std::string_view conteudoXml, std::string_view docElement, std::string_view infElement,
                      const SignatureOptions& options) override;
  XmlVerdict Validar(std::string_view conteudoXml, std::string_view arqSchema) override;
  // Leaves the dispatcher without a loaded certificate, whatever the outcome.
  XmlVerdict VerificarAssinatura(std::string_view conteudoXml, std::string_view infElement,
                                 const SignatureOptions& options) override;

 private:
  XmlVerdict Verify(std::string_view conteudoXml, std::string_view infElement, std::string_view idAttr);
};

}  // namespace orsel
