/*
 * Queries a state's taxpayer register by IE, CNPJ or CPF, of which at most one is kept at a time.
 * The state in UF, not the configured one, decides the address, the request and the cUF of the
 * SOAP header. For Mato Grosso under layout 4.00 the body element is exchanged for the run and put
 * back afterwards.
 */
#include "fiscal/services/registry_service.h"

#include <fmt/format.h>

#include "document/states.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/date_text.h"
#include "foundation/text.h"

namespace orsel {
namespace {

constexpr int32_t kOneRecord = 111;
constexpr int32_t kSeveralRecords = 112;

}  // namespace

TNFeConsultaCadastro::TNFeConsultaCadastro(TVuroNFe& owner) : TNFeVerdictService(owner, "TNFeConsultaCadastro") {
  Clear();
}

void TNFeConsultaCadastro::Clear() {
  // UF and the three criteria are not reset, so a new query starts from the previous ones.
  TNFeVerdictService::Clear();
  Describe(TStatusVuroNFe::stNFeCadastro, TLayOut::LayNfeCadastro, "ped-cad", "cad");
  FRetConsCad = {};
}

void TNFeConsultaCadastro::SetCriterion(std::string& criterion, std::string_view value) {
  std::string kept(value);  // it may be a view of one of the three
  // After SetIE, a SetCNPJ with a number leaves only the CNPJ. An empty value clears just its own
  // criterion and spares the others.
  if (!kept.empty()) FIE = FCNPJ = FCPF = "";
  criterion = std::move(kept);
}

// Mato Grosso's service expects the usual body element inside one named after the operation.
bool TNFeConsultaCadastro::WrapsRequest() const { return IsLayout400() && EqualsNoCase(UF, "MT"); }

void TNFeConsultaCadastro::PrepareService() {
  TNFeVerdictService::PrepareService();
  // Saved on each run, whether or not it is exchanged, because FinishService restores it without
  // asking.
  FSavedBodyElement = FBodyElement;
  if (WrapsRequest()) FBodyElement = "consultaCadastro";
}

void TNFeConsultaCadastro::FinishService() {
  FBodyElement = FSavedBodyElement;
  TNFeVerdictService::FinishService();
}

void TNFeConsultaCadastro::DefinirURL() {
  if (UF.empty()) UF = FConfiguracoes.WebServices.UF();
  LookUpAddress(FConfiguracoes.Geral.ModeloDF, UF, FTpAmb);
}

void TNFeConsultaCadastro::DefinirServicoEAction() {
  if (IsLayout400()) {
    // Under 4.00 the names from the address table win, and these fill only what it left empty.
    DefaultOperation("CadConsultaCadastro4", "consultaCadastro");
  } else {
    SetOperation("CadConsultaCadastro2");
  }
}

void TNFeConsultaCadastro::DefinirDadosMsg() {
  TConsCad request;
  request.UF = UF;
  request.IE = FIE;
  request.CNPJ = FCNPJ;
  request.CPF = FCPF;
  // The version that came with the address, so DefinirURL has to run first.
  request.Versao = FVersaoServico;
  FDadosMsg = Generate(request);
  if (WrapsRequest()) FDadosMsg = fmt::format("<nfeDadosMsg>{}</nfeDadosMsg>", FDadosMsg);
}

void TNFeConsultaCadastro::SetIntegratorParams(TVuroIntegrador& integrador) {
  SetIntegratorCommand(integrador, "CadConsultaCadastro2Soap12");
}

std::string TNFeConsultaCadastro::SoapUFElement() const { return fmt::format("<cUF>{}</cUF>", UFSiglaToCode(UF)); }

bool TNFeConsultaCadastro::TratarResposta() {
  FRetConsCad.Leitor.SetArquivo(ExtractAnswer({"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"}));
  FRetConsCad.LerXML();
  TakeVerdict(FRetConsCad);
  return FcStat == kOneRecord || FcStat == kSeveralRecords;
}

std::string TNFeConsultaCadastro::ResultLogText() const {
  // LogHead is not used here, so the log has no line for the environment.
  return LogLines({{"Versão Layout", Fversao}, {"Versão Aplicativo", FverAplic}}) + LogVerdict(FcStat, FxMotivo) +
         LogLines({{"UF", UFCodeToSigla(FRetConsCad.cUF)}, {"Consulta", FormatDateTimeBrazil(DhCons())}});
}

}  // namespace orsel
