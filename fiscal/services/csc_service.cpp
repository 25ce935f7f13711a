/*
 * Sends one request about an NFC-e issuer's security codes and judges the answer by a range of
 * statuses. The caller fills the public fields, which Clear leaves alone, and DefinirDadosMsg
 * copies them into the message. The codes travel and are parsed in full; they are masked on the
 * way to the files, in the SaveMessage that the base calls for each of them.
 */
#include "fiscal/services/csc_service.h"

#include "fiscal/vuro_nfe.h"
#include "foundation/text.h"

namespace orsel {
namespace {

constexpr int32_t kFirstSuccess = 150;
constexpr int32_t kLastSuccess = 153;

// Whatever follows a codigoCsc tag, plain or escaped, up to the next one. Behind an end tag that is white space only.
std::string MaskCodes(std::string_view xml) {
  std::string masked(xml);
  for (const std::string_view tag : {"codigoCsc>", "codigoCsc&gt;"}) {
    for (size_t at = FindNoCase(xml, tag); at != xml.npos; at = FindNoCase(xml, tag, at)) {
      // The search runs over the original and the stars go into the copy; both keep the same
      // length, so one position serves both. AB12 becomes four stars. The cast matters where char
      // is signed: bytes above 127 would be negative there and stay readable.
      for (at += tag.size(); at < xml.size() && xml[at] != '<' && !xml.substr(at).starts_with("&lt;"); ++at) {
        if (static_cast<unsigned char>(xml[at]) > ' ') masked[at] = '*';
      }
    }
  }
  return masked;
}

}  // namespace

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TVuroNFe& owner) : TNFeWebService(owner, "TAdministrarCSCNFCe") { Clear(); }

void TAdministrarCSCNFCe::Clear() {
  TNFeWebService::Clear();
  Describe(TStatusVuroNFe::stAdmCSCNFCe, TLayOut::LayAdministrarCSCNFCe, "ped-csc", "csc");
  FretAdmCSCNFCe = {};
}

void TAdministrarCSCNFCe::DefinirServicoEAction() { SetOperation("CscNFCe", "admCscNFCe"); }

void TAdministrarCSCNFCe::DefinirDadosMsg() {
  TAdmCSCNFCe request;
  request.Versao = FVersaoServico;
  request.tpAmb = FConfiguracoes.WebServices.Ambiente;
  request.indOP = indOP;
  request.raizCNPJ = RaizCNPJ;
  request.idCsc = idCsc;
  request.codigoCsc = codigoCsc;
  FDadosMsg = Generate(request);
}

bool TAdministrarCSCNFCe::TratarResposta() {
  FretAdmCSCNFCe.Leitor.SetArquivo(ExtractAnswer({"cscNFCeResult", "nfeResultMsg"}));
  FretAdmCSCNFCe.LerXml();
  FMsg = FretAdmCSCNFCe.xMotivo;
  // Both ends count: 150 and 153 succeed, 149 and 154 do not.
  return FretAdmCSCNFCe.cStat >= kFirstSuccess && FretAdmCSCNFCe.cStat <= kLastSuccess;
}

std::string TAdministrarCSCNFCe::ResultLogText() const {
  const TRetAdmCSCNFCe& answer = FretAdmCSCNFCe;
  return LogLines({{"Versão Layout", answer.versao}, {"Ambiente", TipoAmbienteToStr(answer.tpAmb)}}) +
         LogVerdict(answer.cStat, answer.xMotivo);
}

void TAdministrarCSCNFCe::SaveMessage(const std::string& fileName, std::string_view content) {
  TNFeWebService::SaveMessage(fileName, MaskCodes(content));
}

std::string TAdministrarCSCNFCe::ErrorText() const { return UnavailableText("WebService Administrar CSC da NFC-e:"); }

}  // namespace orsel
