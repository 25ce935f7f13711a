// One exchange of files with the integrator program. It blocks the caller until the answer or the time-out.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/integrator/integrador_resposta.h"

namespace orsel {

class EComandoIntegradorException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TComandoIntegrador {
 public:
  using Logger = std::function<void(std::string_view line)>;

  explicit TComandoIntegrador(Logger log);

  // Stored trimmed and with a trailing separator. The folders belong to the integrator and are never created here.
  const std::string& PastaInput() const { return FPastaInput; }
  const std::string& PastaOutput() const { return FPastaOutput; }
  void SetPastaInput(std::string_view folder);
  void SetPastaOutput(std::string_view folder);

  int Timeout = 30;  // seconds; the wait is never shorter than 25

  // Drops the command into PastaInput, and takes the answer with that session number out of PastaOutput. Returns the
  // text of its <retorno> or <Resposta>; the whole answer when the integrator refused the command, or when there is
  // neither such a text nor an <Erro>. A `timeOutComando` below 1 means Timeout.
  std::string EnviaComando(int32_t numeroSessao, std::string_view nome, std::string_view comando,
                           int timeOutComando = 0);
  void Clear();

  // Of the last exchange.
  bool ErroTimeout() const { return FErroTimeout; }
  const std::string& Erro() const { return FErro; }  // the <Erro> group with its tags
  const std::string& Resposta() const { return FResposta; }
  TIntegradorResposta IntegradorResposta;

  // The text with asterisks for the validator's access key: one that it names itself, and that of the last command.
  std::string HideAccessKey(std::string_view text) const;

 private:
  std::string WriteCommand(const std::string& baseName, std::string_view comando) const;
  std::string AwaitAnswer(int32_t numeroSessao, const std::string& baseName, std::string_view comando,
                          int seconds) const;
  std::string TakeAnswer(int32_t numeroSessao) const;
  std::string Interpret();
  [[noreturn]] void Fail(const std::string& message) const;

  Logger FLog;
  std::string FPastaInput;
  std::string FPastaOutput;
  std::vector<std::string> FAccessKeys;
  bool FErroTimeout = false;
  std::string FErro;
  std::string FResposta;
};

}  // namespace orsel
