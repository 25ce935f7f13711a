/*
 * Compares the XML writer's exact output and its alerts with expected text. The table tests go
 * through ExpectFields, which gives each row a fresh TGerador, so nothing carries over from one
 * row to the next. The later tests keep one writer across several calls, because open groups,
 * prefixes and earlier alerts affect what follows. Bad content mostly shows up as an alert beside
 * the output, so a row states both; text that is no date throws instead.
 */
#include "document/xml/gerador.h"

#include <limits>

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using enum TzdlTipoCampo;
using testing::ElementsAre;

// The ID and tag are fixed, so rows differ only in kind, size limits and occurrence, and the
// expected element is named a.
constexpr Field Row(TzdlTipoCampo kind, int min, int max, Occurrence occurrence = kRequired) {
  return {kind, "A01", "a", min, max, occurrence};
}

struct FieldCase {
  Field field;
  FieldValue value;
  const char* xml;
  // A row that leaves this out asserts that no alert was raised; several alerts would be joined
  // with a bar.
  const char* alerts = "";
};

void ExpectFields(std::initializer_list<FieldCase> cases, TGeradorOpcoes options = {}) {
  // Replaces the caller's format in this by-value copy, so rows can quote the bare message without
  // path or ID.
  options.FormatoAlerta = "%MSG%";
  for (const FieldCase& each : cases) {
    // Rows fail on the same source line, so the trace adds the row's index.
    SCOPED_TRACE(&each - cases.begin());
    TGerador out;
    out.Opcoes = options;
    out.wCampo(each.field, each.value);
    EXPECT_EQ(out.ArquivoFormatoXML, each.xml);
    EXPECT_EQ(Join(out.ListaDeAlertas, "|"), each.alerts);
  }
}

TEST(Gerador, WritesText) {
  // Size is not taken from the escaped text: the first row writes "A&amp; C", eight characters,
  // under a maximum of 5 without an alert. A tcEsp value with a hyphen is written unchanged but
  // alerts, and an empty one alerts even when optional and left out.
  ExpectFields({
      {Row(tcStr, 1, 5), " Á&  Ç ", "<a>A&amp; C</a>"},
      {Row(tcStr, 1, 9), 35, "<a>35</a>"},
      {Row(tcStr, 1, 9).Unfiltered(), "<b>é</b>", "<a><b>é</b></a>"},
      {Row(tcStr, 1, 3).OnlyEscaped(), "é&'", "<a>é&amp;'</a>"},
      {Row(tcStrOrig, 1, 9).Unfiltered(), " x ", "<a> x </a>"},
      {Row(tcNumStr, 4, 9), " 12", "<a>0012</a>"},
      {Row(tcNumStr, 4, 9, kOptional), "", ""},
      {Row(tcEsp, 1, 9), "1-2", "<a>1-2</a>", "Conteúdo inválido"},
      {Row(tcEsp, 1, 9, kOptional), "", "", "Conteúdo inválido"},
      {Row(tcBoolStr, 1, 9, kOptional), false, "<a>false</a>"},
  });
}

TEST(Gerador, WritesNumbers) {
  // The minimum pads with zeros and counts digits, not the separator: "1,5" with minimum 5 becomes
  // 001.50. Blank text counts as zero silently, while "1B" writes zeros and alerts. The double
  // 2.675 lies slightly below its decimal form in binary, yet must round to 2.68, and -0.004 must
  // lose its sign once it rounds to zero.
  ExpectFields({
      {Row(tcInt, 3, 3), 7, "<a>007</a>"},
      {Row(tcInt, 1, 15), int64_t{123456789012345}, "<a>123456789012345</a>"},
      {Row(tcInt, 1, 3), 0, "<a>0</a>"},
      {Row(tcInt, 8, 8, kOptional), 0, ""},
      {Row(tcInt, 3, 3), "12", "<a>012</a>"},
      {Row(tcInt, 3, 3), " ", "<a>000</a>"},
      {Row(tcInt, 3, 3), "1B", "<a>000</a>", "Conteúdo inválido"},
      {Row(tcDe2, 1, 3), 1.005_cur, "<a>1.01</a>"},
      {Row(tcDe2, 1, 15), 2.675, "<a>2.68</a>"},
      {Row(tcDe2, 1, 15), -0.004_cur, "<a>0.00</a>"},
      {Row(tcDe2, 1, 15), Currency(), "<a>0.00</a>"},
      {Row(tcDe2, 1, 15, kOptional), Currency(), ""},
      {Row(tcDe2, 5, 15), "1,5", "<a>001.50</a>"},
      {Row(tcDe3, 1, 15), 2, "<a>2.000</a>"},
      {Row(tcDe6, 1, 15), -0.5, "<a>-0.500000</a>"},
      {Row(tcDe10, 1, 21), 1234567.89, "<a>1234567.8900000000</a>"},
      {Row(tcDe4, 1, 15), "abc", "<a>0.00</a>", "Conteúdo inválido"},
      {Row(tcDe4, 1, 15), std::numeric_limits<double>::infinity(), "<a>0.00</a>", "Conteúdo inválido"},
  });

  TGeradorOpcoes options;
  // Only whole values lose their decimals: 12.0 fits a maximum of 2 as 12, while 12.5 keeps both
  // places and alerts as 12,50 against a maximum of 4. The alert quotes the value as 12,5, not the
  // text written.
  options.SuprimirDecimais = true;
  options.DecimalChar = ',';
  ExpectFields({{Row(tcDe2, 1, 2), 12.0, "<a>12</a>"},
                {Row(tcDe2, 1, 4), 12.5, "<a>12,50</a>", "Tamanho maior que o máximo permitido [12,5]"}},
               options);
}

