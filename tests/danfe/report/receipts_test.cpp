/*
 * Checks what stands on a receipt before any output format is involved. PreparePages turns the
 * invoice and the component's settings into pages of text runs, pictures and rules; the tests
 * flatten the runs into a string of words, or look at the boxes themselves. The settings of a test
 * pile up from check to check, so the order of the assignments matters. The last test measures
 * geometry instead of wording.
 */
#include <algorithm>

#include "danfe/report/standard_fonts.h"
#include "foundation/text.h"
#include "tests/danfe/report/report_test.h"

namespace orsel {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using enum ReceiptKind;

class ReportReceipt : public test::ReportTest {
 protected:
  // at() throws if no page was made, so a failed layout cannot pass as an empty receipt.
  Page OnlyPage(ReceiptKind kind = sale) const { return danfe.PreparePages(nfe, kind).at(0); }

  // Every word in the order of drawing, with one space after it.
  std::string Words(ReceiptKind kind = sale) const {
    // Splitting at single blanks gives empty pieces wherever a column is padded, and these are
    // skipped. Expected texts therefore do not depend on padding or on where a line wraps, but a
    // word cut in two shows up as two words.
    std::string words;
    for (const TextRun& run : OnlyPage(kind).texts) {
      for (const std::string_view word : Split(run.text, ' ')) {
        if (!word.empty()) words.append(word).append(" ");
      }
    }
    return words;
  }

