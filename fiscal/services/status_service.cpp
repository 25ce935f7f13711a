/*
 * Asks whether the authorizer's service is running and keeps the times, average duration and
 * remark it reports. The answer can also change the shared settings: its average time may become
 * the delay that the receipt polling waits before its first query. Times from the SVRS host are
 * corrected by an hour where its summer time does not apply to the state.
 */
#include "fiscal/services/status_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "document/messages/service_status.h"
#include "document/states.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/text.h"

namespace orsel {
namespace {

constexpr int32_t kRunning = 107;
constexpr char kSvrsHost[] = "svrs.rs.gov.br";

}  // namespace

TNFeStatusServico::TNFeStatusServico(TVuroNFe& owner) : TNFeVerdictService(owner, "TNFeStatusServico") { Clear(); }

void TNFeStatusServico::Clear() {
  TNFeVerdictService::Clear();
  Describe(TStatusVuroNFe::stNFeStatusServico, TLayOut::LayNfeStatusServico, "ped-sta", "sta");
  FdhRecbto = FdhRetorno = {};
  FTMed = 0;
  FxObs.clear();
}

void TNFeStatusServico::DefinirServicoEAction() {
  if (IsLayout400()) {
    DefaultOperation("NFeStatusServico4", "nfeStatusServicoNF");
  } else if (UsesBahiaNames(FConfiguracoes.Geral.ModeloDF)) {
    // Here the action has an operation segment, unlike in the general case below, where it equals
    // the service name.
    SetOperation("NfeStatusServico", "NfeStatusServicoNF");
  } else {
    SetOperation("NfeStatusServico2");
  }
}

void TNFeStatusServico::DefinirDadosMsg() {
  TConsStatServ request(FVersaoServico, kNFeNamespaceAttribute, "", true);
  request.tpAmb = FTpAmb;
  request.cUF = FcUF;
  FDadosMsg = Generate(request);
}

void TNFeStatusServico::SetIntegratorParams(TVuroIntegrador& integrador) {
  SetIntegratorCommand(integrador, "NfeStatusServico2Soap12");
}

bool TNFeStatusServico::TratarResposta() {
  TRetConsStatServ answer("");
  answer.Leitor.SetArquivo(ExtractAnswer({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"}));
  answer.LerXml();

  TakeVerdict(answer);
  // Must follow TakeVerdict, because the correction depends on the state code, which the answer
  // may have replaced.
  FdhRecbto = CorrectedTime(answer.dhRecbto);
  FTMed = answer.tMed;
  FdhRetorno = answer.dhRetorno;
  FxObs = answer.xObs;
  // Replaces the Msg that TakeVerdict set. The line break is there even when the remark is empty.
  FMsg = FxMotivo + kCrLf + FxObs;

  TWebServicesConf& settings = FConfiguracoes.WebServices;
  if (settings.AjustaAguardaConsultaRet) {
    // Seconds become milliseconds in 64 bits, so the product cannot overflow: 2 gives 2000, while
    // 5000000 would give 5000000000 and is cut to the largest uint32_t, 4294967295.
    const int64_t wait = std::min<int64_t>(int64_t{FTMed} * 1000, std::numeric_limits<uint32_t>::max());
    settings.AguardarConsultaRet = static_cast<uint32_t>(wait);
  }
  return FcStat == kRunning;
}

// SVRS answers in its own summer time, also for states that keep none.
DateTime TNFeStatusServico::CorrectedTime(DateTime reported) const {
  using namespace std::chrono_literals;
  // An empty time and the answers of other hosts pass unchanged.
  if (reported.IsEmpty() || !Contains(FURL, kSvrsHost)) return reported;
  const auto distance = std::chrono::floor<std::chrono::minutes>(std::chrono::abs(DateTime::Now() - reported));
  // The 50 minutes leave room for clocks that differ a little. With the local clock at 14:00, a
  // reported 15:00 is 60 minutes away and becomes 14:00 if the state has no summer time then; a
  // reported 14:10 stays.
  return distance > 50min && !IsDaylightSavingTime(UFSiglaFromCode(FcUF), reported) ? reported - 60min : reported;
}

std::string TNFeStatusServico::ResultLogText() const {
  return fmt::format(
      "Versão Layout: {} \r\nAmbiente: {}\r\nVersão Aplicativo: {} \r\nStatus Código: {}\r\nStatus Descrição: {}\r\n"
      "UF: {}\r\nRecebimento: {}\r\nTempo Médio: {}\r\nRetorno: {}\r\nObservação: {}\r\n",
      Fversao, TipoAmbienteToStr(FTpAmb), FverAplic, FcStat, FxMotivo, UFCodeToSigla(FcUF), TimeOrEmpty(FdhRecbto),
      FTMed, TimeOrEmpty(FdhRetorno), FxObs);
}

std::string TNFeStatusServico::ErrorText() const { return UnavailableText("WebService Consulta Status serviço:"); }

}  // namespace orsel
