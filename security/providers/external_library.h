// The providers that hand their work to the separate library OrselDFeLib. It is loaded by its plain name for each
// call and released afterwards. Where it is not installed, a built-in stand-in does the same two jobs.
//
// Its exports, whose texts are OLE strings (platform/ole_string.h); the caller frees the answer:
//   EnviarReq(url, envelope, soapAction, serial, int32 onlyTls12, &answer)
//     Envelope and answer hold one UTF-8 byte in each character, read as ANSI. "EX:" begins an error's text.
//   AssinarXML(document, serial, elementToSign, &answer)
//     The document is in that same form; the answer is the signed document as ordinary text.
#pragma once

#include <functional>

#include "security/providers/msxml_signer.h"

namespace orsel {

// Both result codes stay 0. A library without the export answers with an empty text.
class TDFeHttpOrsel : public TDFeSSLHttpClass {
 public:
  using TDFeSSLHttpClass::TDFeSSLHttpClass;
  std::string_view ClassName() const override { return "TDFeHttpOrsel"; }

  void ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view mimeType) override;
  std::string Executar(std::string_view conteudoXml) override;

 private:
  // The configured request, through the library or the stand-in.
  std::function<std::string(std::string_view envelope)> FPost;
};

// An answer that is not a signed document raises.
class TDFeSSLXmlSignOrsel : public TDFeSSLXmlSignMsXml {
 public:
  using TDFeSSLXmlSignMsXml::TDFeSSLXmlSignMsXml;
  std::string_view ClassName() const override { return "TDFeSSLXmlSignOrsel"; }

  std::string Assinar(std::string_view conteudoXml, std::string_view docElement, std::string_view infElement,
                      const SignatureOptions& options) override;
};

}  // namespace orsel
