#include "fiscal/integrator/integrador.h"

#include <fmt/format.h>

#include <algorithm>

#include "fiscal/integrator/envelope.h"
#include "foundation/date_text.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "platform/random.h"

namespace orsel {
namespace {

constexpr char kSessionParameter[] = "numeroSessao";

std::string_view NameOf(std::string_view line) { return line.substr(0, line.find('=')); }
std::string_view ValueOf(std::string_view line) { return line.substr(std::min(NameOf(line).size() + 1, line.size())); }

auto IsNamed(std::string_view name) {
  return [name](std::string_view line) { return EqualsNoCase(NameOf(line), name); };
}

}  // namespace

TVuroIntegrador::TVuroIntegrador() : ComandoIntegrador([this](std::string_view line) { DoLog(line); }) {}

void TVuroIntegrador::SetNomeMetodo(std::string_view nomeMetodo, bool homologacao) {
  NomeMetodo = fmt::format("{}{}", homologacao ? "H" : "", nomeMetodo);
}

void TVuroIntegrador::SetParametro(std::string_view name, std::string_view value) {
  std::string line = fmt::format("{}={}", name, value);
  const auto existing = std::ranges::find_if(Parametros, IsNamed(name));
  (existing == Parametros.end() ? Parametros.emplace_back() : *existing) = std::move(line);
}

void TVuroIntegrador::Clear() {
  FNumeroSessao = 0;
  NomeMetodo.clear();
  NomeComponente.clear();
  Parametros.clear();
}

int32_t TVuroIntegrador::GerarNumeroSessao() {
  const int32_t drawn = Current<RandomSource>().Between(1, 999998);
  FNumeroSessao = drawn;
  if (OnGetNumeroSessao) OnGetNumeroSessao(FNumeroSessao);
  if (FNumeroSessao <= 0) FNumeroSessao = drawn;
  return FNumeroSessao;
}

std::string TVuroIntegrador::Enviar(bool adicionarNumeroSessao) {
  Respostas.clear();
  ComandoIntegrador.Clear();
  GerarNumeroSessao();
  if (adicionarNumeroSessao) {
    std::erase_if(Parametros, IsNamed(kSessionParameter));
    Parametros.insert(Parametros.begin(), fmt::format("{}={}", kSessionParameter, FNumeroSessao));
  }
  if (NomeMetodo.empty()) Fail("NomeMetodo não definido");

  const std::string envelope = BuildEnvelope();
  const std::string commandName = NomeMetodo + "-" + DateTimeToCompactText(DateTime::Now());
  DoLog(fmt::format("Sessão: {}, Dados: {}", FNumeroSessao, envelope));
  std::string result = ComandoIntegrador.EnviaComando(FNumeroSessao, commandName, envelope);
  DoLog(fmt::format("Sessão: {}, Resposta: {}", FNumeroSessao, result));

  if (result.empty()) Fail(DefaultIfBlank(ErroResposta(), "Sem resposta do Integrador"));
  if (result.starts_with(R"(\")")) result.erase(0, 2);
  for (const std::string_view piece : Split(result, '|')) Respostas.emplace_back(piece);
  return result;
}

std::string TVuroIntegrador::ConsultarNumeroSessaoIntegrador(int32_t numeroSessao) {
  DoLog(fmt::format("ConsultarNumeroSessaoIntegrador( {} )", numeroSessao));
  Clear();
  NomeComponente = "ConsultaNumeroSessao";
  NomeMetodo = "numeroSessao";
  SetParametro(kSessionParameter, std::to_string(numeroSessao));
  return Enviar(false);
}

template <class Answer, class Request>
Answer TVuroIntegrador::Exchange(Request& request) {
  request.Identificador = GerarNumeroSessao();
  const std::string message = request.AsXMLString();
  DoLog(fmt::format("{}( {} )", Request::kMethod, message));
  ComandoIntegrador.EnviaComando(FNumeroSessao, Request::kMethod, message);

  Answer answer;
  answer.SetXML(UltimaResposta());
  return answer;
}

TRespostaPagamento TVuroIntegrador::EnviarPagamento(TEnviarPagamento& pagamento) {
  return Exchange<TRespostaPagamento>(pagamento);
}

TRespostaStatusPagamento TVuroIntegrador::EnviarStatusPagamento(TStatusPagamento& statusPagamento) {
  return Exchange<TRespostaStatusPagamento>(statusPagamento);
}

TRespostaVerificarStatusValidador TVuroIntegrador::VerificarStatusValidador(
    TVerificarStatusValidador& verificarStatus) {
  return Exchange<TRespostaVerificarStatusValidador>(verificarStatus);
}

TRetornoRespostaFiscal TVuroIntegrador::RespostaFiscal(TRespostaFiscal& respostaFiscal) {
  return Exchange<TRetornoRespostaFiscal>(respostaFiscal);
}

void TVuroIntegrador::DoLog(std::string_view line) const {
  if (!OnGravarLog && ArqLOG.empty()) return;
  const std::string shown = ComandoIntegrador.HideAccessKey(line);
  bool handled = false;
  if (OnGravarLog) OnGravarLog(shown, handled);
  if (handled || ArqLOG.empty()) return;
  AppendLogLine(ArqLOG, FormatDateTime(DateTime::Now(), "dd/mm/yy hh:nn:ss:zzz") + " - " + shown);
}

std::string TVuroIntegrador::BuildEnvelope() const {
  TGerador gerador;
  TMetodo metodo(gerador);
  metodo.GerarMetodo(FNumeroSessao, NomeComponente, NomeMetodo);
  for (const std::string& line : Parametros) {
    const std::string_view value = ValueOf(line);
    TParametro(gerador).GerarParametro(NameOf(line), value, TzdlTipoCampo::tcStr, !Contains(value, "<![CDATA["));
  }
  metodo.FinalizarMetodo();
  return std::move(gerador.ArquivoFormatoXML);
}

void TVuroIntegrador::Fail(const std::string& message) const {
  DoLog("EIntegradorException: " + message);
  throw EIntegradorException(message);
}

}  // namespace orsel
