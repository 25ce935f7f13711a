#include "fiscal/services/distribution_service.h"

#include <fmt/format.h>

#include <algorithm>

#include "fiscal/vuro_nfe.h"
#include "foundation/binary.h"
#include "foundation/digest.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using enum TSchemaDFe;

constexpr int32_t kNoDocuments = 137;
constexpr int32_t kDocumentsFound = 138;
constexpr size_t kNSUDigits = 15;

// Empty for a document that is not kept. The keys are the sender's text, and must not lead out of the folder.
std::string FileNameOf(const TdocZipCollectionItem& document) {
  if (document.XML.empty()) return {};
  const TresEvento& event = document.resEvento;
  switch (document.schema) {
    case schresNFe: return DigitsOnly(document.resDFe.chDFe) + "-resNFe.xml";
    case schprocNFe: return DigitsOnly(document.resDFe.chDFe) + "-nfe.xml";
    case schresEvento:
      return DigitsOnly(fmt::format("{}{}{:02}", TpEventoToStr(event.tpEvento), event.chDFe, event.nSeqEvento)) +
             "-resEventoNFe.xml";
    case schprocEventoNFe: return DigitsOnly(document.procEvento.Id) + "-procEventoNFe.xml";
    default: return {};
  }
}

bool IsNSU(std::string_view text) { return text.size() <= kNSUDigits && AllDigits(text); }

// By its NSU, or else by its content: no text of the answer leads out of the folder, and no unread document takes the
// place of another.
std::string UnreadFileName(const TdocZipCollectionItem& document) {
  return (IsNSU(document.NSU) ? document.NSU : BytesToHexText(Sha1(document.Original))) + "-docZip.xml";
}

// What came in the answer stays on its line of the log and in its field of a record.
std::string UnreadNote(const TdocZipCollectionItem& document) {
  const std::string which =
      IsNSU(document.NSU) ? "do NSU " + document.NSU : fmt::format("de NSU inválido ({})", UnreadFileName(document));
  std::string reason = document.Falha;
  std::ranges::replace_if(
      reason, [](char c) { return c == '|' || c == '\r' || c == '\n'; }, ' ');
  return fmt::format("Documento {} não pôde ser lido: {}", which, reason);
}

DateTime DateOf(const TdocZipCollectionItem& document) {
  if (!document.resDFe.dhEmi.IsEmpty()) return document.resDFe.dhEmi;
  return document.resEvento.dhEvento.IsEmpty() ? document.procEvento.dhEvento : document.resEvento.dhEvento;
}

}  // namespace

TDistribuicaoDFe::TDistribuicaoDFe(TVuroNFe& owner) : TNFeWebService(owner, "TDistribuicaoDFe") { Clear(); }

void TDistribuicaoDFe::Clear() {
  TNFeWebService::Clear();
  Describe(TStatusVuroNFe::stDistDFeInt, TLayOut::LayDistDFeInt, "con-dist-dfe", "dist-dfe");
  FBodyElement = "nfeDistDFeInteresse";
  FHeaderElement.clear();
  FNomeArq.clear();
  FListaArqs.clear();
  FretDistDFeInt = TRetDistDFeInt("NFe");
}

// The national environment exists for the NF-e alone, whichever model is configured.
void TDistribuicaoDFe::DefinirURL() { LookUpAddress(TzdlModeloDF::moNFe, "AN", FConfiguracoes.WebServices.Ambiente); }

void TDistribuicaoDFe::DefinirServicoEAction() { SetOperation("NFeDistribuicaoDFe", "nfeDistDFeInteresse"); }

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt request(FVersaoServico, kNFeNamespaceAttribute, "nfeDadosMsg", "consChNFe", "chNFe", true);
  request.tpAmb = FConfiguracoes.WebServices.Ambiente;
  request.cUFAutor = cUFAutor;
  request.CNPJCPF = CNPJCPF;
  request.ultNSU = Trim(ultNSU);
  request.NSU = Trim(NSU);
  request.Chave = Trim(chNFe);
  FDadosMsg = Generate(request);
}

bool TDistribuicaoDFe::TratarResposta() {
  FretDistDFeInt.Leitor.SetArquivo(ExtractAnswer({"nfeDistDFeInteresseResult", "nfeResultMsg"}));
  FretDistDFeInt.LerXml();
  FMsg = FretDistDFeInt.xMotivo;

  for (const TdocZipCollectionItem& document : FretDistDFeInt.docZip) {
    if (!document.Falha.empty()) {
      KeepUnread(document);
      continue;
    }
    FNomeArq = FileNameOf(document);
    if (FNomeArq.empty()) continue;
    FListaArqs.push_back(FNomeArq);
    if (FConfiguracoes.Arquivos.Salvar) SaveDocument(document);
  }
  return FretDistDFeInt.cStat == kNoDocuments || FretDistDFeInt.cStat == kDocumentsFound;
}

void TDistribuicaoDFe::SaveDocument(const TdocZipCollectionItem& document) const {
  TArquivosConfNFe& files = FConfiguracoes.Arquivos;
  const DateTime date = files.FolderDate(DateOf(document));
  std::string folder;
  if (document.schema == schresNFe || document.schema == schprocNFe) {
    folder = files.GetPathDownload(document.resDFe.xNome, document.resDFe.CNPJCPF, date);
  } else if (!files.SalvarEvento) {
    return;
  } else if (document.schema == schresEvento) {
    folder = files.GetPathEvento(document.resEvento.tpEvento, document.resEvento.CNPJCPF, date);
  } else {
    folder = files.GetPathEvento(document.procEvento.tpEvento, document.procEvento.CNPJ, date);
  }
  FVuroNFe.Gravar(FNomeArq, document.XML, folder);
}

// The download folder of the party that asked, since nothing in the document can be read.
void TDistribuicaoDFe::KeepUnread(const TdocZipCollectionItem& document) {
  FNomeArq = UnreadFileName(document);
  FListaArqs.push_back(FNomeArq);
  FMsg += kCrLf + UnreadNote(document);
  TArquivosConfNFe& files = FConfiguracoes.Arquivos;
  if (files.Salvar) FVuroNFe.Gravar(FNomeArq, document.Original, files.GetPathDownload("", CNPJCPF, DateTime::Now()));
}

std::string TDistribuicaoDFe::ResultLogText() const {
  const TRetDistDFeInt& answer = FretDistDFeInt;
  std::string text =
      LogHead(answer.versao, answer.tpAmb, answer.verAplic) + LogVerdict(answer.cStat, answer.xMotivo) +
      LogLines(
          {{"Resposta", TimeOrEmpty(answer.dhResp)}, {"Último NSU", answer.ultNSU}, {"Máximo NSU", answer.maxNSU}});
  for (const TdocZipCollectionItem& document : answer.docZip) {
    if (!document.Falha.empty()) text += UnreadNote(document) + kCrLf;
  }
  return text;
}

std::string TDistribuicaoDFe::ErrorText() const { return UnavailableText("WebService Distribuição de DFe:"); }

}  // namespace orsel
