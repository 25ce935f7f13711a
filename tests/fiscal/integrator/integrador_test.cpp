/*
 * Exercises an exchange of files through two folders: the component writes a command to the input
 * folder and polls the output folder for an answer that names its session number. Time is
 * simulated, so the other side of the exchange is a set of actions queued on the clock and run
 * from inside its Sleep. A test therefore queues its reply before calling Enviar, which blocks
 * until an answer or a time-out. The random source is fixed too, which makes 4711 the usual
 * session and lets commands, file names and log lines be compared as exact text.
 */
#include "fiscal/integrator/integrador.h"

#include <fmt/format.h>

#include <map>

#include "foundation/files.h"
#include "foundation/text.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

std::string Answer(std::string_view session, std::string_view content, std::string_view code = "AP") {
  return fmt::format(
      "<?xml version=\"1.0\"?>\r\n<integrador><IDENTIFICADOR><valor>{}</valor></IDENTIFICADOR>"
      "<IntegradorResposta><Codigo>{}</Codigo><Valor>Concluído</Valor></IntegradorResposta>{}</integrador>",
      session, code, content);
}

// The integrator program acts while the component sleeps.
class ScriptedClock : public test::FakeClock {
 public:
  ScriptedClock() : FakeClock(DateTime::FromParts(2024, 3, 5, 14, 30)) {}

  // Time advances first, so an action sees the moment it was due or later. The entry is taken out
  // of the map before it is called, which lets an action queue further ones.
  void Sleep(std::chrono::milliseconds duration) override {
    FakeClock::Sleep(duration);
    while (!script.empty() && script.begin()->first <= Slept()) script.extract(script.begin()).mapped()();
  }

  // The key is total slept time, not a delay. Actions with equal keys run in the order they were
  // added.
  std::multimap<std::chrono::milliseconds, std::function<void()>> script;
};

class Integrador : public testing::Test {
 protected:
  Integrador() {
    // The blanks here and the trailing dot below must be normalised away by the setters, or the
    // files would not turn up where the tests look.
    integrador.SetPastaInput(" " + input.Path() + " ");
    integrador.SetPastaOutput(output / ".");
    integrador.OnGravarLog = [this](const std::string& line, bool&) { log += line + "\n"; };
    integrador.NomeMetodo = "Status";
  }

  // Counts from the time already slept, so a second reply in the same test is not due at once.
  void After(std::chrono::milliseconds delay, std::function<void()> action) {
    clock.script.emplace(clock.Slept() + delay, std::move(action));
  }

  // Insists on exactly one file, so a leftover temporary or a duplicate command fails the test.
  // Removing it is how the integrator signals that the command was taken.
  void TakeCommand() {
    const std::vector<std::string> names = FilesIn(input);
    ASSERT_EQ(names.size(), 1U);
    commandName = names[0];
    command = ReadFileBytes(input / commandName);
    RemoveFile(input / commandName);
  }

  void Reply(const std::string& answer, std::chrono::milliseconds delay = 1s) {
    After(delay, [this, answer] {
      TakeCommand();
      // The upper-case extension and the trailing line break are deliberate variations that the
      // component has to accept.
      output.Write("answer.XML", answer + kCrLf);
    });
  }

  static std::vector<std::string> FilesIn(const test::TempFolder& folder) {
    return ListFilesByMask(folder / "*", false, FileSort::byName);
  }

  test::TempFolder input, output;
  ScriptedClock clock;
  test::FakeRandom random{{4711}};
  TVuroIntegrador integrador;
  std::string log, commandName, command;
};

