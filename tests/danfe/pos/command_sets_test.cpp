/*
 * Pins down, as hexadecimal bytes, what the printer class sends for its markup and commands under
 * different models, and how it reads their answers. The first tests translate markup on a
 * recording printer through ExpectTranslations(). For status, identification and activation,
 * Conversation connects a printer over loopback to a peer that replies from a script.
 */
#include "tests/danfe/pos/recording_printer.h"
#include "tests/support/printer_peer.h"

namespace orsel {
namespace {

using enum TVuroPosPrinterModelo;
using enum TVuroPosTipoStatus;
using test::FromHex;
using test::PrinterPeer;
using test::RecordingPrinter;
using test::ToHex;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Translation {
  std::string markup;
  std::string bytes;
};

// A fresh printer per row keeps fonts, barcode settings and logo keys of one row out of the next.
// Both sides are compared as hexadecimal, which evens out the spacing and keeps failures readable.
void ExpectTranslations(TVuroPosPrinterModelo model, std::initializer_list<Translation> cases) {
  for (const Translation& expected : cases) {
    RecordingPrinter printer(model);
    printer.LinhasEntreCupons = 0;
    EXPECT_EQ(ToHex(printer.Translate(expected.markup)), ToHex(FromHex(expected.bytes))) << expected.markup;
  }
}

// Styles are opened and closed in pairs, so a pair missing from a model's bytes means that the
// model sends nothing for it.
constexpr char kFonts[] = "<n></n><e></e><a></a><s></s><i></i><c></c><in></in></fb></fa></fn>";
constexpr char kMechanics[] =
    "</ae></ce></ad></corte_total></corte_parcial></beep></abre_gaveta><abre_gaveta>2</abre_gaveta>";
// 49 is the character 1; a second code of 0 selects the one-key logo commands on models that have
// two kinds.
const std::string kOneKey = "<logo_kc1>49</logo_kc1><logo_kc2>0</logo_kc2>";
// Width 2, height 50 and no readable text, used when the markup sets none of them.
const std::string kBars = "1D7702 1D6832 1D4800 ";

// Fonts, QR code and logo leave no bytes in plain text. The EAN-8 value goes out as digits, 1
// filled up to 0000001.
TEST(CommandSets, Text) {
  ExpectTranslations(ppTexto,
                     {{"</zera><n>a\n<ean8>1</ean8><qrcode>x</qrcode></logo></lf>", "61 0D0A 30303030303031 200D0A"}});
}

// ESC ! (1B21) sets several styles in one byte, so condensed 01 and bold 08 combine to 09.
// Inversion and italics have commands of their own and are repeated after it while they are open.
// Barcode width 9 and height 300 are limited to 4 and 255. Code 128 C packs digit pairs: 12345 is
// filled to 01 23 45 and sent as 01 17 2D.
TEST(CommandSets, Epson) {
  // Two-byte numbers go low byte first, so 270 is 0E01. The QR length 0600 is the three characters
  // plus 31 50 30. The bitmap's length 0B is ten fixed bytes plus A0, its three dots filled to
  // eight. The older column command rounds the width up to 8 columns of 3 bytes.
  ExpectTranslations(
      ppEscPosEpson,
      {
          {"</zera>", "1B40 1B32 1B7402"},
          {kFonts,
           "1B2108 1B2100 1B2120 1B2100 1B2110 1B2100 1B2180 1B2100 1B34 1B35 1B2101 1B2100 1D4201 1D4200 1B4D01 "
           "1B4D00 1B2100"},
          {"<c><n></fn><in><i></e>", "1B2101 1B2109 1B2100 1D4201 1B34 1B2100 1D4201 1B34"},
          {kMechanics, "1B6100 1B6101 1B6102 1D5600 1D5601 1B284105006164013232 1B700032C8 1B700132C8"},
          {"<qrcode_error>3</qrcode_error><qrcode>abc</qrcode>",
           "1D286B0400314132 00 1D286B0300314304 1D286B0300314533 1D286B0600315030 616263 1D286B0300315130"},
          {"<barra_largura>9</barra_largura><barra_altura>300</barra_altura><barra_mostrar>1</barra_mostrar><upce>1</"
           "upce>",
           "1D7704 1D68FF 1D4802 1D6B42 01 31"},
          {"<code128c>12345</code128c>", kBars + "1D6B49 05 7B43 01172D"},
          {"<code128>a</code128>", kBars + "1D6B49 03 7B42 61"},
          {"<code128>{Aa</code128>", kBars + "1D6B49 03 7B41 61"},
          {"<std>12</std>", "3132"},
          {"<mp><mp_direcao>1</mp_direcao><mp_espaco>9</mp_espaco><mp_esquerda>270</mp_esquerda><mp_topo>1</mp_topo>"
           "<mp_largura>2</mp_largura><mp_altura>3</mp_altura></mp_configurar></mp>",
           "1B4C 1B5403 1B3309 1B57 0E01 0100 0200 0300 1B0C 1B53"},
          {"<logo_fatorx>2</logo_fatorx></logo>", "1D284C06003045 2020 02 01"},
          {kOneKey + "<logo_fatorx>2</logo_fatorx><logo_fatory>2</logo_fatory></logo>", "1C70 01 03"},
          {"<bmp>101</bmp>", "1D384C 0B000000 307030010131 0300 0100 A0 1D284C02003032"},
          // The printer must be told the columns that follow, of three bytes each however low the image is.
          {kOneKey + "<bmp>101</bmp>", "1B3318 1B2A21 0800 800000 000000 800000" + std::string(30, '0') + "0A 1B32"},
      });
}

// Condensed is the normal font of this model: the reset and the return to the normal font both
// select it with 0F. Alignment, cut and drawer tags leave no bytes.
TEST(CommandSets, EpsonP2) {
  ExpectTranslations(ppEscEpsonP2, {
                                       {"</zera>", "1B400F 1B32"},
                                       {kFonts, "1B47 1B48 1B5731 1B5730 1B2D01 1B2D00 1B34 1B35 0F 12 0F 12 0F"},
                                       {kMechanics, ""},
                                   });
}

TEST(CommandSets, Bematech) {
  // Two logo keys form a decimal number: 1 and 2 give 12, sent as 0C. Code 128 goes out without a
  // subset prefix, so a leading {B is removed and subset C keeps its digits as characters.
  ExpectTranslations(
      ppEscBematech,
      {
          {"</zera>", "1B40 1DF92000 1B32 1B7402"},
          {kFonts, "1B45 1B46 1B5701 1B5700 1B6401 1B6400 1B2D01 1B2D00 1B34 1B35 1B0F 1B48 1B0F 1B48 1B21001B481B35"},
          {kMechanics, "1B6100 1B6101 1B6102 1B77 1B6D 1B2841040001020100 1B76C8 1B80C8"},
          {"<qrcode_error>1</qrcode_error><qrcode>abc</qrcode>", "1D6B51 01 08 0001 0300 616263"},
          {"<code128c>1234</code128c>", kBars + "1D6B49 04 31323334"},
          {"<code128a>{Ba</code128a>", kBars + "1D6B49 01 61"},
          {"</logo><logo_kc1>49</logo_kc1><logo_kc2>50</logo_kc2></logo>", "1C700100 1C700C00"},
          {kOneKey + "<logo_fatory>2</logo_fatory></logo>", "1C700102"},
      });
}

TEST(CommandSets, Elgin) {
  ExpectTranslations(ppEscVox, {
                                   {"</zera></abre_gaveta><abre_gaveta>2</abre_gaveta>",
                                    "1B40 1DF92000 1B32 1B7402 1B766EC8 1B766EC8"},
                                   {"<qrcode>abc</qrcode>", "1D6F00040002 1D6B0B 4C 412C 616263 00"},
                               });
}

TEST(CommandSets, Daruma) {
  // Long enough to need both length bytes: 300 + 2 = 302 is sent as 2E 01.
  const std::string longText(300, 'U');
  // The set-up string has 40 characters, of which position 31 alone is not X. Barcode width and
  // height are limited to 5 and 200, and QR width 2 is raised to 3. UPC-E has no command here, so
  // its digits go out as text.
  ExpectTranslations(
      ppEscDaruma,
      {
          {"</zera>", "1B40 1BC6" + ToHex(Bytes(30, 'X') + '1' + Bytes(9, 'X')) + "1B32"},
          {kFonts, "1B45 1B46 1B5701 1B5700 1B7701 1B7700 1B2D01 1B2D00 1B3401 1B3400 1B0F 12 1B0F 14 1B210012"},
          {kMechanics, "1B6A00 1B6A01 1B6A02 1B6D 1B6D 07 1B70 1B70"},
          {"<barra_mostrar>true</barra_mostrar><msi>1</msi><upce>2</upce></logo>",
           "1B62 0A 02 32 01 31 00 32 16081609"},
          {"<barra_largura>9</barra_largura><barra_altura>300</barra_altura><code128c>12</code128c>",
           "1B62 05 05 C8 00 3132 00"},
          {"<qrcode_largura>2</qrcode_largura><qrcode>a</qrcode><qrcode>" + longText + "</qrcode><qrcode>a</qrcode>",
           "1B81 0300 03 00 61  1B81 2E01 04 4D" + ToHex(longText) + "1B81 0300 04 00 61"},
      });
}

TEST(CommandSets, Diebold) {
  ExpectTranslations(
      ppEscDiebold,
      {
          {"</ce><qrcode>a</qrcode>",
           "1B6101 1B286B0300314231 1B286B0300314304 1B286B0300314530 1B286B040031503061 1B286B0300315130"},
          {"<code128c>12</code128c>", kBars + "1D6B49 02 3132"},
          {"</logo>" + kOneKey + "</logo><logo_kc2>53</logo_kc2></logo>", "1D303900 1D303901 1D303909"},
      });
}

TEST(CommandSets, Custom) {
  // Italic is a bit of ESC ! here: bold 08 and italic 40 make 48, and condensed adds 01. Inversion
  // is repeated after that.
  ExpectTranslations(ppCustomPos,
                     {
                         {"<n><i><in><c>", "1B2108 1B2148 1D4201 1B2149 1D4201"},
                         {"</corte_total></corte_parcial></beep><mp></mp_configurar></mp>", "1B69 1B6D"},
                         {"<qrcode_largura>1</qrcode_largura><qrcode>a</qrcode>",
                          "1D286B0300314100 1D286B0300314202 1D286B0300314500 1D286B040031503161 1D286B0300315131"},
                         {kOneKey + "</logo>", "1C700100"},
                         {"<bmp>1</bmp>", "1B3318 1B2A21 0800 80" + std::string(46, '0') + "0A 1B32"},
                     });
}

TEST(CommandSets, CodePagesAndSpacingDifferByFamily) {
  using enum TVuroPosPaginaCodigo;
  // The bytes for a line spacing of 30 and for seven code pages run together; a page without a
  // command adds nothing, so five, four, none and none remain.
  const std::pair<TVuroPosPrinterModelo, const char*> cases[] = {
      {ppEscPosEpson, "1B331E 1B7400 1B7402 1B7412 1B7403 1B7410"},
      {ppEscBematech, "1B331E 1B7403 1B7402 1B7404 1B7408"},
      {ppEscEpsonP2, "1B301E"},
      {ppTexto, ""},
  };
  for (const auto& [model, expected] : cases) {
    const RecordingPrinter printer(model);
    Bytes commands = printer.PosPrinter().ComandoEspacoEntreLinhas(30);
    for (const auto page : {pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252}) {
      commands += printer.PosPrinter().ComandoPaginaCodigo(page);
    }
    EXPECT_EQ(ToHex(commands), ToHex(FromHex(expected)));
  }
}

TEST(CommandSets, LogosAreStoredAndErasedInBothGenerations) {
  RecordingPrinter printer;
  printer.Translate("");
  // Two keys select the row-wise command: length 0F is eleven fixed bytes plus two rows of two, 80
  // 40 and 7F 80.
  printer.GravarLogoStream(test::MonochromeBmp(), 'A', 'B');
  printer.ApagarLogo();
  EXPECT_EQ(printer.Sent(), FromHex("1D384C 0F000000 304330 4142 01 1000 0200 31 80407F80  1D284C04003042 4142"));

  // A second key of 0 selects the column-wise command: the top left dot becomes 80 and the eight
  // dots of the second row eight times 40. Erasing stores an empty 8 by 8 image.
  printer.GravarLogoStream(test::MonochromeBmp(), '1', 0);
  printer.ApagarLogo();
  EXPECT_EQ(printer.Sent(),
            FromHex("1C7101 0200 0100 80 4040404040404040 80 000000000000  1C7101 0100 0100 0000000000000000"));
}

TEST(CommandSets, ACommandThatCannotBeBuiltSendsNothing) {
  // The lengths are the first that no longer fit. Code 128 counts in one byte: 254 plus the {B
  // prefix is 256. The QR length has two bytes: 65533 + 3 is 65536, or 65536 characters where the
  // data alone is counted.
  const struct {
    TVuroPosPrinterModelo model;
    void (*action)(TVuroPosPrinter&);
    const char* message;
  } cases[] = {
      {ppEscPosEpson, [](auto& p) { p.ImprimirLogo(31, 200); }, "KeyCode1 deve estar entre 32 a 126"},
      {ppEscPosEpson, [](auto& p) { p.ApagarLogo(32, 127); }, "KeyCode2 deve estar entre 32 a 126"},
      {ppEscPosEpson, [](auto& p) { p.ApagarLogo(2, 0); }, "(FS q), somente aceita a posição \"1\""},
      {ppEscPosEpson, [](auto& p) { p.Imprimir(EncloseInTag("<code128>", Bytes(254, 'x'))); }, "excede o limite"},
      {ppEscPosEpson, [](auto& p) { p.Imprimir(EncloseInTag("<qrcode>", Bytes(65533, 'x'))); }, "excede o limite"},
      {ppEscBematech, [](auto& p) { p.Imprimir(EncloseInTag("<qrcode>", Bytes(65536, 'x'))); }, "excede o limite"},
      {ppCustomPos, [](auto& p) { p.Imprimir("</logo>"); }, "KeyCode1 deve ser 1 e KeyCode2 deve ser 0"},
      {ppCustomPos, [](auto& p) { p.ApagarLogo(); }, "Comando ApagarLogo ainda não suportado na CustomPos"},
      {ppCustomPos, [](auto& p) { p.GravarLogoStream(test::MonochromeBmp()); }, "GravarLogoRasterStr ainda não"},
  };
  for (const auto& failure : cases) {
    RecordingPrinter printer(failure.model);
    EXPECT_THAT([&] { failure.action(printer); }, ThrowsMessage<EPosPrinterException>(HasSubstr(failure.message)));
    EXPECT_EQ(printer.Sent(), "");
  }
}

// A printer of the model on loopback. Requests are hexadecimal.
struct Conversation {
  Conversation(TVuroPosPrinterModelo model, const std::map<std::string, Bytes>& answers)
      : peer(PrinterPeer::Channel::tcp, Script(answers)) {
    printer.SetModelo(model);
    peer.Attach(printer.Device);
  }