TEST(Gerador, WritesDatesAndTimes) {
  const DateTime moment = DateTime::FromParts(2024, 1, 31, 8, 5, 9);
  // A zero date counts as missing: the required field alerts and leaves an empty element. An
  // optional tcDatHor with only a time of day is omitted, and so is an optional tcHor at midnight.
  ExpectFields({
      {Row(tcDat, 10, 10), moment, "<a>2024-01-31</a>"},
      {Row(tcDatCFe, 8, 8), moment, "<a>20240131</a>"},
      {Row(tcDatVcto, 10, 10), moment, "<a>31/01/2024</a>"},
      {Row(tcDatHor, 19, 19), moment, "<a>2024-01-31T08:05:09</a>"},
      {Row(tcHor, 8, 8), moment, "<a>08:05:09</a>"},
      {Row(tcHorCFe, 6, 6), moment, "<a>080509</a>"},
      {Row(tcDatHorCFe, 1, 14, kOptional), moment, "<a></a>"},
      {Row(tcDat, 10, 10), DateTime(), "<a/>", "Nenhum valor informado"},
      {Row(tcDatHor, 19, 19, kOptional), DateTime() + moment.TimeOfDay(), ""},
      {Row(tcHor, 8, 8, kOptional), moment.Date(), ""},
  });
  // Unlike "1B" in a tcInt field, unreadable date text stops the write with an exception.
  EXPECT_THROW(TGerador().wCampo(Row(tcDat, 10, 10), "soon"), EConvertError);
}

TEST(Gerador, AlertsOnSizesAndWritesTheValueWhole) {
  // An alert never shortens the value. Being too short alerts for the fixed size 3 to 3 but not
  // for the range 2 to 3, and a required empty value passes when the minimum is 0. The message
  // quotes the value as given, leading blank and accents included, unless the field is Secret.
  ExpectFields({
      {Row(tcStr, 1, 3), "  ", "<a/>", "Nenhum valor informado"},
      {Row(tcStr, 0, 3), "", "<a/>"},
      {Row(tcStr, 2, 3), "x", "<a>x</a>"},
      {Row(tcStr, 3, 3), "éé", "<a>ee</a>", "Tamanho menor que o mínimo permitido [éé]"},
      {Row(tcStr, 1, 3), " abcd", "<a>abcd</a>", "Tamanho maior que o máximo permitido [ abcd]"},
      {Row(tcStr, 1, 3).Secret(), "abcd", "<a>abcd</a>", "Tamanho maior que o máximo permitido"},
  });

  TGeradorOpcoes options;
  // The checks still run and alert, but no XML is produced.
  options.SomenteValidar = true;
  ExpectFields({{Row(tcStr, 1, 3), "", "", "Nenhum valor informado"}}, options);
}

TEST(Gerador, AlertsQuoteThePathOfOpenGroups) {
  TGerador out;
  // Entries stand between bars. The root's name begins with this one, so it never appears in the
  // alert paths below.
  out.IgnorarTagNivel = "|NFe xmlns|";
  const auto alert = [&out] { out.wAlerta("E04", "xNome", " Nome ", "Erro"); };
  Group root(out, R"(NFe xmlns="x")");
  {
    Group dest(out, "dest");
    { Group address(out, "enderDest"); }
    // enderDest closed at the end of its scope, so the path is back to dest alone.
    alert();
  }
  {
    Group det(out, R"(det nItem="1")");
    Group prod(out, "prod");
    alert();
    { Group detail(out, "detExport"); }
    // Same path and text as the alert before detExport, so the list keeps it once: four calls
    // leave three entries. A path that still held detExport would add a fourth.
    alert();
  }
  // A blank message is replaced by "Erro", and with only the ignored root open the path is empty.
  out.wAlerta("E04", "xNome", "Nome", " ");
  EXPECT_THAT(out.ListaDeAlertas, ElementsAre("TAG:<dest> ID:E04/xNome(Nome) - Erro.",
                                              R"(TAG:<det nItem="1"><prod> ID:E04/xNome(Nome) - Erro.)",
                                              "TAG: ID:E04/xNome(Nome) - Erro."));
}