TEST_F(Integrador, SendsTheEnvelopeAndSplitsTheAnswer) {
  integrador.NomeComponente = "A\"&B";
  // The flag puts an H before the name: HNfe.Status in the envelope, hnfe.status in the
  // lower-cased file name.
  integrador.SetNomeMetodo("Nfe.Status", true);
  integrador.SetParametro("xNome", "replaced");
  // Setting a name again replaces its value. The text loses its accent and has its ampersand
  // escaped, whereas the CDATA value below passes unescaped, with é as the single byte E9.
  integrador.SetParametro("xNome", "João & =Cia");
  integrador.SetParametro("dados", "<![CDATA[<é>]]>");
  // The stray backslash and quote before 4711 are stripped from the result. Splitting at the bars
  // keeps the empty third field.
  Reply(Answer("4711", R"(<Resposta><retorno>\"4711|06000||a &amp; ç</retorno></Resposta>)"));

  EXPECT_EQ(integrador.Enviar(), "4711|06000||a & ç");
  EXPECT_THAT(integrador.Respostas, ElementsAre("4711", "06000", "", "a & ç"));
  EXPECT_EQ(commandName, "hnfe.status-20240305143000-4711.xml");
  EXPECT_EQ(command,
            "<Integrador><Identificador><Valor>4711</Valor></Identificador>"
            "<Componente Nome=\"A&quot;&amp;B\"><Metodo Nome=\"HNfe.Status\"><Parametros>"
            "<Parametro><Nome>numeroSessao</Nome><Valor>4711</Valor></Parametro>"
            "<Parametro><Nome>xNome</Nome><Valor>Joao &amp; =Cia</Valor></Parametro>"
            "<Parametro><Nome>dados</Nome><Valor><![CDATA[<\xE9>]]></Valor></Parametro>"
            "</Parametros></Metodo></Componente></Integrador>");
  EXPECT_EQ(integrador.ComandoIntegrador.IntegradorResposta.Identificador, 4711);
  EXPECT_EQ(integrador.ComandoIntegrador.IntegradorResposta.Valor, "Concluído");
  EXPECT_THAT(FilesIn(output), IsEmpty());

  integrador.OnGetNumeroSessao = [](int32_t& session) { session = 8; };
  Reply(Answer("8", "<Resposta>again</Resposta>"));
  EXPECT_EQ(integrador.Enviar(), "again");
  EXPECT_THAT(command, AllOf(HasSubstr("numeroSessao</Nome><Valor>8<"), Not(HasSubstr("4711"))));

  // A handler that leaves 0 makes the component draw its own number, so the envelope is answered
  // as 4711 while the parameter still asks about session 8.
  integrador.OnGetNumeroSessao = [](int32_t& session) { session = 0; };
  Reply(Answer("4711", "<retorno>found</retorno>"));
  EXPECT_EQ(integrador.ConsultarNumeroSessaoIntegrador(8), "found");
  EXPECT_THAT(command, HasSubstr(R"(<Componente Nome="ConsultaNumeroSessao"><Metodo Nome="numeroSessao"><Parametros>)"
                                 "<Parametro><Nome>numeroSessao</Nome><Valor>8</Valor></Parametro></Parametros>"));
}

TEST_F(Integrador, RefusalsComeWholeAndErrorsAreRaised) {
  // Neither answer is unwrapped: the first has a code other than AP, and ErroX merely begins like
  // the error element, so it does not raise an exception.
  for (const std::string& whole : {Answer("4711", "<retorno>x</retorno>", "EE"), Answer("4711", "<ErroX>1</ErroX>")}) {
    Reply(whole);
    EXPECT_EQ(integrador.Enviar(), whole);
  }

  const std::string error = "<erro><Mensagem>Sem rede</Mensagem></erro>";
  Reply(Answer("4711", error));
  EXPECT_THAT([&] { integrador.Enviar(); }, ThrowsMessage<EIntegradorException>(StrEq(error)));
  EXPECT_EQ(integrador.ErroResposta(), error);
  EXPECT_THAT(log, EndsWith("EIntegradorException: " + error + "\n"));

  integrador.SetPastaInput(input / "missing");
  EXPECT_THAT([&] { integrador.Enviar(); },
              ThrowsMessage<EComandoIntegradorException>(StartsWith("Erro ao criar o arquivo: ")));
  integrador.Clear();
  EXPECT_THAT([&] { integrador.Enviar(); }, ThrowsMessage<EIntegradorException>(StrEq("NomeMetodo não definido")));
}

TEST_F(Integrador, ACommandThatCannotGetItsNameLeavesNothingBehind) {
  // A folder occupies the final name, so the rename from .tmp to .xml fails after the command has
  // been written. The listing below includes that folder and shows that the .tmp file was removed.
  CreateFolders(input / "x-7.xml");
  EXPECT_THAT([&] { integrador.ComandoIntegrador.EnviaComando(7, "X", "<x/>"); },
              ThrowsMessage<EComandoIntegradorException>(
                  StrEq(fmt::format("Erro ao renomear o arquivo: {0}.tmp para: {0}.xml", input / "x-7"))));
  EXPECT_THAT(FilesIn(input), ElementsAre("x-7.xml"));
}

// A session 0 would stand for every answer that names none.
TEST_F(Integrador, NeverDrawsSessionZero) {
  // Returning the lower bound exposes the range that was asked for: a result of 1 means it starts
  // at 1, not 0.
  struct Lowest : RandomSource {
    int32_t Between(int32_t low, int32_t) override { return low; }
  } lowest;
  const Override<RandomSource> unlucky(lowest);
  EXPECT_EQ(integrador.GerarNumeroSessao(), 1);
}

TEST_F(Integrador, WaitsForItsOwnFinishedAnswerWithoutRepeatingATakenCommand) {
  const std::string answer = Answer("4711", "<retorno>late</retorno>");
  // 47110 begins with 4711, so a prefix comparison would wrongly accept this answer.
  output.Write("another.xml", Answer("47110", "<retorno>not ours</retorno>"));
  output.Write("nobody.xml", Answer("", "<retorno>not ours</retorno>"));
  After(1s, [&] { TakeCommand(); });
  // Cut off just before "late": the session already matches but the closing tags are missing, so
  // the component has to keep waiting for the full text at 20 seconds.
  After(2s, [&] { output.Write("ours.xml", answer.substr(0, answer.find("late"))); });
  After(20s, [&] { output.Write("ours.xml", answer); });

  EXPECT_EQ(integrador.Enviar(), "late");
  EXPECT_THAT(FilesIn(output), ElementsAre("another.xml", "nobody.xml"));
  // The wait outlasts the renewal interval, yet a command that was taken is not written again.
  EXPECT_EQ(CountOccurrences(log, "Criando arquivo"), 1);
}

