/*
 * Checks the bytes a receipt printer sends for given markup, text and settings. One fixture
 * captures the output through a callback while the port is /dev/null, so each expectation is a
 * byte string read with Sent(), which also empties the record. The port control tests use a plain
 * printer that talks to a scripted TCP or serial peer, and the hook tests replace the port with a
 * registered library. Initialisation state, the line buffer and the settings live in the printer
 * and carry over between calls, so the order of steps inside a test matters.
 */
#include "danfe/pos/pos_printer.h"

#include "foundation/files.h"
#include "tests/danfe/pos/recording_printer.h"
#include "tests/support/printer_peer.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using enum TVuroPosPaginaCodigo;
using enum TVuroPosPrinterModelo;
using enum TVuroPosTipoFonte;
using enum TVuroPosTipoStatus;
using test::FromHex;
using test::PrinterPeer;
using test::RecordingPrinter;
using testing::ElementsAre;
using testing::HasSubstr;
using Channel = PrinterPeer::Channel;

// Matches std::runtime_error or a type derived from it, and compares the whole message, not a part
// of it.
auto Raises(const char* message) { return testing::ThrowsMessage<std::runtime_error>(message); }

// ESC 2 restores the default line spacing and ESC t 2 selects code page 850, the page the tests
// rely on where they set none.
const Bytes kInit = "\x1B\x32\x1B\x74\x02";
const Bytes kReset = "\x1B@";

// The clock is declared before the printer, so the time is already fixed when the printer
// activates and the clock outlives it.
class PosPrinter : public testing::Test {
 protected:
  test::FakeClock clock{DateTime::FromParts(2024, 3, 5, 14, 7, 9, 42)};
  test::TempFolder folder;
  RecordingPrinter printer;
};

// CRLF and a lone CR inside a buffered line both become LF. Each copy repeats the buffer and the
// text, while the initialisation goes out once, ahead of the first.
TEST_F(PosPrinter, PrintsTheBufferThenTheTextAndInitialisesOnce) {
  printer.Buffer.Add("a");
  printer.Buffer.Add("b\r\nc\rd");
  printer.Imprimir("x", {.PulaLinha = true, .Copias = 2});
  EXPECT_EQ(printer.Sent(), kInit + "a\nb\nc\nd\nx\n" + "a\nb\nc\nd\nx\n");

  // Zero copies send nothing but still empty the buffer, so "dropped" never appears. ImprimirCmd
  // first flushes the buffered é, which is 82 in code page 850, then passes its own argument
  // through with tag, CR and byte E9 untouched.
  printer.Buffer.Add("dropped");
  printer.Imprimir("x", {.Copias = 0});
  printer.Buffer.Add("é");
  printer.ImprimirCmd("<n>\r\xE9");
  printer.Imprimir("<n>\xE9", {.DecodificarTags = false, .CodificarPagina = false});
  EXPECT_EQ(printer.Sent(), "\x82\n<n>\r\xE9<n>\xE9");
}

// A reset leaves the printer uninitialised, so the next print must send kInit again. The first
// kReset comes from Reset(), the second from </zera>, which brings its own kInit; that one
// suffices, and the print adds no second copy. </reset> sends kReset alone, which is why the "a"
// after it is preceded by kInit.
TEST_F(PosPrinter, AResetCallsForANewInitialisation) {
  printer.Reset();
  EXPECT_FALSE(printer.Inicializada());
  printer.Imprimir("</zera></fb><n>");
  EXPECT_EQ(printer.Sent(), kReset + kReset + kInit + FromHex("1B4D01 1B2108"));
  printer.Zerar();
  // Font B survives Zerar in the tracked state, but the bold set by <n> is not part of it.
  EXPECT_EQ(printer.FonteStatus(), (TVuroPosFonte{ftNormal, ftFonteB}));
  printer.Imprimir("</reset>");
  printer.Imprimir("a");
  EXPECT_EQ(printer.Sent(), kReset + kInit + kReset + kInit + "a");
}

