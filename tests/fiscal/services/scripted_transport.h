// For what the local authority does not do: older layouts, odd answers, and a look at the very request.
#pragma once

#include <fmt/format.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "document/access_key.h"
#include "tests/fiscal/services/service_fixture.h"

namespace orsel::test {

inline constexpr char kWsdl[] = "http://www.portalfiscal.inf.br/nfe/wsdl/";

// OnTransmit records each request and gives the first of `queued`, or else `answer`. A service's address is
// "https://<section>/<service>".
class ScriptedTest : public ServiceTest {
 protected:
  struct Request {
    std::string envelope;
    std::string url;
    std::string action;
  };

  ScriptedTest() {
    for (const char* section : {"NFe_SP_H", "NFCe_SP_H", "NFe_BA_H", "NFe_MG_H", "NFe_AN_H", "NFe_SVC-AN_H"}) {
      table.push_back(fmt::format("[{}]", section));
      for (int layout = 0; layout <= static_cast<int>(TLayOut::LayNFCeEPEC); ++layout) {
        // A recorded url therefore tells which section and which service were looked up.
        table.push_back(fmt::format("{1}=https://{0}/{1}", section, LayOutToServiceName(static_cast<TLayOut>(layout))));
      }
      table.insert(table.end(),
                   {"URL-QRCode=https://nfce.example.com/qrcode", "URL-ConsultaNFCe=nfce.example.com/chave"});
    }
    settings.Arquivos.SetPathSchemas(SourcePath("tests/support/schemas"));
    // The request is recorded and a reply taken before the error code is set, so a request that
    // fails still counts in sent and uses up a queued reply.
    component.OnTransmit = [this](auto& envelope, auto& url, auto& action, auto&, std::string& reply, int32_t&,
                                  int32_t& internalError) {
      sent.push_back({envelope, url, action});
      if (queued.empty()) {
        reply = answer;
      } else {
        reply = queued.front();
        queued.pop_front();
      }
      internalError = transportError;
    };
  }

  // The message goes in unescaped, so callers may pass text that is already escaped or not well
  // formed.
  static std::string Envelope(std::string_view message) {
    return fmt::format("<env:Envelope><env:Body><nfeResultMsg>{}</nfeResultMsg></env:Body></env:Envelope>", message);
  }
  // Sets only the fallback; replies waiting in queued still go first. The version in the root
  // stays 4.00 whatever layout is configured.
  void Answer(std::string_view root, std::string_view content) {
    answer = Envelope(fmt::format(R"(<{0} versao="4.00">{1}</{0}>)", root, content));
  }

  // Apart from the date the remaining parts are fixed, so equal arguments at one date give equal
  // keys, which lets a test match replies to its events.
  static std::string Key(int cUF = 35, int model = 55) {
    return BuildAccessKey(cUF, DateTime::Now(), kCertificateCnpj, model, 1, 1, 1, 12345678);
  }

  // Bound to the live settings: appending or assigning here changes the addresses that the
  // services look up.
  std::vector<std::string>& table = settings.WebServices.Params;
  std::vector<Request> sent;
  std::string answer = Envelope("<nothing/>");
  std::deque<std::string> queued;
  int32_t transportError = 0;
};

}  // namespace orsel::test
