/*
 * Checks what the exported functions have in common: how they report failure, how they treat null
 * pointers, how text is encoded, and which of them drop the current invoice. CallEverything calls
 * them with empty arguments and records each answer under the export's name, and the tests compare
 * those answers with the library in different states. Those states live in the library and outlast
 * a call, so the order of calls matters throughout.
 */
#include <functional>
#include <map>

#include "foundation/text.h"
#include "platform/code_page.h"
#include "tests/api/host.h"

namespace orsel::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Conventions : public HostTest {
 protected:
  using Answers = std::map<std::string, std::string>;

  // Calls every export that takes no part in setting up, with null pointers and zeros. A false or 0 shows as the last
  // error in brackets. `before` runs ahead of each call.
  Answers CallEverything(const std::function<void()>& before) {
    Answers answers;
// The name serves both to find the export and as the key of its answer. The comma operator ensures
// that `before` has finished when the call starts, and that the calls in one row run from left to
// right.
#define CALL(name) (before(), answers[#name] = CallWithZeros(EXPORT(name)))
    // With an empty `before`, each call sees what the earlier ones left. The order also fixes that
    // of the message boxes, which one test compares as a single text.
    CALL(Identificador), CALL(Emitente), CALL(Destinatario), CALL(LocalEntrega), CALL(LocalRetirada);
    CALL(DocumentoReferenciado), CALL(NFRefNFe), CALL(NFRefProd), CALL(Produto), CALL(ICMS), CALL(ICMSUFDest);
    CALL(PIS), CALL(PISST), CALL(COFINS), CALL(COFINSST), CALL(TotalICMS), CALL(Transp), CALL(RetTransp);
    CALL(VeicTransp), CALL(Reboque), CALL(Volumes), CALL(Lacre), CALL(Fatura), CALL(Duplicata), CALL(Pagamento);
    CALL(InfoAdc), CALL(Exporta), CALL(Gerar), CALL(GetXML), CALL(AssinarXML), CALL(Enviar), CALL(GetRetorno);
    CALL(StatusServico), CALL(ConsultarNFe), CALL(ConsultarXMLNFe), CALL(ConsultarProcNFe), CALL(InutilizarNumeracao);
    CALL(CartaCorrecao), CALL(CancelarNFe), CALL(EventoNFe), CALL(DistribuicaoDFe), CALL(RetornarDadosDFe);
    CALL(DownloadXML), CALL(GetURL), CALL(TesteString), CALL(InformarParametro);
    CALL(ImprimirNFCeESCPOS), CALL(SalvarDANFE), CALL(ImprimirDANFE);
#undef CALL
    return answers;
  }

 private:
  // The parameter types are deduced from the export, and Arguments{}... makes a null pointer or a
  // zero of each, so a changed signature needs no change here.
  template <class Result, class... Arguments>
  std::string CallWithZeros(Result (*function)(Arguments...)) {
    EXPORT(Lacre)(nullptr, -1);  // always fails, so that no earlier call's error can pass for this one's
    const Result result = function(Arguments{}...);
    // The return type tells the encoding: OrselText is UTF-16 and const char* is ANSI. Anything
    // else counts as success when it is not zero.
    if constexpr (std::is_same_v<Result, OrselText>) {
      return TextOf(result);
    } else if constexpr (std::is_same_v<Result, const char*>) {
      return FromAnsi(result);
    } else {
      return result ? "(true)" : "[" + LastError() + "]";
    }
  }
};

const std::string kNoInvoice = "Nenhuma NF ativa.";
const std::string kNoComponent = "Biblioteca não inicializada.";

TEST_F(Conventions, TheLibraryExportsItsFunctionsAndNothingElse) {
  std::vector<std::string> expected = {"Inicializar", "GetUltimoErro"};
  // The expected names are the keys of CallEverything, so a new export must be added there too.
  // Its 49 and the two above make 51.
  for (const auto& [name, answer] : CallEverything([] {})) expected.push_back(name);
  EXPECT_EQ(expected.size(), 51U);
  const CommandResult symbols = RunCommand({"nm", "--dynamic", "--defined-only", "--just-symbols", ORSEL_LIBRARY});
  // Compares in both directions: a symbol too many fails just as a missing one does.
  EXPECT_THAT(SplitLines(symbols.output), testing::UnorderedElementsAreArray(expected));
}

