/*
 * Hands signing and posting to OrselDFeLib when it can be loaded, and to the built-in code
 * otherwise. ConfigurarHTTP packs the request into FPost, and Executar takes it out and runs it,
 * so each post needs its own configuration; a second Executar would call an empty function.
 * Signing takes one call, whose answer must contain a filled signature value before it is adjusted
 * and returned.
 */
#include "security/providers/external_library.h"

#include <cstdint>
#include <utility>

#include "foundation/encoding.h"
#include "foundation/text.h"
#include "platform/module.h"
#include "platform/ole_string.h"
#include "platform/unicode.h"
#include "security/providers/built_in_library.h"
#include "security/xml_signature.h"

namespace orsel {
namespace {

constexpr std::string_view kErrorMark = "EX:";

std::unique_ptr<Module> LoadExternalLibrary() { return Current<ModuleLoader>().Load(ModuleFileName("OrselDFeLib")); }

OleString OleText(std::string_view text) { return MakeOleString(ToUtf16(text)); }
// Each UTF-8 byte becomes one character, so "é", two bytes long, travels as two characters.
OleString OleUtf8Form(std::string_view xml) { return OleText(FromAnsi(xml)); }

// The export's answer, which it stores through its last argument; empty when there is no such export.
template <class... Arguments>
std::string Call(Module& library, const char* name, Arguments... arguments) {
  using Export = void(ORSEL_STDCALL*)(Arguments..., char16_t**);
  // The function type is deduced from the arguments, so callers must pass exactly the types that
  // the export declares. Without the export `answer` stays null and yields an empty text.
  const auto function = reinterpret_cast<Export>(library.Symbol(name));
  char16_t* answer = nullptr;
  if (function) function(arguments..., &answer);
  return FromUtf16(OleStringView(OleString(answer).get()));
}

[[noreturn]] void RaiseSigningFailure(const std::string& answer) {
  throw EVuroDFeException(kSigningFailedMessage + (answer.empty() ? answer : kCrLf + answer));
}

std::string SignedByLibraryOrStandIn(TDFeSSL& ssl, std::string_view xml, std::string_view infElement) {
  if (const auto library = LoadExternalLibrary()) {
    // The temporary OLE strings live until the end of this full expression, so their pointers hold
    // during the call.
    return Call(*library, "AssinarXML", OleUtf8Form(xml).get(), OleText(ssl.NumeroSerie()).get(),
                OleText(infElement).get());
  }
  try {
    return BuiltInSignature(ssl, xml, infElement);
  } catch (const std::runtime_error& error) {
    RaiseSigningFailure(error.what());
  }
}

// An empty template is no signature.
bool HasSignatureValue(std::string_view xml) {
  // In "<SignatureValue>QUJD</SignatureValue>" the last match lies in the end tag and the text
  // before that tag ends in "D", so there is a value. In "<SignatureValue></SignatureValue>" that
  // text ends in ">", and "<SignatureValue/>" doesn't match at all.
  const size_t name = xml.rfind("SignatureValue>");
  const size_t tag = name == xml.npos ? name : xml.rfind('<', name);
  return tag != xml.npos && xml[tag + 1] == '/' && !TrimRight(xml.substr(0, tag)).ends_with('>');
}

}  // namespace

void TDFeHttpOrsel::ConfigurarHTTP(std::string_view url, std::string_view soapAction, std::string_view) {
  if (std::shared_ptr<Module> library = LoadExternalLibrary()) {
    // Everything is captured by value, so the post needs nothing from the dispatcher, and the
    // shared pointer keeps the library loaded until FPost is released.
    FPost = [library = std::move(library), url = std::string(url), action = std::string(soapAction),
             serial = FSSL.NumeroSerie(),
             onlyTls12 = int32_t{FSSL.SSLType == TSSLType::LT_TLSv1_2}](std::string_view envelope) {
      const std::string answer = Call(*library, "EnviarReq", OleText(url).get(), OleUtf8Form(envelope).get(),
                                      OleText(action).get(), OleText(serial).get(), onlyTls12);
      // An answer of "EX:timeout" raises with the text "timeout".
      if (answer.starts_with(kErrorMark)) throw EVuroDFeException(answer.substr(kErrorMark.size()));
      return Utf8BytesToNative(ToAnsi(answer));
    };
  } else {
    const auto standIn = std::make_shared<BuiltInHttp>(FSSL, FAborted);
    standIn->ConfigurarHTTP(url, soapAction, kSoapMimeType);
    FPost = [standIn](std::string_view envelope) { return standIn->Executar(envelope); };
  }
}

// Taking the request out releases the library as soon as the call is over.
std::string TDFeHttpOrsel::Executar(std::string_view conteudoXml) { return std::exchange(FPost, nullptr)(conteudoXml); }

std::string TDFeSSLXmlSignOrsel::Assinar(std::string_view conteudoXml, std::string_view, std::string_view infElement,
                                         const SignatureOptions&) {
  // Line breaks go before signing: AdjustSignedXml strips them later, and a break lost from the
  // signed element by then would alter the digested text.
  std::string answer = SignedByLibraryOrStandIn(FSSL, WithoutLineBreaks(conteudoXml), infElement);
  if (!HasSignatureValue(answer)) RaiseSigningFailure(answer);
  return AdjustSignedXml(std::move(answer));
}

}  // namespace orsel
