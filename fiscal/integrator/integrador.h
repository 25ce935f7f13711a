// The channel to a local fiscal integrator: a program that takes commands as XML files from one folder and answers
// with XML files in another. Components that share the folders are told apart by their session numbers alone.
//
// One exchange at a time, on the caller's thread. Failures are logged and then raised, as EIntegradorException or
// EComandoIntegradorException. The validator's access key never reaches the log.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/integrator/comando_integrador.h"
#include "fiscal/integrator/payment_messages.h"
#include "foundation/component.h"

namespace orsel {

class EIntegradorException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TVuroIntegrador : public TVuroComponent {
 public:
  TVuroIntegrador();

  // Settings

  TComandoIntegrador ComandoIntegrador;
  const std::string& PastaInput() const { return ComandoIntegrador.PastaInput(); }
  const std::string& PastaOutput() const { return ComandoIntegrador.PastaOutput(); }
  int Timeout() const { return ComandoIntegrador.Timeout; }
  void SetPastaInput(std::string_view folder) { ComandoIntegrador.SetPastaInput(folder); }
  void SetPastaOutput(std::string_view folder) { ComandoIntegrador.SetPastaOutput(folder); }
  void SetTimeout(int seconds) { ComandoIntegrador.Timeout = seconds; }

  std::string ArqLOG;  // no log file when empty
  TVuroGravarLog OnGravarLog;
  // May replace the drawn session number by a positive one.
  std::function<void(int32_t& numeroSessao)> OnGetNumeroSessao;

  // The command

  std::string NomeComponente;
  std::string NomeMetodo;
  std::vector<std::string> Parametros;  // "name=value" lines

  // In homologation the method's name begins with "H".
  void SetNomeMetodo(std::string_view nomeMetodo, bool homologacao);
  // Replaces the line of that name, in any letter case, or appends one.
  void SetParametro(std::string_view name, std::string_view value);
  // Forgets the command and the session number.
  void Clear();

  int32_t GerarNumeroSessao();
  int32_t NumeroSessao() const { return FNumeroSessao; }

  // Exchanges

  // Sends the command under a new session number; see TComandoIntegrador::EnviaComando for the result.
  std::string Enviar(bool adicionarNumeroSessao = true);
  std::string ConsultarNumeroSessaoIntegrador(int32_t numeroSessao);

  TRespostaPagamento EnviarPagamento(TEnviarPagamento& pagamento);
  TRespostaStatusPagamento EnviarStatusPagamento(TStatusPagamento& statusPagamento);
  TRespostaVerificarStatusValidador VerificarStatusValidador(TVerificarStatusValidador& verificarStatus);
  TRetornoRespostaFiscal RespostaFiscal(TRespostaFiscal& respostaFiscal);

  // The last exchange

  std::vector<std::string> Respostas;  // the result of Enviar, split at "|"
  bool ErroTimeout() const { return ComandoIntegrador.ErroTimeout(); }
  const std::string& ErroResposta() const { return ComandoIntegrador.Erro(); }
  const std::string& UltimaResposta() const { return ComandoIntegrador.Resposta(); }

  void DoLog(std::string_view line) const;

 private:
  template <class Answer, class Request>
  Answer Exchange(Request& request);
  std::string BuildEnvelope() const;
  [[noreturn]] void Fail(const std::string& message) const;

  int32_t FNumeroSessao = 0;
};

}  // namespace orsel