// With pcNone accents are stripped and the tab and NUL become spaces; the other pages keep both
// control characters. A letter the page lacks turns into a question mark, as ã does in 437, and so
// does the full-width sign in each page, UTF-8 included.
TEST_F(PosPrinter, ConvertsTheTextButNeverTheCommands) {
  const std::pair<TVuroPosPaginaCodigo, Bytes> cases[] = {
      {pcNone, "acao ? "},         {pc437, "a\x87?o\t?\0"s},     {pc850, "a\x87\xC6o\t?\0"s},
      {pc860, "a\x87\x84o\t?\0"s}, {pc1252, "a\xE7\xE3o\t?\0"s}, {pcUTF8, "ação\t?\0"s},
  };
  for (const auto& [page, text] : cases) {
    printer.PaginaDeCodigo = page;
    // Sets the drawer pulse to 0D, a byte that text conversion could alter. The command must
    // arrive as 1B 70 00 0D C8 under each page, so its NUL, CR and C8 prove that conversion skips
    // commands.
    printer.ConfigGaveta.TempoON = '\r';
    EXPECT_EQ(printer.Translate("ação\t＜\0</abre_gaveta>"s), text + FromHex("1B70 00 0D C8"));
  }
}

// The empty Translate gets the initialisation out of the way. With a limit of 2, adding the third
// line sends all three and leaves "4" waiting. ImprimirLinhas then goes past the limit without an
// early flush, because a flush halfway would spoil the second copy, which has to repeat all four
// lines.
TEST_F(PosPrinter, AFullBufferPrintsItselfButNeverSplitsAReceipt) {
  printer.Translate("");
  printer.LinhasBuffer = 2;
  for (const char* line : {"1", "2", "3", "4"}) printer.Buffer.Add(line);
  EXPECT_EQ(printer.Sent(), "1\n2\n3\n");
  printer.ImprimirLinhas(std::vector<std::string>{"a", "b", "c"}, {.Copias = 2});
  EXPECT_EQ(printer.Sent(), "4\na\nb\nc\n4\na\nb\nc\n");
}

// The failing image comes after </zera> and <c> have been decoded, yet nothing is sent. The column
// count is back at 48, not the condensed width, and kInit before "second" shows that the printer
// was not marked as initialised.
TEST_F(PosPrinter, AFailedPrintLeavesNothingForTheNext) {
  printer.Buffer.Add("</zera><c>first customer");
  EXPECT_THAT([&] { printer.Imprimir("<bmp>falta.bmp</bmp>"); }, Raises("Arquivo: falta.bmp não encontrado"));
  EXPECT_EQ(printer.Colunas(), 48);
  printer.Imprimir("second");
  EXPECT_EQ(printer.Sent(), kInit + "second");

  printer.Desativar();
  printer.Buffer.Add("third");
  // Printing while inactive fails too, and the buffer is emptied all the same, so "third" cannot
  // end up on a later receipt.
  EXPECT_THAT([&] { printer.Imprimir(); }, Raises("Não está Ativo"));
  EXPECT_EQ(printer.Buffer.Count(), 0);
}

// The cut tags feed LinhasEntreCupons lines first, each a space and a LF, and then send GS V with
// 0 for a full or 1 for a partial cut. With CortaPapel off they still feed but do not cut.
TEST_F(PosPrinter, FeedsCutsAndOpensTheDrawer) {
  printer.LinhasEntreCupons = 2;
  EXPECT_EQ(printer.Translate("</corte>"), " \n \n\x1DV\0"s);
  printer.TipoCorte = TVuroPosTipoCorte::ctParcial;
  EXPECT_EQ(printer.Translate("</corte></cr>"), " \n \n\x1DV\x01\r");
  printer.CortaPapel = false;
  EXPECT_EQ(printer.Translate("</corte_total></pular_linhas>"), " \n \n \n \n");

  // The default feed gives two lines and the explicit one a third. The CortarPapel method adds no
  // feed and cuts even though CortaPapel is off. Drawer 2 is sent as 01 because the command counts
  // from zero.
  printer.PularLinhas();
  printer.PularLinhas(1);
  printer.CortarPapel(true);
  printer.AbrirGaveta(2);
  EXPECT_EQ(printer.Sent(), FromHex("200A 200A 200A 1D5601 1B700132C8"));
  // The pause is taken on the fake clock, so the test does not wait for it.
  EXPECT_EQ(clock.Slept(), 1s);
}