TEST_F(Conventions, BeforeInitialisationEachExportFailsInItsStyle) {
  EXPECT_EQ(LastError(), "");
  // A known name reaches the check for initialisation and fails with an empty text. The null name
  // in the table below is refused first, as not found.
  EXPECT_EQ(TextOf(EXPORT(InformarParametro)("SenhaCertificado", "x")), "");
  EXPECT_EQ(LastError(), kNoComponent);

  // Only the exceptions are listed; an export that isn't here must fail with the last error
  // kNoInvoice. The trailing bars keep the number of fields constant for a host that splits the
  // answer.
  const Answers special = {
      {"Gerar", "[" + kNoComponent + "]"},
      {"Enviar", "[" + kNoComponent + "]"},
      {"ConsultarProcNFe", "[" + kNoComponent + "]"},
      {"StatusServico", "0|" + kNoComponent + "|"},
      {"ConsultarNFe", "0|" + kNoComponent + "|"},
      {"ConsultarXMLNFe", "0|" + kNoComponent + "||"},
      {"InutilizarNumeracao", "ER|" + kNoComponent + "||"},
      {"CartaCorrecao", "ER|" + kNoComponent},
      {"CancelarNFe", "ER|" + kNoComponent},
      {"EventoNFe", "ER|" + kNoComponent},
      {"AssinarXML", kNoComponent},
      {"DistribuicaoDFe", kNoComponent},
      {"RetornarDadosDFe", kNoComponent},
      {"ImprimirNFCeESCPOS", "ER|" + kNoInvoice},
      {"SalvarDANFE", kNoInvoice},
      {"ImprimirDANFE", kNoInvoice},
      {"GetXML", kNoInvoice},
      {"GetRetorno", "-1|Nenhuma NF ativa||||"},
      {"GetURL", ""},
      {"DownloadXML", "(null)"},
      {"TesteString", "(true)"},
      {"InformarParametro", "Parâmetro não encontrado, talvez seja necessário atualizar a biblioteca Orsel.NFe"},
  };
  testing::internal::CaptureStderr();
  for (const auto& [name, answer] : CallEverything([] {})) {
    EXPECT_EQ(answer, special.contains(name) ? special.at(name) : "[" + kNoInvoice + "]") << name;
  }
  // The lines appear in calling order: ICMSUFDest, then DistribuicaoDFe, then the 0 of
  // TesteString.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kNoInvoice + "\n" + kNoComponent + "\n0\n")
      << "the message boxes of ICMSUFDest, DistribuicaoDFe and TesteString";
}

TEST_F(Conventions, SixExportsDiscardTheCurrentInvoiceEvenWhenTheyFail) {
  // Empty arguments make these calls fail, which shows that the invoice is dropped even without a
  // result.
  const std::function<OrselText()> discarding[] = {
      [&] { return EXPORT(AssinarXML)(""); },
      [&] { return EXPORT(ConsultarXMLNFe)(""); },
      [&] { return EXPORT(CartaCorrecao)("", "", "", "", "", ""); },
      [&] { return EXPORT(CancelarNFe)("", "", "", "", "", 0); },
      [&] { return EXPORT(EventoNFe)("", "", "", "", "", "", ""); },
      [&] { return EXPORT(InutilizarNumeracao)("", "", "", "", "", "", ""); },
  };
  for (const auto& discard : discarding) {
    // Each export gets an invoice of its own, so the loss can only be its doing.
    BuildInvoice(65);
    discard();
    EXPECT_EQ(TextOf(EXPORT(GetXML)()), kNoInvoice);
  }

  // The library is now initialised but has no invoice. Enviar therefore gets past the check for
  // initialisation and complains of an empty batch instead.
  const Answers answers = CallEverything([] {});
  EXPECT_EQ(answers.at("Produto"), "[" + kNoInvoice + "]");
  EXPECT_EQ(answers.at("NFRefNFe"), "[" + kNoInvoice + "]");
  EXPECT_EQ(answers.at("SalvarDANFE"), kNoInvoice);
  EXPECT_THAT(answers.at("Enviar"), HasSubstr("Nenhuma NF-e adicionada ao Lote"));
  EXPECT_THAT(answers.at("GetRetorno"), StartsWith("-1|Nenhuma NF ativa||||ERRO: "));

  Initialise();
  // The date of an invoice not yet processed is zero, which prints as 30/12/1899.
  EXPECT_EQ(TextOf(EXPORT(GetRetorno)()), "0|||30/12/1899||") << "a new invoice, and no log line";
}