  static std::map<Bytes, Bytes> Script(const std::map<std::string, Bytes>& answers) {
    std::map<Bytes, Bytes> script;
    for (const auto& [request, answer] : answers) script[FromHex(request)] = answer;
    return script;
  }

  // The order of these members matters: the printer is destroyed before the peer it talks to.
  test::FakeClock clock{DateTime::FromParts(2024, 3, 5)};
  PrinterPeer peer;
  TVuroPosPrinter printer;
};

// Activation asks for firmware, model and configuration, so these replies are needed in each
// conversation. insert() does not overwrite, so entries in more win. The final 3 of the
// configuration is read as CodPage=3.
std::map<std::string, Bytes> DarumaAnswers(const std::string& model, std::map<std::string, Bytes> more = {}) {
  more.insert({{"1BC7", ":01.20\r"}, {"1BC3", ":" + model + "\r"}, {"1BE5", ":00000001001" + Bytes(27, '0') + "3\r"}});
  return more;
}

TEST(CommandSets, StatusBitsAreReadFromARealChannel) {
  // In the first model's paper byte a flag needs both bits of its pair: 36 has one of each, 7E has
  // both. The drawer bit 04 works in reverse, set in 16 for closed and clear in 1A for open. The
  // third row answers one of three requests; what it told is kept beside stErroLeitura.
  const struct {
    TVuroPosPrinterModelo model;
    std::map<std::string, Bytes> answers;
    TVuroPosPrinterStatus status;
  } cases[] = {
      {ppEscPosEpson, {{"100401", "\x16"}, {"100402", "\x12"}, {"100404", "\x36"}}, {}},
      {ppEscPosEpson,
       {{"100401", "\x1A"}, {"100402", "\x56"}, {"100404", "\x7E"}},
       {stGavetaAberta, stOffLine, stTampaAberta, stErro, stPoucoPapel, stSemPapel}},
      {ppEscPosEpson, {{"100401", "\x44"}}, {stImprimindo, stErroLeitura}},
      {ppEscBematech, {{"1DF831", FromHex("00 90 00 00 00")}}, {}},
      {ppEscBematech,
       {{"1DF831", FromHex("0C 46 00 00 00")}},
       {stImprimindo, stOffLine, stPoucoPapel, stSemPapel, stErro, stGavetaAberta, stTampaAberta}},
      {ppEscVox, {{"05", "\x09"}}, {}},
      {ppEscVox, {{"05", "\x16"}}, {stOffLine, stSemPapel, stGavetaAberta, stTampaAberta, stPoucoPapel}},
      {ppEscDaruma, DarumaAnswers("1", {{"05", "\x10"}, {"1D05", "\x10"}}), {}},
      {ppEscDaruma,
       DarumaAnswers("1", {{"05", "\x29"}, {"1D05", "\x81"}}),
       {stImprimindo, stErro, stOffLine, stSemPapel, stPoucoPapel, stTampaAberta, stGavetaAberta}},
  };
  for (const auto& expected : cases) {
    Conversation talk(expected.model, expected.answers);
    EXPECT_EQ(talk.printer.LerStatusImpressora().Bits(), expected.status.Bits()) << "case " << &expected - cases;
    // The reading opened the channel itself and must close it again.
    EXPECT_FALSE(talk.printer.Ativo());
  }
}

TEST(CommandSets, IdentificationIsReadFromARealChannel) {
  const auto text = [](const std::string& value) { return '_' + value + '\0'; };
  // A reply of 8E to 1D4901 leads to a second question, 1D49FF, whose answer gives Q3X, while A is
  // taken as the model. Bit 02 in the reply to 1D4902 is the cutter: 02 gives 1 and 01 gives 0.
  const struct {
    TVuroPosPrinterModelo model;
    std::map<std::string, Bytes> answers;
    const char* info;
  } cases[] = {
      {ppEscPosEpson,
       {{"1D4942", text("EPSON")},
        {"1D4941", text("1.0")},
        {"1D4943", text("TM")},
        {"1D4944", text("")},
        {"1D4932", "\x02"}},
       "Fabricante=EPSON|Firmware=1.0|Modelo=TM|Serial=|Guilhotina=1|"},
      {ppEscBematech,
       {{"1DF92700", "MP-4200 TH"}, {"1DF92701", "123"}, {"1DF92703", "101"}, {"1DF831", FromHex("00 90 04 00 00")}},
       "Modelo=MP-4200 TH|Serial=123|Firmware=101|Guilhotina=0|"},
      {ppEscDaruma, DarumaAnswers("20001"),
       "Fabricante=Daruma|Firmware=01.20|Modelo=20001|Guilhotina=1|Colunas=52|CodPage=3|"},
      {ppEscDiebold, {}, "Fabricante=Diebold|"},
      {ppCustomPos,
       {{"1D4903", "1.23"}, {"1D4901", "\x8E"}, {"1D49FF", "\x02\x29"}, {"1D4902", "\x01"}},
       "Fabricante=CUSTOM|Firmware=1.23|Modelo=Q3X|Guilhotina=0|"},
      {ppCustomPos,
       {{"1D4903", "1.23"}, {"1D4901", "A"}, {"1D4902", "\x02"}},
       "Fabricante=CUSTOM|Firmware=1.23|Modelo=A|Guilhotina=1|"},
  };
  for (const auto& expected : cases) {
    EXPECT_EQ(ReplaceAll(Conversation(expected.model, expected.answers).printer.LerInfoImpressora(), "\r\n", "|"),
              expected.info);
  }
}

TEST(CommandSets, ADarumaIsSetUpForItsModelOnActivation) {
  const std::tuple<const char*, char, int> cases[] = {{"20000", '1', 61}, {"20001", '0', 69}};
  for (const auto& [model, option, condensedColumns] : cases) {
    Conversation talk(ppEscDaruma, DarumaAnswers(model));
    talk.printer.Ativar();
    EXPECT_EQ(talk.printer.ColunasFonteNormal, 52);
    EXPECT_EQ(talk.printer.ColunasFonteCondensada(), condensedColumns);
    talk.printer.Imprimir("a");
    talk.printer.Desativar();
    // The three questions come before the set-up command, because the option in it depends on the
    // model that was answered.
    EXPECT_EQ(talk.peer.Connections(1).at(0),
              FromHex("1BC7 1BC3 1BE5 1BC6") + Bytes(30, 'X') + option + Bytes(9, 'X') + FromHex("1B32 61"));
  }
}

}  // namespace
}  // namespace orsel
