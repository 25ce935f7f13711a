#include "fiscal/integrator/comando_integrador.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "document/xml/leitor.h"
#include "foundation/date_text.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/clock.h"
#include "platform/code_page.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;

constexpr int kMinimumTimeoutSeconds = 25;
constexpr auto kRecreationInterval = 5s;
constexpr auto kPollInterval = 100ms;
constexpr auto kSettlingTime = 50ms;  // between seeing a file and reading it
constexpr auto kReadRetryInterval = 500ms;
constexpr int kReadAttempts = 5;

// Where the integrator installs itself on a system with drive letters; elsewhere, beside the host program.
std::string DefaultFolder(std::string_view name) {
  const std::string root = kPathSeparator == '\\' ? "C:\\" : HostExeFolder();
  return WithTrailingBackslash(fmt::format("{}Integrador/{}", root, name));
}

// The values of chaveAcessoValidador, as an element or as a <Parametro>.
std::vector<std::string> FindAccessKeys(std::string_view xml) {
  constexpr std::string_view kName = "chaveAcessoValidador";
  std::vector<std::string> keys;
  for (size_t at = FindNoCase(xml, kName); at != xml.npos; at = FindNoCase(xml, kName, at + 1)) {
    std::string_view rest = TrimLeft(xml.substr(at + kName.size()));
    if (StartsWithNoCase(rest, "</Nome>")) {
      rest = TrimLeft(rest.substr(7));
      if (!StartsWithNoCase(rest, "<Valor>")) continue;
    } else if (!rest.starts_with('>') || !xml.substr(0, at).ends_with('<')) {
      continue;
    }
    const std::string_view key = Trim(TextBetween(rest, ">", "</"));
    keys.insert(keys.end(), {std::string(key), DecodeXmlEntities(key)});
  }
  return keys;
}

// Empty when it stays unreadable, or when another component has taken it meanwhile.
std::string ReadAnswerFile(const std::string& path) {
  for (int attempt = 1; attempt <= kReadAttempts && FileExists(path); ++attempt) {
    try {
      return ReadXmlFile(path);
    } catch (const EFileError&) {
      Current<Clock>().Sleep(kReadRetryInterval);
    }
  }
  return {};
}

// Not every system locks a file that is being written, so its content has to show that it is finished.
bool IsRootClosed(std::string_view xml) {
  for (size_t at = xml.find('<'); at != xml.npos && at + 1 < xml.size(); at = xml.find('<', at + 1)) {
    if (xml[at + 1] == '?' || xml[at + 1] == '!') continue;
    const std::string_view name = xml.substr(at + 1, xml.find_first_of("> \t\r\n", at) - at - 1);
    return !FindAnswerGroup(xml, name).empty();
  }
  return false;
}

bool AnswersSession(std::string_view xml, int32_t numeroSessao) {
  TLeitor leitor;
  leitor.BorrowArquivo(FindAnswerGroup(xml, "Identificador"));
  return !leitor.rCampoEsp("Valor").empty() && leitor.rCampoInt("Valor") == numeroSessao && IsRootClosed(xml);
}

}  // namespace

TComandoIntegrador::TComandoIntegrador(Logger log)
    : FLog(std::move(log)), FPastaInput(DefaultFolder("Input")), FPastaOutput(DefaultFolder("Output")) {}

void TComandoIntegrador::SetPastaInput(std::string_view folder) { FPastaInput = WithTrailingBackslash(folder); }
void TComandoIntegrador::SetPastaOutput(std::string_view folder) { FPastaOutput = WithTrailingBackslash(folder); }

void TComandoIntegrador::Clear() {
  FErro.clear();
  FErroTimeout = false;
  FResposta.clear();
  IntegradorResposta.Clear();
}

std::string TComandoIntegrador::EnviaComando(int32_t numeroSessao, std::string_view nome, std::string_view comando,
                                             int timeOutComando) {
  Clear();
  FAccessKeys = FindAccessKeys(comando);
  const std::string baseName = fmt::format("{}{}-{}", FPastaInput, LowerCase(nome), numeroSessao);
  const int seconds = std::max(timeOutComando < 1 ? Timeout : timeOutComando, kMinimumTimeoutSeconds);

  FResposta = AwaitAnswer(numeroSessao, baseName, comando, seconds);
  if (FResposta.empty()) {
    FErroTimeout = true;
    Fail("Sem Resposta do Integrador");
  }
  FLog("RespostaIntegrador: " + FResposta);
  return Interpret();
}

