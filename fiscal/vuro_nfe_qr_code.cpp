// TVuroNFe: the QR code and the consultation address of an NFC-e.
#include <fmt/format.h>

#include <algorithm>

#include "document/xml/xml_filters.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/binary.h"
#include "foundation/date_text.h"
#include "foundation/digest.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/code_page.h"

namespace orsel {
namespace {

using enum TzdlVersaoQrCode;

constexpr size_t kEmissionTypeOffset = 34;

// São Paulo, Paraná and Mato Grosso do Sul read lower case.
std::string ToStateHex(std::string_view text, int32_t cUF) {
  const std::string hex = BytesToHexText(ToAnsi(text));
  return cUF == 35 || cUF == 41 || cUF == 50 ? LowerCase(hex) : hex;
}

std::string Version1Parameters(const QrCodeData& data, const std::string& key, int32_t idCsc) {
  const std::string_view recipient = Trim(data.cDest);
  const std::string emission = DateTimeToXmlTextTZ(TimeZoneOffset(UFSiglaFromCode(data.cUF), data.dhEmi), data.dhEmi);
  return fmt::format("chNFe={}&nVersao=100&tpAmb={}{}{}&dhEmi={}&vNF={}&vICMS={}&digVal={}&cIdToken={}", key,
                     TipoAmbienteToStr(data.tpAmb), recipient.empty() ? "" : "&cDest=", recipient,
                     ToStateHex(emission, data.cUF), FormatFixed(data.vNF, 2), FormatFixed(data.vICMS, 2),
                     ToStateHex(data.digVal, data.cUF), IntToZeroFilled(idCsc, 6));
}

std::string Version2Parameters(const QrCodeData& data, const std::string& key, int32_t idCsc) {
  std::string parameters = fmt::format("{}|2|{}|", key, TipoAmbienteToStr(data.tpAmb));
  const bool offLine = key.size() > kEmissionTypeOffset && key[kEmissionTypeOffset] == '9';
  if (offLine) {
    parameters += fmt::format("{}|{}|{}|", FormatDateTime(data.dhEmi, "dd"), FormatFixed(data.vNF, 2),
                              ToStateHex(data.digVal, data.cUF));
  }
  return parameters + std::to_string(idCsc);
}

std::string LookUpPage(TVuroNFe& component, std::string_view page, int32_t cUF, TzdlTipoAmbiente ambiente,
                       TzdlVersaoQrCode version) {
  return component.LerURLDeParams("NFCe", UFSiglaFromCode(cUF), ambiente, page, VersaoQrCodeToFloat(version));
}

}  // namespace

QrCodeData QrCodeData::Of(const TNFe& nfe) {
  return {.cUF = nfe.Ide.cUF,
          .tpAmb = nfe.Ide.tpAmb,
          .chNFe = nfe.infNFe.ID,
          .cDest = nfe.Dest.idEstrangeiro.empty() ? nfe.Dest.CNPJCPF : nfe.Dest.idEstrangeiro,
          .dhEmi = nfe.Ide.dEmi,
          .vNF = nfe.Total.ICMSTot.vNF,
          .vICMS = nfe.Total.ICMSTot.vICMS,
          .digVal = nfe.signature.DigestValue,
          .Versao = nfe.infNFe.Versao()};
}

TzdlVersaoQrCode TVuroNFe::AjustarVersaoQRCode(TzdlVersaoQrCode versaoQrCode, TzdlVersaoDF versaoDF) {
  return versaoDF > TzdlVersaoDF::ve310 ? std::max(versaoQrCode, veqr100) : veqr000;
}

std::string TVuroNFe::GetURLConsultaNFCe(int32_t cUF, TzdlTipoAmbiente ambiente, double versao) {
  const TzdlVersaoQrCode version = AjustarVersaoQRCode(Configuracoes.Geral.VersaoQRCode, FloatToVersaoDF(versao));
  return LookUpPage(*this, "URL-ConsultaNFCe", cUF, ambiente, version);
}

std::string TVuroNFe::GetURLQRCode(const QrCodeData& data) {
  const TGeralConfNFe& settings = Configuracoes.Geral;
  const TzdlVersaoQrCode version = AjustarVersaoQRCode(settings.VersaoQRCode, FloatToVersaoDF(data.Versao));
  const std::string address = LookUpPage(*this, "URL-QRCode", data.cUF, data.tpAmb, version);

  const std::string key = DigitsOnly(data.chNFe);
  const int32_t idCsc = TextToIntOr(settings.IdCSC(), 0);
  // The substitute is no secret: it only keeps the form of the code for an issuer that has no CSC yet.
  const std::string csc = settings.CSC().empty() ? key.substr(0, 10) + "00" : settings.CSC();
  const std::string parameters =
      version == veqr200 ? Version2Parameters(data, key, idCsc) : Version1Parameters(data, key, idCsc);
  const std::string hash = BytesToHexText(Sha1(ToAnsi(parameters + csc)));

  if (version == veqr200)
    return fmt::format("{}{}{}|{}", address, Contains(address, "?p=") ? "" : "?p=", parameters, hash);
  return fmt::format("{}{}{}&cHashQRCode={}", address, Contains(address, "?") ? '&' : '?', parameters, hash);
}

}  // namespace orsel
