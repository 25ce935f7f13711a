// The NFC-e query of QR code version 1.00, for hosts that draw the code themselves.
#include <fmt/format.h>

#include "api/boundary.h"
#include "document/time_zone.h"
#include "foundation/date_text.h"
#include "foundation/numbers.h"
#include "platform/unicode.h"

using namespace orsel;
using namespace orsel::api;

namespace {

// Any state other than MT and AM gives an empty view, and the finished text then starts at
// "chNFe=".
std::string_view ConsultationPage(const TWebServicesConf& settings) {
  const bool production = settings.AmbienteCodigo() == 1;
  if (settings.UF() == "MT") {
    return production ? "http://www.sefaz.mt.gov.br/nfce/consultanfce?"
                      : "http://homologacao.sefaz.mt.gov.br/nfce/consultanfce?";
  }
  if (settings.UF() == "AM") {
    return production ? "https://sistemas.sefaz.am.gov.br/nfceweb/consultarNFCe.jsp?"
                      : "https://sistemas.sefaz.am.gov.br/nfceweb-hom/consultarNFCe.jsp?";
  }
  return {};
}

// Writes each UTF-16 unit in at least two hexadecimal digits, so "A1" becomes "4131".
std::string Hexadecimal(std::string_view text) {
  std::string digits;
  for (const uint16_t unit : ToUtf16(text)) digits += fmt::format("{:02X}", unit);
  return digits;
}

std::string Amount(Currency value) { return FormatFloat(value, ",0.00;-,0.00"); }

}  // namespace

OrselText ORSEL_CALL GetURL(const char* idToken) {
  return OrEmptyText([&] {
    const TWebServicesConf& settings = State().Component().Configuracoes.WebServices;
    const TNFe& nfe = State().CurrentInvoice().NFe;
    // The offset follows the issuer's state and the moment of issue, not the zone of the machine.
    // In this pattern nn stands for minutes, as mm is the month.
    const std::string issued = FormatDateTimeBrazil(nfe.Ide.dEmi, "yyyy-mm-dd'T'hh:nn:ss") +
                               TimeZoneOffset(nfe.Emit.EnderEmit.UF, nfe.Ide.dEmi);
    // Without a document the whole cDest parameter is left out, not sent empty.
    const std::string recipient = nfe.Dest.CNPJCPF.empty() ? "" : "&cDest=" + nfe.Dest.CNPJCPF;
    // The date and the digest go in as hexadecimal, which keeps characters such as ":", "+", "/"
    // and "=" out of the query, so nothing here needs URL escaping.
    return WideResult(fmt::format("{}chNFe={}&nVersao=100&tpAmb={}{}&dhEmi={}&vNF={}&vICMS={}&digVal={}&cIdToken={}",
                                  ConsultationPage(settings), nfe.procNFe.chNFe, settings.AmbienteCodigo(), recipient,
                                  Hexadecimal(issued), Amount(nfe.Total.ICMSTot.vNF), Amount(nfe.Total.ICMSTot.vICMS),
                                  Hexadecimal(nfe.procNFe.digVal), Text(idToken)));
  });
}