// Six normal columns become three in expanded and eight in condensed, and rules and blocks are
// sized accordingly. Centring one letter in six leaves five spaces, of which the odd one goes to
// the right, and content that is too long is cut. The font around the block sets its width: <ce>
// outside <e> fills six columns, inside it three.
TEST_F(PosPrinter, RulesAndAlignedBlocksFollowTheCurrentFont) {
  RecordingPrinter plain(ppTexto);
  plain.ColunasFonteNormal = 6;
  const std::pair<const char*, const char*> cases[] = {
      {"</linha_simples>|<e></linha_dupla>|<c></linha_simples></fn>", "------|===|--------"},
      {"<ae>a</ae>|<ad>a</ad>|<ce>a</ce>|<ce>1234567</ce>", "a     |     a|  a   |123456"},
      {"<ce><e>X</e></ce>|<e><ce>X</ce></e>", "  X   | X "},
      {"<ad>Ãç</ad>", "    \xC7\x87"},  // two letters of code page 850 that would be one of UTF-8
  };
  for (const auto& [markup, printed] : cases) EXPECT_EQ(plain.Translate(markup), printed);
  plain.PaginaDeCodigo = pcUTF8;
  EXPECT_EQ(plain.Translate("<ad>Ãç</ad>"), "    Ãç");

  // The bytes of font commands count towards the width. Bold on, X and bold off make 3 + 1 + 3 = 7
  // of the 9 columns, which leaves one space on each side.
  printer.ColunasFonteNormal = 9;
  EXPECT_EQ(printer.Translate("<ce><n>X</n></ce>"), FromHex("20 1B2108 58 1B2100 20"));
}

// A plain text model prints the reduced content without barcode commands, so it can be compared
// directly. Characters outside the symbology are dropped; EAN and UPC are then zero-filled or cut
// to the length without check digit, so 13 digits of EAN-13 become 12. Interleaved needs an even
// count, hence 123 becomes 0123.
TEST_F(PosPrinter, BarcodeContentIsReducedToWhatTheSymbologyTakes) {
  RecordingPrinter plain(ppTexto);
  const std::tuple<const char*, std::string, std::string> cases[] = {
      {"<ean13>", "7-89", "000000000789"}, {"<ean13>", "7891234567895", "789123456789"},
      {"<ean8>", "12345670", "1234567"},   {"<upca>", "1", "00000000001"},
      {"<inter>", "1.23", "0123"},         {"<msi>", "a1", "1"},
      {"<code39>", "ab-1Z", "-1Z"},        {"<code93>", "aé!", "a!"},
      {"<codabar>", "Ae:d", "A:d"},        {"<code128b>", std::string(300, 'x'), std::string(255, 'x')},
  };
  for (const auto& [tag, content, code] : cases) EXPECT_EQ(plain.Translate(EncloseInTag(tag, content)), code) << tag;
}

// A width of 20 is limited to 16 and a QR type that is not a number leaves 2 in force. The key
// code 321 keeps its low byte, 321 - 256 = 65, which is the 41 sent later.
TEST_F(PosPrinter, OptionTagsPrintNothingAndLast) {
  EXPECT_EQ(printer.Translate("<qrcode_largura>20</qrcode_largura><qrcode_tipo>x</qrcode_tipo><logo_kc1>321</logo_kc1>"
                              "<mp_direcao>2</mp_direcao><mp_direcao>4</mp_direcao>"
                              "<logo_imprimir>FALSE</logo_imprimir><logo_imprimir>x</logo_imprimir></logo>"),
            "");
  EXPECT_EQ(printer.ConfigQRCode.LarguraModulo(), 16);
  EXPECT_EQ(printer.ConfigQRCode.Tipo(), 2);
  EXPECT_EQ(printer.ConfigModoPagina.Direcao, TVuroPosDirecao::dirEsquerdaParaDireita);
  // An argument of -1 takes the configured value. The direct call prints although the option has
  // switched </logo> off, and once that is on again the tag sends the same four values.
  printer.ImprimirLogo(-1, 'B', -1, 3);
  EXPECT_EQ(printer.Sent(), FromHex("1D284C06003045 4142 0103"));
  EXPECT_EQ(printer.Translate("<logo_imprimir>1</logo_imprimir></logo>"), FromHex("1D284C06003045 4142 0103"));
}

