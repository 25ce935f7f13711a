// TVuroNFe: the operations towards the tax authority.
#include <fmt/format.h>

#include <vector>

#include "document/access_key.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/text.h"

namespace orsel {
namespace {

constexpr int kMostInvoicesInBatch = 50;
constexpr int kMostEventsInBatch = 20;
constexpr int32_t kEventBatchProcessed = 128;

// Raises, or gives false for the operation to return when the log handler marked the error handled.
[[nodiscard]] bool Fail(const TVuroNFe& component, std::string_view message) {
  component.GerarException(message);
  return false;
}

[[nodiscard]] bool Run(const TVuroNFe& component, TDFeWebService& service) {
  return service.Executar() || Fail(component, service.Msg());
}

[[nodiscard]] bool Consult(TVuroNFe& component, std::string_view key) {
  component.WebServices.Consulta.SetNFeChave(key);
  return Run(component, component.WebServices.Consulta);
}

// Fills what the event leaves empty from the loaded invoice that it is about.
[[nodiscard]] bool CompleteFromInvoice(TVuroNFe& component, TInfEvento& event) {
  const std::string key = DigitsOnly(event.chNFe);
  const NotaFiscal* invoice = key.empty() ? &component.NotasFiscais[0] : component.NotasFiscais.FindByKey(key);
  if (!invoice) return Fail(component, fmt::format("Não existe NFe com a chave [{}] carregada", key));

  if (Trim(event.CNPJ).empty()) event.CNPJ = invoice->NFe.Emit.CNPJCPF;
  if (key.empty()) event.chNFe = invoice->NumID();

  std::string& protocol = event.detEvento.nProt;
  if (event.tpEvento != TzdlTpEvento::teCancelamento || !Trim(protocol).empty()) return true;
  protocol = invoice->NFe.procNFe.nProt;
  if (!Trim(protocol).empty()) return true;
  if (!Consult(component, event.chNFe)) return false;
  protocol = component.WebServices.Consulta.Protocolo();
  return true;
}

[[nodiscard]] bool Cancel(TVuroNFe& component, const std::string& key, const std::string& justification, int32_t lote) {
  if (!Consult(component, key)) return false;

  component.EventoNFe.Evento.Clear();
  TInfEventoCollectionItem& item = component.EventoNFe.Evento.New();
  TInfEvento& event = item.InfEvento;
  event.CNPJ = MidChars(key, 7, 14);
  event.SetcOrgao(AccessKeyUFCode(key));
  event.dhEvento = DateTime::Now();
  event.tpEvento = TzdlTpEvento::teCancelamento;
  event.chNFe = key;
  event.detEvento.nProt = component.WebServices.Consulta.Protocolo();
  event.detEvento.xJust = justification;

  TNFeEnvEvento& service = component.WebServices.EnvEvento;
  service.Clear();
  try {
    if (!component.EnviarEvento(lote)) return false;
  } catch (const std::exception& failure) {
    // Only the reason of a refused batch explains the failure.
    const bool refused = !service.xMotivo().empty() && service.cStat() != kEventBatchProcessed;
    return Fail(component, refused ? service.xMotivo() : failure.what());
  }
  const TRetInfEvento& result = item.RetInfEvento;
  return TNFeEnvEvento::IsRegistered(result.cStat) || Fail(component, DefaultIfBlank(result.xMotivo, service.Msg()));
}

TInfEvento CorrectionLetter(const TInfEvento& source) {
  TInfEvento letter = source;
  letter.SetcOrgao(source.cOrgao());
  letter.tpEvento = TzdlTpEvento::teCCe;
  letter.detEvento = TDetEvento();
  letter.detEvento.versao = source.detEvento.versao;
  letter.detEvento.descEvento = source.detEvento.descEvento;
  letter.detEvento.SetxCondUso(source.detEvento.xCondUso());
  letter.detEvento.xCorrecao = source.detEvento.xCorrecao;
  return letter;
}

}  // namespace

bool TVuroNFe::Enviar(std::string_view lote, SendOptions options) {
  WebServices.Enviar.Clear();
  WebServices.Retorno.Clear();
  if (NotasFiscais.empty()) return Fail(*this, "ERRO: Nenhuma NF-e adicionada ao Lote");
  if (NotasFiscais.Count() > kMostInvoicesInBatch) {
    return Fail(*this,
                fmt::format("ERRO: Conjunto de NF-e transmitidas (máximo de {} NF-e) excedido. Quantidade atual: {}",
                            kMostInvoicesInBatch, NotasFiscais.Count()));
  }

  NotasFiscais.Assinar();
  NotasFiscais.Validar();
  if (!WebServices.Envia(lote, options.Sincrono, options.Zipado)) return false;

  for (NotaFiscal& invoice : NotasFiscais) {
    if (options.Imprimir && FDANFE && invoice.Confirmada()) invoice.Imprimir();
  }
  return true;
}

bool TVuroNFe::Consultar(std::string_view chave) {
  std::vector<std::string> keys;
  if (!chave.empty()) {
    keys.emplace_back(chave);
    NotasFiscais.Clear();
  }
  for (const NotaFiscal& invoice : NotasFiscais) keys.push_back(invoice.NumID());
  if (keys.empty()) return Fail(*this, "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");

  for (const std::string& key : keys) {
    WebServices.Consulta.SetNFeChave(key);
    WebServices.Consulta.Executar();  // "not found" is an answer like any other
    if (WebServices.Consulta.Failed()) return false;
  }
  return true;
}

bool TVuroNFe::Cancelamento(std::string_view justificativa, int32_t lote) {
  if (NotasFiscais.empty()) return Fail(*this, "ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
  const std::string justification(justificativa);
  for (const NotaFiscal& invoice : NotasFiscais) {
    if (!Cancel(*this, invoice.NumID(), justification, lote)) return false;
  }
  return true;
}

bool TVuroNFe::EnviarCartaCorrecao(int32_t lote) {
  EventoNFe.Evento.Clear();
  for (const TInfEventoCollectionItem& item : CartaCorrecao.CCe.Evento) {
    EventoNFe.Evento.New().InfEvento = CorrectionLetter(item.InfEvento);
  }
  return EnviarEvento(lote);
}

bool TVuroNFe::EnviarEvento(int32_t lote) {
  if (EventoNFe.Evento.empty()) return Fail(*this, "ERRO: Nenhum Evento adicionado ao Lote");
  if (EventoNFe.Evento.Count() > kMostEventsInBatch) {
    return Fail(*this,
                fmt::format("ERRO: Conjunto de Eventos transmitidos (máximo de {}) excedido. Quantidade atual: {}",
                            kMostEventsInBatch, EventoNFe.Evento.Count()));
  }

  WebServices.EnvEvento.idLote = lote;
  for (TInfEventoCollectionItem& item : EventoNFe.Evento) {
    TInfEvento& event = item.InfEvento;
    if (event.nSeqEvento == 0) event.nSeqEvento = 1;
    event.tpAmb = Configuracoes.WebServices.Ambiente;
    if (!NotasFiscais.empty() && !CompleteFromInvoice(*this, event)) return false;
  }
  return Run(*this, WebServices.EnvEvento);
}

bool TVuroNFe::Inutilizar(std::string_view cnpj, std::string_view justificativa, int32_t ano, int32_t serie,
                          int32_t numeroInicial, int32_t numeroFinal) {
  return WebServices.Inutiliza(cnpj, justificativa, ano, Configuracoes.Geral.ModeloDFCodigo(), serie, numeroInicial,
                               numeroFinal);
}

bool TVuroNFe::DistribuicaoDFe(int32_t cUFAutor, std::string_view cnpjCpf, std::string_view ultNSU,
                               std::string_view nsu, std::string_view chNFe) {
  TDistribuicaoDFe& service = WebServices.DistribuicaoDFe;
  service.cUFAutor = cUFAutor;
  service.CNPJCPF = cnpjCpf;
  service.ultNSU = ultNSU;
  service.NSU = nsu;
  service.chNFe = chNFe;
  return Run(*this, service);
}

bool TVuroNFe::DistribuicaoDFePorUltNSU(int32_t cUFAutor, std::string_view cnpjCpf, std::string_view ultNSU) {
  return DistribuicaoDFe(cUFAutor, cnpjCpf, ultNSU, {}, {});
}

bool TVuroNFe::DistribuicaoDFePorNSU(int32_t cUFAutor, std::string_view cnpjCpf, std::string_view nsu) {
  return DistribuicaoDFe(cUFAutor, cnpjCpf, {}, nsu, {});
}

bool TVuroNFe::DistribuicaoDFePorChaveNFe(int32_t cUFAutor, std::string_view cnpjCpf, std::string_view chNFe) {
  return DistribuicaoDFe(cUFAutor, cnpjCpf, {}, {}, chNFe);
}

bool TVuroNFe::AdministrarCSC(std::string_view raizCNPJ, TzdlIndOperacao indOp, int32_t idCSC,
                              std::string_view codigoCSC) {
  TAdministrarCSCNFCe& service = WebServices.AdministrarCSCNFCe;
  service.RaizCNPJ = raizCNPJ;
  service.indOP = indOp;
  service.idCsc = idCSC;
  service.codigoCsc = codigoCSC;
  return Run(*this, service);
}

}  // namespace orsel