TEST(Gerador, IndentsAndPrefixes) {
  TGerador out;
  out.Opcoes.IdentarXML = true;
  out.Opcoes.TamanhoIdentacao = 2;
  out.Opcoes.TagVaziaNoFormatoResumido = false;
  out.IgnorarTagIdentacao = "|/root|";
  out.Prefixo = "p:";
  // Passing false keeps the declaration from opening a level, so root starts in the first column.
  out.wGrupo(R"(?xml version="1.0"?)", "", false);
  {
    Group root(out, R"(root v="1")");
    // The NFSe calls add the prefix and the plain ones do not. A leading slash closes a group, and
    // a trailing slash writes an element that opens no level.
    out.wGrupoNFSe("b");
    out.wCampoNFSe({tcStr, "", "c", 0, 9, kRequired, "", true, R"(k="2")"}, "");
    out.wGrupoNFSe("/b");
    out.wGrupo("empty/");
  }
  EXPECT_THAT(SplitLines(out.ArquivoFormatoXML),
              ElementsAre(R"(<?xml version="1.0"?>)", R"(<root v="1">)", "  <p:b>", R"(    <p:c k="2"></p:c>)",
                          "  </p:b>", "  <empty/>", "</root>"));
}

TEST(Gerador, ChoosesBetweenCnpjAndCpf) {
  // Up to 11 digits give a CPF and more give a CNPJ, zero-padded to 11 or 14: "191" becomes
  // 00000000191. With false as the second option nothing is padded, so 12 digits stay 12 and
  // alert. A wrong check digit alerts but the number is still written.
  const struct {
    const char* document;
    PartyDocument options;
    const char* xml;
    const char* alerts;
  } cases[] = {
      {"529.982.247-25", {}, "<CPF>52998224725</CPF>", ""},
      {"529.982.247-26", {}, "<CPF>52998224726</CPF>", "2/CPF(CPF)"},
      {"11.222.333/0001-81", {}, "<CNPJ>11222333000181</CNPJ>", ""},
      {"191", {}, "<CPF>00000000191</CPF>", ""},
      {"000000000191", {}, "<CNPJ>00000000000191</CNPJ>", ""},
      {"000000000191", {kRequired, false}, "<CNPJ>000000000191</CNPJ>", "1/CNPJ(CNPJ) 1-2/CNPJ-CPF(CNPJ/CPF)"},
      {"", {}, "<CNPJ>00000000000000</CNPJ>", "1/CNPJ(CNPJ)"},
      {"", {kRequired, false}, "<CNPJ/>", ""},
      {"", {kOptional}, "", ""},
  };
  for (const auto& each : cases) {
    TGerador out;
    out.Opcoes.FormatoAlerta = "%ID%/%TAG%(%DESCRICAO%)";
    out.wCampoCNPJCPF("1", "2", each.document, each.options);
    EXPECT_EQ(out.ArquivoFormatoXML, each.xml);
    EXPECT_EQ(Join(out.ListaDeAlertas, " "), each.alerts) << each.xml;
  }
}

TEST(Gerador, WritesNationalDocumentsOnlyForBrazil) {
  TGerador out;
  out.wCampoCNPJ("1", "11.222.333/0001-81", 1058, kRequired);
  // With a country code other than 1058 the number is dropped and an empty element remains, even
  // for an optional field.
  out.wCampoCNPJ("2", "11.222.333/0001-81", 2496, kOptional);
  out.wCampoCPF("3", "52998224726", 1058, kRequired);
  EXPECT_EQ(out.ArquivoFormatoXML, "<CNPJ>11222333000181</CNPJ><CNPJ/><CPF>52998224726</CPF>");
  EXPECT_THAT(out.ListaDeAlertas, ElementsAre("TAG: ID:3/CPF(CPF) - Conteúdo inválido."));
}

TEST(Gerador, SavesInAnsiButXmlThatDeclaresUtf8) {
  const test::TempFolder folder;
  TGerador out;
  out.wTexto("<a>é</a>");
  out.ArquivoFormatoTXT = "A|é";
  EXPECT_TRUE(out.SalvarArquivo(folder / "a.xml"));
  EXPECT_TRUE(out.SalvarArquivo(folder / "a.txt", TzdlFormatoGravacao::fgTXT));
  // Without a declaration é is saved as the single byte E9, and a line break is added at the end.
  EXPECT_EQ(ReadFileBytes(folder / "a.xml"), "<a>\xE9</a>\r\n");
  EXPECT_EQ(ReadFileBytes(folder / "a.txt"), "A|\xE9\r\n");

  out.ArquivoFormatoXML = std::string(kUtf8Declaration) + "<a>Çé€</a>";
  EXPECT_TRUE(out.SalvarArquivo(folder / "b.xml"));
  const std::string saved = ReadFileBytes(folder / "b.xml");
  EXPECT_EQ(saved, out.ArquivoFormatoXML + "\r\n");
  EXPECT_TRUE(test::IsWellFormedXml(saved));
}

}  // namespace
}  // namespace orsel