// The length field 0E is 14: ten bytes of parameters plus four bytes of dots. The ten pixel
// columns are padded to 16, two bytes a row. All three kinds of content and all three methods must
// give these same bytes, and blank content gives none.
TEST_F(PosPrinter, AnImageMayBeArtBase64OrAFile) {
  const Bytes bmp = test::MonochromeBmp();
  const std::string path = folder.Write("promoção.bmp", bmp);
  const Bytes expected = FromHex("1D384C 0E000000 307030010131 1000 0200 80407F80 1D284C02003032");
  for (const std::string& content : {"\n1000000001000000\r\n0111111110\n"s, EncodeBase64(bmp), path}) {
    EXPECT_EQ(printer.Translate(EncloseInTag("<bmp>", content)), expected) << content;
  }
  printer.ImprimirImagemStream(bmp);
  printer.ImprimirImagemArquivo(path);
  printer.ImprimirImagemRasterStr(FromHex("80407F80"), 16, 2);
  EXPECT_EQ(printer.Sent(), expected + expected + expected);
  EXPECT_EQ(printer.Translate("<bmp> </bmp>"), "");
}

// The arguments are left, top, height and width, but the command carries the width first: 270 is
// 0E01 and 400 is 9001, low byte first.
TEST_F(PosPrinter, MeasuresForPageMode) {
  printer.EspacoEntreLinhas = 30;
  EXPECT_EQ(printer.Translate(printer.ConfigurarRegiaoModoPagina(1, 2, 400, 270)),
            FromHex("1B5400 1B331E 1B57 0100 0200 0E01 9001"));
  // Three lines take 96 dots, or 32 each, although the spacing is 30. Both 48 / 32 = 1.5 and 80 /
  // 32 = 2.5 give 2, as halves round to the even number.
  EXPECT_EQ(printer.CalcularAlturaTexto(3), 96);
  EXPECT_THAT((std::vector{printer.CalcularLinhasAltura(48), printer.CalcularLinhasAltura(80)}), ElementsAre(2, 2));
  const auto height = [](size_t length) {
    return TVuroPosPrinter::CalcularAlturaQRCodeAlfaNumM(std::string(length, 'A'));
  };
  // One character more than 19 moves to the next symbol size, which adds four modules or 32 dots.
  // A length of 599 is the last accepted.
  EXPECT_THAT((std::vector{height(19), height(20), height(177), height(599)}), ElementsAre(248, 280, 440, 696));
  EXPECT_THAT([&] { height(600); }, Raises("QRCode muito grande"));
  EXPECT_TRUE(printer.SupportsTag("<mp>"));
  EXPECT_FALSE(RecordingPrinter(ppEscVox).SupportsTag("<mp>"));
}

// The positions depend on the order of registration, so adding or moving a tag changes the count
// or these indexes. In the printed list the tag names must come out as text instead of being
// executed; the single real cut ends the page.
TEST_F(PosPrinter, ListsAndPrintsItsTags) {
  const std::vector<std::string> tags = printer.RetornarTags();
  ASSERT_EQ(tags.size(), 77U);
  EXPECT_EQ(tags[13], "</fa> - Liga Fonte Tipo A (normal)");
  EXPECT_EQ(tags[35], "<ce> - Bloco - Texto Centralizado");
  EXPECT_EQ(tags[76], "<ignorar_tags> - Bloco - Ignora todas as Tags contidas no Bloco");
  printer.ImprimirTags();
  EXPECT_THAT(printer.Sent(), testing::AllOf(testing::StartsWith(kReset + kInit + "\x1B!\x01\n<e> - Liga Expandido\n"),
                                             HasSubstr("\n</abre_gaveta> - Aciona"), testing::EndsWith("\x1DV\0\n"s)));
}