TEST_F(Integrador, AnUntouchedCommandIsRenewedUntilTheTimeOut) {
  integrador.SetTimeout(10);
  // The first command was replaced after five seconds, and the new name ends in the time of
  // renewal, 14:30:05.
  After(6s, [&] { EXPECT_THAT(FilesIn(input), ElementsAre("status-20240305143000-4711-143005.xml")); });
  EXPECT_THAT([&] { integrador.Enviar(); },
              ThrowsMessage<EComandoIntegradorException>(StrEq("Sem Resposta do Integrador")));
  EXPECT_TRUE(integrador.ErroTimeout());
  EXPECT_EQ(clock.Slept() / 1s, 25);
  EXPECT_EQ(CountOccurrences(log, "Apagando arquivo não processado"), 4);
  EXPECT_THAT(FilesIn(input), IsEmpty());

  // The limit of 40 passed to the call replaces the configured 10, so an answer after 39 seconds
  // still counts.
  Reply(Answer("7", "<retorno>in time</retorno>"), 39s);
  EXPECT_EQ(integrador.ComandoIntegrador.EnviaComando(7, "x", "<x/>", 40), "in time");
  EXPECT_FALSE(integrador.ErroTimeout());
}

TEST_F(Integrador, ACommandTakenJustBeforeItsRenewalDoesNotRunTwice) {
  // The log line comes before the deletion, so taking the file here lands exactly between the
  // decision to renew and the renewal. Finding the file gone must count as taken, not as a reason
  // to write another.
  integrador.OnGravarLog = [&](const std::string& line, bool&) {
    if (line.starts_with("Apagando arquivo não processado")) TakeCommand();
  };
  After(7s, [&] {
    EXPECT_THAT(FilesIn(input), IsEmpty());
    output.Write("answer.xml", Answer("4711", "<retorno>once</retorno>"));
  });
  EXPECT_EQ(integrador.Enviar(), "once");
}

TEST_F(Integrador, APaymentKeepsItsAccessKeyOutOfTheLog) {
  const test::TempFolder logs;
  integrador.ArqLOG = logs / "integrador.log";
  TEnviarPagamento payment;
  // The ampersand gives the key two spellings, raw and XML-escaped, and the log has to mask both.
  // The answer below repeats the key inside a message, outside its own element.
  payment.ChaveAcessoValidador = "25CFE38D&3B92";
  Reply(Answer("4711",
               "<Resposta><IdPagamento>99</IdPagamento><Mensagem>Chave 25CFE38D&amp;3B92 aceita</Mensagem>"
               "<StatusPagamento>SalvoEmArmazenamentoLocal</StatusPagamento></Resposta>"));

  const TRespostaPagamento answer = integrador.EnviarPagamento(payment);
  EXPECT_EQ(answer.IDPagamento, 99);
  EXPECT_EQ(answer.Mensagem, "Chave 25CFE38D&3B92 aceita");
  EXPECT_EQ(answer.StatusPagamento, "SalvoEmArmazenamentoLocal");
  EXPECT_EQ(answer.IntegradorResposta.Codigo, "AP");
  EXPECT_EQ(commandName, "enviarpagamento-4711.xml");
  EXPECT_THAT(command, AllOf(HasSubstr("<Valor>4711</Valor>"), HasSubstr("<Valor>25CFE38D&amp;3B92</Valor>")));

  const std::string file = ReadTextFile(integrador.ArqLOG);
  EXPECT_THAT(file, StartsWith("05/03/24 14:30:00:000 - EnviarPagamento( <Integrador>"));
  EXPECT_THAT(file + log, AllOf(HasSubstr("Chave ******** aceita"), Not(HasSubstr("25CFE38D"))));
  // Here masking goes by the element name, since K1 is not the key of the payment that was sent.
  EXPECT_EQ(integrador.ComandoIntegrador.HideAccessKey("<chaveAcessoValidador>K1</chaveAcessoValidador> <a>b</a>"),
            "<chaveAcessoValidador>********</chaveAcessoValidador> <a>b</a>");

  // Setting the flag tells DoLog that the line is dealt with, so the log file stays unchanged.
  integrador.OnGravarLog = [](const std::string&, bool& handled) { handled = true; };
  integrador.DoLog("handled");
  EXPECT_EQ(ReadTextFile(integrador.ArqLOG), file);
}

}  // namespace
}  // namespace orsel