  void IdentifyConsumer() {
    nfe.Dest.CNPJCPF = test::kSampleCpf;
    nfe.Dest.xNome = "Maria da Conceição";
    // The street has blanks around it to show that they are cut. The receipts print the address up
    // to the town, without the state.
    nfe.Dest.EnderDest = {.xLgr = " Rua A ", .nro = "7", .xBairro = "Sé", .xMun = "Santos", .UF = "SP"};
  }
};

TEST_F(ReportReceipt, SaleHasItsBandsInOrder) {
  IdentifyConsumer();
  nfe.Det[0].Prod.vDesc = 3;
  // The semicolon becomes a line break, so the two halves appear as separate words.
  nfe.Det[0].infAdProd = "Lote 12;Val 10/27";
  // Freight is printed as a surcharge: 10,00 + 1,50 = 11,50. The discount line of that item then
  // appears too, as -0,00.
  nfe.Det[1].Prod.vFrete = 1.5_cur;
  // The totals must be summed after the items are changed, or the amounts below would not agree:
  // 49,80 + 1,50 - 3,00 = 48,30, and 50,00 paid leaves 1,70.
  test::SumTotals(nfe);
  nfe.pag[0].vPag = 50;
  nfe.pag.vTroco = 1.7_cur;
  nfe.InfAdic.obsCont.New(Observation{"Caixa", "3"});
  nfe.InfAdic.infCpl = "Obrigado;Volte sempre";
  // This field must not appear, and the comparison of the whole text below would show it.
  nfe.InfAdic.infAdFisco = "nunca impresso";
  danfe.ImprimeNomeFantasia = true;
  // The change stated in the invoice, 1,70, wins over this one; the component's value is used when
  // the invoice has none.
  danfe.vTroco = 99;
  danfe.Sistema = "PDV 2";

  EXPECT_EQ(Words(),
            "Mercado Exemplo CNPJ: 11.222.333/0001-81 Mercado Exemplo Ltda "
            "Avenida Paulista, 1500 Sala 2 Centro - Sao Paulo - SP 01310-100 Fone: (11)3333-4444 I.E.: 110.042.490.114 "
            "DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA # Cód Descrição Qtd Un Vl Unit. Vl Total "
            "001 P0001 Cafe torrado e moido 500 g Lote 12 Val 10/27 2 UN X 19,90 39,80 "
            "Desconto -3,00 Valor Líquido 36,80 "
            "002 P0002 Pao de forma 2 UN X 5,00 10,00 Desconto -0,00 Acréscimo +1,50 Valor Líquido 11,50 "
            "QTD. TOTAL DE ITENS 002 VALOR TOTAL R$ 49,80 Acréscimos R$ +1,50 Descontos R$ -3,00 "
            "VALOR A PAGAR R$ 48,30 FORMA DE PAGAMENTO Valor Pago Dinheiro 50,00 Troco R$ 1,70 "
            "Consulte pela Chave de Acesso em https://nfce.example/consulta "
            "3526 0311 2223 3300 0181 6500 1000 0001 2310 0000 4567 "
            "CONSUMIDOR CPF: 529.982.247-25 Maria da Conceição Rua A 7 Sé Santos "
            "NFC-e nº 000000123 Série 001 14/03/2026 10:20:30 Protocolo de Autorização: 135260000012345 "
            "Data de Autorização 14/03/2026 10:20:33 Caixa: 3 Obrigado Volte sempre "
            "Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 8,62 PDV 2 ");
}

TEST_F(ReportReceipt, CancellationHasItsBandsInOrder) {
  IdentifyConsumer();
  nfe.InfAdic.infCpl = "Obrigado";
  // With number, district and town left empty, their separators disappear as well: "Rua B - SP".
  nfe.Emit.EnderEmit = {.xLgr = "Rua B", .UF = "SP"};
  nfe.Emit.IM = "55";
  // An empty system name is replaced by a built-in one, the last word of the receipt.
  danfe.Sistema = "";
  EXPECT_EQ(Words(cancellation),
            "Mercado Exemplo Mercado Exemplo Ltda CNPJ:11222333000181 IE:110042490114 IM:55 "
            "Rua B - SP I.E.: 110.042.490.114 "
            "DANFE NFC-e - Documento Auxiliar da Nota Fiscal Eletrônica para Consumidor Final DOCUMENTO CANCELADO "
            "AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE Obrigado "
            "CONSUMIDOR CONSUMIDOR CPF: 529.982.247-25 Maria da Conceição Rua A 7 Sé Santos "
            "Número 000000123 - Série 001 Emissão 14/03/2026 10:20:30 - Via Estabelecimento "
            "Consulte pela Chave de Acesso em https://nfce.example/consulta "
            "CHAVE DE ACESSO 3526 0311 2223 3300 0181 6500 1000 0001 2310 0000 4567 Consulta via leitor de QR Code "
            "Protocolo de Autorização: 135260000012345 14/03/2026 10:20:33 Orsel.NFe ");
}

TEST_F(ReportReceipt, SettingsChooseWhatIsPrinted) {
  // The summary goes straight from the count of items to the totals, and with no discount or
  // surcharge it has no amount to pay between total and payment.
  EXPECT_THAT(Words(summary), HasSubstr("ELETRÔNICA QTD. TOTAL DE ITENS 002 VALOR TOTAL R$ 49,80 FORMA DE PAGAMENTO "
                                        "Valor Pago Dinheiro 49,80 Consulte"));
  // Midnight must still be printed with its time, not as a bare date.
  nfe.Ide.dEmi = TextToDateTime("15/03/2026 00:00:00");
  for (const auto kind : {sale, cancellation}) EXPECT_THAT(Words(kind), HasSubstr("15/03/2026 00:00:00"));
  danfe.vTroco = 2;
  EXPECT_THAT(Words(), HasSubstr("Troco R$ 2,00"));

  nfe.Det[0].Prod.vDesc = 3;
  // A code that looks like a placeholder is printed as it stands.
  nfe.Det[0].Prod.cProd = "[DesProd]";
  // The discount of 3 stays in the item but loses its lines.
  danfe.ImprimeDescAcrescItem = false;
  // On one line the description gives way, not the amounts. Number, code and cut description take
  // 33 characters and " 2 UN X 19,90 39,80" takes 19, together 52 or 291.2 pixels; 51 would take
  // 285.6, less than 287.8.
  danfe.ImprimeEmUmaLinha = true;
  // 52 characters of 5.6 pixels are the first to reach the band's 297.8 less 10.
  EXPECT_THAT(Words(), HasSubstr("001 [DesProd] Cafe torrado e moid 2 UN X 19,90 39,80 002 P0002 Pao de forma 2 UN"));

  // While the three separate amounts are zero, the single total is printed in their place; once
  // they are set, their sum 1 + 2 + 4 = 7 heads the list.
  danfe.ImprimeTributos = TzdlTributos::trbSeparadamente;
  EXPECT_THAT(Words(), HasSubstr("12.741/12): R$ 8,62"));
  danfe.vTribFed = 1;
  danfe.vTribEst = 2;
  danfe.vTribMun = 4;
  EXPECT_THAT(Words(), HasSubstr("Total R$ 7,00 Federal R$ 1,00 Estadual R$ 2,00 Municipal R$ 4,00"));
  danfe.ImprimeTributos = TzdlTributos::trbNenhum;
  EXPECT_THAT(Words(), Not(HasSubstr("Tributos")));

  nfe.Dest.CNPJCPF = test::kSampleRecipientCnpj;
  EXPECT_THAT(Words(), HasSubstr("CONSUMIDOR CNPJ: 99.999.999/0001-91"));
  // The foreign identity wins although the CNPJ is still filled in.
  nfe.Dest.idEstrangeiro = "AB123";
  danfe.Cancelada = true;
  EXPECT_THAT(Words(), AllOf(HasSubstr("CONSUMIDOR Id. Estrangeiro: AB123"), HasSubstr("NFC-e CANCELADA")));
  EXPECT_THAT(Words(cancellation), AllOf(HasSubstr("CONSUMIDOR ID Estrangeiro: AB123"), HasSubstr("NFC-e CANCELADA")));
}

TEST_F(ReportReceipt, WarnsOfAnInvoiceWithoutAuthorisation) {
  constexpr char kNotSent[] = "NFC-E NÃO ENVIADA PARA SEFAZ";
  // Offline issue alone brings no warning, because the fixture's invoice already has its
  // authorisation.
  nfe.Ide.tpEmis = TzdlTipoEmissao::teOffLine;
  EXPECT_THAT(Words(), Not(HasSubstr("CONTINGÊNCIA")));

  // Clearing the protocol turns the same invoice into a pending one, and the warning then appears
  // twice, in either position of the QR code.
  nfe.procNFe.Assign({});
  for (const bool beside : {false, true}) {
    danfe.ImprimeQRCodeLateral = beside;
    EXPECT_EQ(CountOccurrences(Words(), "EMITIDA EM CONTINGÊNCIA Pendente de Autorização"), 2);
    EXPECT_THAT(Words(), AllOf(HasSubstr(test::kGroupedKey), HasSubstr("Via Empresa"), Not(HasSubstr("Protocolo"))));
  }
  EXPECT_THAT(Words(cancellation), AllOf(HasSubstr("EMITIDA EM CONTINGÊNCIA"), HasSubstr(kNotSent)));

  nfe.Ide.tpEmis = TzdlTipoEmissao::teNormal;
  nfe.Ide.tpAmb = TzdlTipoAmbiente::taHomologacao;
  danfe.ViaConsumidor = true;
  EXPECT_EQ(CountOccurrences(Words(), "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO SEM VALOR FISCAL"), 2);
  // In the test environment a normal invoice without authorisation does not show its key, whereas
  // the offline one above did.
  EXPECT_THAT(Words(), AllOf(Not(HasSubstr(test::kGroupedKey)), HasSubstr("Via Consumidor")));
  // Comparing the two conditions checks both directions: the notice is red, and nothing else is.
  for (const TextRun& run : OnlyPage().texts) EXPECT_EQ(run.font.red, run.text == kNotSent) << run.text;
}

TEST_F(ReportReceipt, LogoTakesItsBoxOrItsOwnSize) {
  danfe.Logo = "neither a file nor a picture";
  // A text that is neither is ignored without an error, which leaves the QR code as the one
  // picture.
  EXPECT_EQ(OnlyPage().pictures.size(), 1U);

  // The picture may be given as bytes or, further down, as a path. Its 2 by 1 pixels are enlarged
  // to the width of 77, and keeping the proportions makes the height 77 / 2 = 38.5.
  danfe.Logo = Logo();
  EXPECT_DOUBLE_EQ(OnlyPage().pictures.at(0).box.width, 77);
  EXPECT_DOUBLE_EQ(OnlyPage().pictures.at(0).box.height, 38.5);
  danfe.Logo = folder.Write("logo", Logo());
  danfe.ExpandeLogoMarca = true;
  EXPECT_DOUBLE_EQ(OnlyPage().pictures.at(0).box.width, 2);
  danfe.ImprimeLogoLateral = true;
  // With the logo at the side, the text begins to the right of its box.
  EXPECT_GT(OnlyPage().texts.at(0).x, 77);
}

// Takes rules, pictures and text runs as plain boxes and demands that each lies on the page and
// that no two share any area. A failed ASSERT leaves just this function, so the caller goes on to
// its next combination.
void ExpectNothingClippedOrOverlapping(const Page& page) {
  std::vector<Box> boxes = page.rules;
  for (const PlacedPicture& placed : page.pictures) boxes.push_back(placed.box);
  for (const TextRun& run : page.texts) {
    // A run is placed by its baseline, so the top of its box lies one ascent higher.
    boxes.push_back({run.x, run.baseline - Ascent(run.font), run.width, LineHeight(run.font)});
  }
  constexpr double kNoise = 1e-6;
  for (auto a = boxes.begin(); a != boxes.end(); ++a) {
    ASSERT_TRUE(a->x >= 0 && a->y >= 0 && a->x + a->width <= page.width && a->y + a->height <= page.height) << a->y;
    // Looking only at the boxes before this one tests each pair once and never a box against
    // itself. Boxes that touch are allowed: lines from 0 to 16 and from 16 to 32 share an edge,
    // and the noise term absorbs rounding there.
    ASSERT_TRUE(std::none_of(boxes.begin(), a, [&](const Box& b) {
      return std::min(a->x + a->width, b.x + b.width) > std::max(a->x, b.x) + kNoise &&
             std::min(a->y + a->height, b.y + b.height) > std::max(a->y, b.y) + kNoise;
    })) << a->y;
  }
}

TEST_F(ReportReceipt, LongTextsAndAmountsStayWholeOnEveryRoll) {
  IdentifyConsumer();
  // W is among the widest letters, so sixty of them put wrapping and fitting under the greatest
  // strain.
  nfe.Emit.xFant = nfe.Emit.xNome = nfe.Dest.xNome = nfe.Det[0].Prod.cProd = std::string(60, 'W');
  nfe.infNFeSupl.urlChave = std::string(85, 'm');
  nfe.Det[0].Prod.qCom = 1'000'000;
  nfe.Det[0].Prod.vUnCom = 9'999'999.99;
  // Quantity times price is 9,999,999,990,000.00; the extra cent shows that the printed amount is
  // the invoice's own and keeps its last digit.
  nfe.Det[0].Prod.vProd = 9999999990000.01_cur;
  nfe.Det[0].Prod.vDesc = nfe.Det[0].Prod.vOutro = 1;
  test::SumTotals(nfe);
  danfe.Logo = Logo();
  // The logo is asked to be wider than either roll, yet must stay on the page.
  danfe.TamanhoLogoWidth = 400;
  danfe.ImprimeNomeFantasia = danfe.Cancelada = true;
  for (const int width : {302, 220}) {
    for (const bool compact : {false, true}) {
      SCOPED_TRACE(testing::Message() << width << " " << compact);
      danfe.LarguraBobina = width;
      // The compact settings place logo and QR code beside text, where an overlap is most likely.
      danfe.ImprimeEmUmaLinha = danfe.ImprimeLogoLateral = danfe.ImprimeQRCodeLateral = compact;
      ExpectNothingClippedOrOverlapping(OnlyPage());
      ExpectNothingClippedOrOverlapping(OnlyPage(cancellation));
      EXPECT_THAT(Words(), HasSubstr("1000000 UN X 9.999.999,99 9.999.999.990.000,01 Desconto"));
    }
  }
}

}  // namespace
}  // namespace orsel
