#include "fiscal/services/disabling_service.h"

#include <fmt/format.h>

#include "document/messages/number_disabling.h"
#include "document/states.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

constexpr int32_t kDisabled = 102;
constexpr int32_t kRepeatedRequest = 563;
constexpr int kShortestJustification = 15;

}  // namespace

TNFeInutilizacao::TNFeInutilizacao(TVuroNFe& owner) : TNFeVerdictService(owner, "TNFeInutilizacao") { Clear(); }

void TNFeInutilizacao::Clear() {
  TNFeVerdictService::Clear();
  Describe(TStatusVuroNFe::stNFeInutilizacao, TLayOut::LayNfeInutilizacao, "ped-inu", "inu");
  Protocolo.clear();
  NomeArquivo.clear();
  FdhRecbto = {};
  FXML_ProcInutNFe.clear();
}

bool TNFeInutilizacao::SetJustificativa(std::string_view value) {
  value = Trim(value);
  const bool sufficient = NativeLength(value) >= kShortestJustification;
  if (value.empty()) {
    RaiseError("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica");
  } else if (!sufficient) {
    RaiseError(
        "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres");
  }
  FJustificativa = value;
  return sufficient;
}

// The contingency authorities disable no numbers, so the form of emission plays no part.
void TNFeInutilizacao::DefinirURL() {
  bool known = false;
  const TzdlModeloDF modelo = StrToModeloDF(std::to_string(Modelo), &known);
  if (!known) throw EVuroNFeException(fmt::format("Modelo Inválido: {}", Modelo));
  LookUpAddress(modelo, FConfiguracoes.WebServices.UF(), FTpAmb);
}

void TNFeInutilizacao::DefinirServicoEAction() {
  if (IsLayout400()) {
    DefaultOperation("NFeInutilizacao4", "nfeInutilizacaoNF");
  } else if (UsesBahiaNames(StrToModeloDF(std::to_string(Modelo)))) {
    FSoapAction.clear();
    DefaultOperation("NfeInutilizacao", "NfeInutilizacao");
  } else {
    SetOperation("NfeInutilizacao2");
  }
}

void TNFeInutilizacao::DefinirDadosMsg() {
  TinutNFe request;
  request.tpAmb = FTpAmb;
  request.cUF = FcUF;
  request.ano = Ano;
  request.CNPJ = CNPJ;
  request.modelo = Modelo;
  request.serie = Serie;
  request.nNFIni = NumeroInicial;
  request.nNFFin = NumeroFinal;
  request.xJust = FJustificativa;
  request.Versao = FVersaoServico;
  FDadosMsg =
      SignData(Generate(request), "inutNFe", "infInut", "Falha ao assinar Inutilização Nota Fiscal Eletrônica ");
  ID = request.ID;
}

void TNFeInutilizacao::SetIntegratorParams(TVuroIntegrador& integrador) {
  SetIntegratorCommand(integrador, "NfeInutilizacao2Soap12");
}

bool TNFeInutilizacao::TratarResposta() {
  TRetInutNFe answer;
  answer.Leitor.SetArquivo(ExtractAnswer({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"}));
  answer.LerXml();
  TakeVerdict(answer);
  RequireStatus();
  FdhRecbto = answer.dhRecbto;
  Protocolo = answer.nProt;
  if (FcStat == kDisabled || FcStat == kRepeatedRequest) StoreProof(answer.Leitor.Arquivo());
  return RequireReason(FcStat == kDisabled);
}

// A refused repetition leaves the stored proof alone, and then that proof is the one the caller is given.
void TNFeInutilizacao::StoreProof(std::string_view answer) {
  std::string proof = fmt::format(R"({}<ProcInutNFe versao="{}" {}>{}{}</ProcInutNFe>)", kUtf8Declaration,
                                  FVersaoServico, kNFeNamespaceAttribute, FDadosMsg, answer);
  std::string file = RangeFolder() + FilePrefix() + "-procInutNFe.xml";
  if (FConfiguracoes.Arquivos.Salvar) {
    if (FcStat == kDisabled || !FileExists(file)) {
      FVuroNFe.Gravar(file, proof);
    } else {
      proof = ReadFileBytes(file);
    }
  }
  FXML_ProcInutNFe = std::move(proof);
  NomeArquivo = std::move(file);
}

std::string TNFeInutilizacao::ResultLogText() const {
  return LogHead(Fversao, FTpAmb, FverAplic) + LogVerdict(FcStat, FxMotivo) +
         LogLines({{"UF", UFCodeToSigla(FcUF)}, {"Recebimento", TimeOrEmpty(FdhRecbto)}});
}

std::string TNFeInutilizacao::FilePrefix() { return DigitsOnly(ID); }

std::string TNFeInutilizacao::RangeFolder() const {
  TArquivosConfNFe& files = FConfiguracoes.Arquivos;
  return WithTrailingBackslash(files.GetPathInu(files.SepararPorCNPJ ? CNPJ : ""));
}

void TNFeInutilizacao::SaveRequest() {
  TNFeVerdictService::SaveRequest();
  SaveBesideProof(FArqEnv, FDadosMsg);
}

void TNFeInutilizacao::SaveResponse() {
  TNFeVerdictService::SaveResponse();
  SaveBesideProof(FArqResp, FRetWS);
}

void TNFeInutilizacao::SaveBesideProof(std::string_view name, std::string_view message) {
  if (FConfiguracoes.Geral.Salvar)
    FVuroNFe.Gravar(fmt::format("{}-{}.xml", FilePrefix(), name), message, RangeFolder());
}

}  // namespace orsel