TEST_F(Conventions, InitialisingInAVanishedFolderChangesNothing) {
  LocalAuthority& authority = StartAuthority();
  Initialise();
  const std::filesystem::path gone = folder / "gone";
  std::filesystem::create_directory(gone);
  // A process may stay in a folder that is then removed; after that its working folder can no
  // longer be resolved.
  std::filesystem::current_path(gone);
  std::filesystem::remove(gone);

  // The state and the environment differ from those of the first set-up, so a partial change would
  // show in the request below as another cUF or tpAmb.
  EXPECT_FALSE(EXPORT(Inicializar)("0BAD", "RJ", "", 1, "", "", 0));
  EXPECT_EQ(LastError(), "Pasta de trabalho não encontrada.");

  // Still the first set-up: its certificate, its state, homologation, its folders.
  std::filesystem::current_path(folder.Path());
  EXPECT_THAT(FieldsOf(EXPORT(StatusServico)(), 3), testing::ElementsAre("107", testing::_, testing::_));
  const auto requests = authority.Requests();
  ASSERT_EQ(requests.size(), 1U);
  EXPECT_THAT(requests[0].body, HasSubstr("<tpAmb>2</tpAmb><cUF>35</cUF>"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "NFe/Docs"));
}

TEST_F(Conventions, NullPointersAreEmptyTexts) {
  // Both are empty for the whole test, because the printing exports run here with an invoice at
  // hand and should find no display.
  const ScopedVariable noDisplay("DISPLAY", "");
  const ScopedVariable noWayland("WAYLAND_DISPLAY", "");
  const Answers answers =
      CallEverything([&] { ASSERT_TRUE(EXPORT(Inicializar)(nullptr, nullptr, nullptr, 2, nullptr, nullptr, 0)); });
  EXPECT_EQ(answers.at("InfoAdc"), "(true)");
  // The quotes enclose nothing: the null pointer was read as an empty text and failed like one.
  EXPECT_EQ(answers.at("Emitente"), "['' is not a valid integer value]");
  EXPECT_EQ(answers.at("CancelarNFe"), "ER|'' is not a valid date and time");
  EXPECT_THAT(answers.at("GetXML"), StartsWith("<?xml"));
}

TEST_F(Conventions, ArgumentsAreAnsiAndResultsUtf16) {
  Initialise();
  // In code page 1252 these bytes are Á, Í, ç and €. The 0x80 matters, since it is the euro sign
  // there but a control character in Latin-1.
  EXPECT_FALSE(EXPORT(Duplicata)("1", "\xC1\xCD\xE7\x80", 0));
  EXPECT_EQ(LastError(), "'ÁÍç€' is not a valid date and time");
  // This export returns const char*, so its answer is ANSI as well: the á is the single byte E1,
  // and the argument comes back unchanged as E7.
  EXPECT_STREQ(EXPORT(ImprimirNFCeESCPOS)("\xE7", "", "", ""), "ER|Valor inv\xE1lido para modelo: \"\xE7\".");
}

}  // namespace
}  // namespace orsel::test