// Setting the model already in use logs nothing, while a different one deactivates the active
// printer first, hence the DESATIVAR block. The handler claims the line starting with "Imprimir,"
// and so keeps it out of the file. The rest shows the order of a print: markup, translation,
// initialisation, then one send holding both.
TEST_F(PosPrinter, LogsToTheFileUnlessTheEventTakesTheLine) {
  printer.ArqLOG = folder / "pos.log";
  printer.OnGravarLog = [](const std::string& line, bool& handled) { handled = line.starts_with("Imprimir,"); };
  printer.SetModelo(ppEscPosEpson);
  printer.SetModelo(ppEscEpsonP2);
  printer.Ativar();
  printer.Imprimir("<n>");
  const std::string rule = std::string(80, '-') + "\r\n";
  const std::string at = "-- 05/03 14:07:09:042 - ";
  EXPECT_EQ(ReadTextFile(printer.ArqLOG),
            "\r\n" + rule + "DESATIVAR - 05/03/24 14:07:09:042\r\n" + rule + "\r\n" +  //
                at + "SetModelo(ppEscEpsonP2)\r\n" +                                   //
                "\r\n" + rule + "ATIVAR - 05/03/24 14:07:09:042\r\n  - Modelo.: EscEpsonP2\r\n  - TimeOut: 3\r\n" +
                "  - Arquivo: /dev/null\r\n" + rule + "\r\n" +           //
                at + "<n>\r\n" +                                         //
                at + "TraduzirTag(<n>) -> [ESC]G\r\n" +                  //
                at + "EnviarStringDevice - Inicializando: [ESC]2\r\n" +  //
                at + "OnEnviarStringDevice( [ESC]2[ESC]G)\r\n");
}

// The port is neither serial nor TCP. The status query reports that as a value, whereas the
// identification raises; neither deactivates the printer.
TEST_F(PosPrinter, AFileHasNoStatusOrIdentification) {
  EXPECT_EQ(printer.LerStatusImpressora(), TVuroPosPrinterStatus{stNaoSerial});
  EXPECT_THAT([&] { printer.LerInfoImpressora(); },
              Raises("Leitura de Informações só disponivel em Portas Seriais ou TCP"));
  EXPECT_TRUE(printer.Ativo());
}

// With ControlePorta on, the printer opens the port for each job and closes it afterwards, so no
// test here calls Ativar for an ordinary print.
class PortControl : public testing::Test {
 protected:
  PortControl() {
    printer.SetModelo(ppEscPosEpson);
    printer.ControlePorta = true;
  }

  test::FakeClock clock{DateTime::FromParts(2024, 3, 5)};
  TVuroPosPrinter printer;
};

// A new TCP connection may reach a printer that knows nothing of the last one, so kInit is
// repeated. On the serial line it is sent once: five bytes plus "ab" and LF make the eight
// awaited.
TEST_F(PortControl, EachTcpConnectionIsInitialisedButASerialLineOnlyOnce) {
  PrinterPeer network(Channel::tcp);
  PrinterPeer cable(Channel::serial);
  for (const PrinterPeer* peer : {&network, &cable}) {
    peer->Attach(printer.Device);
    printer.Imprimir("a");
    printer.ImprimirLinha("b");
    EXPECT_FALSE(printer.Device.Ativo());
  }
  EXPECT_THAT(network.Connections(2), ElementsAre(kInit + "a", kInit + "b\n"));
  EXPECT_EQ(cable.Received(kInit.size() + 3), kInit + "ab\n");
}

// The second connection carries the three status queries and nothing of "b". In the reply 32 the
// bit 20 means paper end; in 1E the bit 08 means offline and 04 is the drawer signal, read as open
// once SinalInvertido is set.
TEST_F(PortControl, TheStatusIsCheckedAlsoAfterThePortWasClosed) {
  PrinterPeer peer(Channel::tcp, {{"\x10\x04\x01", "\x1E"}, {"\x10\x04\x02", "\x32"}, {"\x10\x04\x04", "\x12"}});
  peer.Attach(printer.Device);
  printer.Imprimir("a");
  printer.VerificarImpressora = true;
  EXPECT_THAT([&] { printer.Imprimir("b"); }, Raises("Impressora Sem Papel"));
  EXPECT_THAT(peer.Connections(2), ElementsAre(kInit + "a", FromHex("100401 100402 100404")));

  printer.ConfigGaveta.SinalInvertido = true;
  EXPECT_EQ(printer.LerStatusImpressora(0), (TVuroPosPrinterStatus{stSemPapel, stOffLine, stGavetaAberta}));
  EXPECT_EQ(printer.Device.TimeOut(), 3);
}