std::string TComandoIntegrador::HideAccessKey(std::string_view text) const {
  std::vector<std::string> keys = FindAccessKeys(text);
  keys.insert(keys.end(), FAccessKeys.begin(), FAccessKeys.end());
  std::string hidden(text);
  for (const std::string& key : keys) hidden = ReplaceAll(hidden, key, "********");
  return hidden;
}

// The integrator only looks at ".xml" files, so it never sees half a command. Returns the final name.
std::string TComandoIntegrador::WriteCommand(const std::string& baseName, std::string_view comando) const {
  const std::string temporary = baseName + ".tmp";
  FLog("Criando arquivo: " + temporary);
  try {
    ReplaceFileContent(temporary, ToAnsi(comando));
  } catch (const EFileError&) {
    Fail("Erro ao criar o arquivo: " + temporary);
  }

  std::string path = baseName + ".xml";
  const std::string renaming = fmt::format("{} para: {}", temporary, path);
  FLog("Renomeando arquivo: " + renaming);
  std::error_code error;
  std::filesystem::rename(ToFsPath(temporary), ToFsPath(path), error);
  if (error) {
    RemoveFile(temporary);
    Fail("Erro ao renomear o arquivo: " + renaming);
  }
  return path;
}

// Leaves no command file behind. Empty when no answer came in time.
std::string TComandoIntegrador::AwaitAnswer(int32_t numeroSessao, const std::string& baseName, std::string_view comando,
                                            int seconds) const {
  Clock& clock = Current<Clock>();
  std::string commandFile = WriteCommand(baseName, comando);
  auto nextRecreation = clock.Monotonic() + kRecreationInterval;
  const auto deadline = clock.Monotonic() + std::chrono::seconds(seconds);

  std::string answer = TakeAnswer(numeroSessao);
  while (answer.empty() && clock.Monotonic() < deadline) {
    clock.Sleep(kPollInterval);
    answer = TakeAnswer(numeroSessao);
    if (!answer.empty() || clock.Monotonic() <= nextRecreation) continue;

    nextRecreation = clock.Monotonic() + kRecreationInterval;
    if (!FileExists(commandFile)) continue;
    FLog("Apagando arquivo não processado: " + commandFile);
    // When the delete fails the integrator is taking the file, and a second copy would run a payment twice.
    if (RemoveFile(commandFile)) {
      commandFile = WriteCommand(baseName + "-" + FormatDateTime(DateTime::Now(), "hhnnss"), comando);
    }
  }

  if (FileExists(commandFile)) {
    FLog("Apagando arquivo: " + commandFile);
    RemoveFile(commandFile);
  }
  return answer;
}

std::string TComandoIntegrador::TakeAnswer(int32_t numeroSessao) const {
  FLog(fmt::format("{} - AguardaArqResposta, sessao: {}", DateTimeToText(DateTime::Now()), numeroSessao));
  const std::vector<std::string> paths = ListFilesByMask(FPastaOutput + "*.xml");
  Current<Clock>().Sleep(kSettlingTime);
  for (const std::string& path : paths) {
    const std::string text = ReadAnswerFile(path);
    if (!AnswersSession(text, numeroSessao)) continue;
    RemoveFile(path);
    return std::string(Trim(text));
  }
  return {};
}

std::string TComandoIntegrador::Interpret() {
  IntegradorResposta.LerResposta(FResposta);
  if (IntegradorResposta.Codigo == "EE") return FResposta;

  TLeitor leitor;
  leitor.BorrowArquivo(FResposta);
  const std::string result = leitor.rCampoStr(FindAnswerGroup(FResposta, "retorno").empty() ? "Resposta" : "retorno");
  FErro = FindAnswerGroup(FResposta, "Erro");
  return result.empty() && FErro.empty() ? FResposta : result;
}

void TComandoIntegrador::Fail(const std::string& message) const {
  FLog("EComandoIntegradorException: " + message);
  throw EComandoIntegradorException(message);
}

}  // namespace orsel