// Nothing listens on the free port, so opening it fails. The buffered line must go with the failed
// job, or the next customer would get it.
TEST_F(PortControl, AnUnreachablePrinterDoesNotSpoilTheNextReceipt) {
  printer.SetPorta("TCP:127.0.0.1:" + std::to_string(test::FreePort()));
  printer.Buffer.Add("first customer");
  EXPECT_THROW(printer.Imprimir(), EStreamError);
  PrinterPeer peer(Channel::tcp);
  peer.Attach(printer.Device);
  printer.Imprimir("second");
  EXPECT_THAT(peer.Connections(1), ElementsAre(kInit + "second"));
}

// A vendor's library that reports every call and answers each read with one byte.
struct VendorHook : TVuroPosPrinterHook {
  // The printer takes its model from this field when it uses the hook.
  VendorHook() { FPosPrinterModel = static_cast<int>(ppEscBematech); }
  static std::string Brand() { return "MARCA"; }

  void LoadHookLibrary() override { calls.emplace_back("load"); }
  bool UnloadHookLibrary() override { return !calls.emplace_back("unload").empty(); }
  void WriteData(BytesView data) override {
    CheckConnected();
    calls.push_back(FPort + " " + test::ToHex(data));
  }
  // Hands the answer over once and leaves it empty, so a repeated read gets nothing.
  Bytes ReadData(int, int) override { return std::exchange(answer, {}); }

  // Static because hooks are registered by type and the printer creates the object itself. The
  // record therefore outlasts a test and has to be cleared before use.
  static inline std::vector<std::string> calls;
  static inline Bytes answer;
};

// Stands for a library that cannot be used on this machine, which the search must pass over.
struct AbsentHook : TVuroPosPrinterHook {
  static bool CanInitilize() { return false; }
};

class Hooks : public PortControl {
 protected:
  // The registry is shared by the whole process, so hooks left in it would reach later tests. This
  // body runs before the printer member is destroyed.
  ~Hooks() override { PosPrinterHooks().clear(); }
};

// Opening fails both when asked for and when a command opens the port by itself. The brand after
// "dll:" is trimmed and upper-cased before the lookup. A bare hook must be initialised before Open
// and connected before WriteData.
TEST_F(Hooks, AHookPortNeedsARegisteredLibrary) {
  printer.SetPorta("USB");
  EXPECT_THAT([&] { printer.Ativar(); }, Raises("Nenhuma biblioteca de modo USB encontrada"));
  EXPECT_THAT([&] { printer.AbrirGaveta(); }, Raises("Nenhuma biblioteca de modo USB encontrada"));
  printer.SetPorta("dll: outra ");
  EXPECT_THAT([&] { printer.Ativar(); }, Raises("Marca OUTRA, não tem suporte em modo USB"));

  TVuroPosPrinterHook hook;
  EXPECT_THAT([&] { hook.Open("USB"); }, Raises("TVuroPosPrinterHook não foi inicializada"));
  hook.Init();
  EXPECT_THAT([&] { hook.WriteData("x"); }, Raises("Não conectado a impressora NONE"));
}

// AbsentHook is registered first but skipped. VendorHook replaces the Epson model by its own, and
// it stays loaded through Desativar, so "load" appears once.
TEST_F(Hooks, TheFirstUsableHookChoosesTheModelAndLivesUntilThePortChanges) {
  RegisterPosPrinterHook<AbsentHook>();
  RegisterPosPrinterHook<VendorHook>();
  VendorHook::calls.clear();
  printer.SetPorta("dll");
  printer.Imprimir("a");
  printer.Desativar();
  EXPECT_EQ(printer.PosPrinter().ModeloStr, "EscBematech");

  VendorHook::answer = "\x08";  // too short for this model
  // Two attempts send the query twice: the first gets one byte, the second none, and the result is
  // a read error instead of a guessed status.
  EXPECT_EQ(printer.LerStatusImpressora(2), TVuroPosPrinterStatus{stErroLeitura});

  printer.SetPorta("/dev/null");
  printer.Ativar();
  EXPECT_EQ(printer.Hook(), nullptr);
  EXPECT_THAT(VendorHook::calls,
              ElementsAre("load", "USB 1D F9 20 00 1B 32 1B 74 02 61", "USB 1D F8 31", "USB 1D F8 31", "unload"));
}

}  // namespace
}  // namespace orsel
