/*
 * Prints a sample consumer invoice and its event through the ESC/POS receipt class and compares
 * what reaches a recording printer with the expected output. Most tests read it through Markup(),
 * which keeps tags as text; the others let the printer translate tags and check the bytes. Reading
 * Sent() also empties it, so a comparison covers what was sent since the last read. Options stay
 * set between the receipts of a test, and several tests build on that.
 */
#include "danfe/escpos_danfe.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "danfe/escpos_text.h"
#include "tests/danfe/pos/recording_printer.h"
#include "tests/support/issuer.h"
#include "tests/support/printer_peer.h"
#include "tests/support/sample_invoices.h"

namespace orsel {
namespace {

using namespace std::string_literals;
using enum TVuroPosPrinterModelo;
using test::FailureOf;
using test::FromHex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Fixture with an authorised invoice and a cancellation event. nfe and event refer into the
// component's collections, so they must not be used once those are cleared. printer is declared
// before danfe and therefore outlives it.
class EscPosDanfe : public test::IssuerTest {
 protected:
  EscPosDanfe() {
    danfe.SetVuroNFe(&component);
    danfe.PosPrinter = &printer;
    printer.PaginaDeCodigo = TVuroPosPaginaCodigo::pcUTF8;

    nfe.infNFe.ID = "NFe35260311222333000181650010000001231481516230";
    nfe.Ide.tpAmb = TzdlTipoAmbiente::taProducao;
    nfe.Ide.dEmi = DateTime::FromParts(2026, 3, 14, 9, 26, 53);
    nfe.Emit.IE = "110042490114";
    nfe.Total.ICMSTot.vTotTrib = 8.62_cur;
    nfe.procNFe.nProt = "135260000000001";
    nfe.procNFe.dhRecbto = DateTime::FromParts(2026, 3, 14, 9, 26, 55);
    nfe.infNFeSupl = {.qrCode = "http://qr.test/?p=1|2|3", .urlChave = "www.chave.test"};

    event.InfEvento.tpEvento = TzdlTpEvento::teCancelamento;
    event.InfEvento.SetcOrgao(35);
    event.InfEvento.dhEvento = DateTime::FromParts(2026, 3, 15);
    event.InfEvento.nSeqEvento = 1;
    event.InfEvento.versaoEvento = "1.00";
    event.InfEvento.detEvento.xJust = "Cliente desistiu da compra";
    event.RetInfEvento = {.tpAmb = TzdlTipoAmbiente::taProducao,
                          .xMotivo = "Evento registrado",
                          .dhRegEvento = DateTime::FromParts(2026, 3, 15, 0, 0, 2),
                          .nProt = "135260000000002"};
  }

  // What the DANFE hands to the printer, with LF for line breaks.
  std::string Markup(void (TVuroNFeDANFeESCPOS::*print)(const TNFe*) = &TVuroNFeDANFeESCPOS::ImprimirDANFE) {
    // With translation off, tags reach the output as text. Initialising and then discarding what
    // was sent keeps start-up output and leftovers of earlier receipts out of the result.
    printer.SetTraduzirTags(false);
    printer.Inicializar();
    printer.Sent();
    (danfe.*print)(&nfe);
    const std::string sent = ReplaceAll(printer.Sent(), kCrLf, "\n");
    return sent.substr(sent.find("</zera>"));
  }
  std::string EventMarkup() { return Markup(&TVuroNFeDANFeESCPOS::ImprimirEVENTO); }

  void IdentifyConsumer() {
    nfe.Dest.CNPJCPF = test::kSampleCpf;
    nfe.Dest.xNome = "Maria da Silva";
    nfe.Dest.EnderDest = {.xLgr = "Rua Um", .nro = "7", .xCpl = "Casa", .xBairro = "Sé", .xMun = "Santos", .UF = "SP"};
  }

  // The empty protocol is essential: once nProt is filled again, the contingency notice and the
  // copy label disappear, whatever tpEmis says.
  void IssueOffLineInHomologation() {
    nfe.Ide.tpAmb = TzdlTipoAmbiente::taHomologacao;
    nfe.Ide.tpEmis = TzdlTipoEmissao::teOffLine;
    nfe.procNFe.nProt.clear();
  }

  test::RecordingPrinter printer;
  TVuroNFeDANFeESCPOS danfe;
  TNFe& nfe = AddInvoice(test::SampleNFCe(), 123).NFe;
  TInfEventoCollectionItem& event = component.EventoNFe.Evento.New();
};

const std::string kHeader = R"(</zera></ce></logo>
</ce><c>CNPJ: 11.222.333/0001-81 <n>Mercado Exemplo Ltda</n>
<c>Avenida Paulista, 1500 Sala 2 Centro Sao Paulo-SP 01310-100
</ce></fn><c>Fone: <n>(11)3333-4444</n> I.E.: 110.042.490.114
)";
const std::string kQrCode =
    "<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode_largura>4</qrcode_largura>"
    "<qrcode>http://qr.test/?p=1|2|3</qrcode>\n";

TEST_F(EscPosDanfe, ComposesASale) {
  nfe.InfAdic = {.infAdFisco = "Fisco 1;Fisco 2", .infCpl = "Volte;sempre"};
  nfe.Det[1].infAdProd = "Lote 7;Integral";
  // The invoice's own change wins over danfe.vTroco: 0,20 is printed, not 9,00.
  nfe.pag.vTroco = 0.2_cur;
  danfe.vTroco = 9;
  danfe.Site = "<n>loja.test</n>";
  // The receipt sets its own module width: kQrCode still expects 4.
  printer.ConfigQRCode.SetLarguraModulo(6);
  // The item count is the number of product lines, 002, not the four units sold, and the total is
  // 2 x 19,90 + 2 x 5,00 = 49,80. Semicolons in the notes become line breaks.
  EXPECT_EQ(Markup(), kHeader + R"(</ce><c><n>Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica</n>
</ae><c>#   Código   Descrição   Qtde   Un    Valor unit.    Valor total
</ae><c>001 P0001 Cafe torrado e moido 500 g
</ae><c>2               UN     X 19,90                             39,80
</ae><c>002 P0002 Pao de forma
</ae><c>2               UN     X 5,00                              10,00
<c>
Lote 7
Integral
<c>Qtde. Total de Itens                                         002
<c>Valor Total R$                                             49,80
<c>FORMA DE PAGAMENTO                                 VALOR PAGO R$
<c>Dinheiro                                                   49,80
<c>Troco R$                                                    0,20
</ce><c><n>Consulte pela Chave de Acesso em</n>
</ce><c>www.chave.test
</ce><c>3526 0311 2223 3300 0181 6500 1000 0001 2314 8151 6230
<c>CONSUMIDOR NÃO IDENTIFICADO
</ce><c><n>NFC-e nº 000000123 Série 001 14/03/2026 09:26:53</n>
<c><n>Protocolo de Autorização:</n> 135260000000001
<c><n>Data de Autorização</n> 14/03/2026 09:26:55
</fn>
<c>Fisco 1
Fisco 2
)" + kQrCode + R"(<c>Volte
sempre
<c>Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 8,62
</ce><c>Orsel.NFe
</ce><c><n>loja.test</n>
</corte>
)");
}

TEST_F(EscPosDanfe, ComposesAnEventReceipt) {
  IdentifyConsumer();
  const std::string receipt = EventMarkup();
  EXPECT_EQ(receipt, kHeader +
                         R"(</fn></ce><n>Nota Fiscal para Consumidor Final</n>
Número: 000000123 Série: 001
Emissão: 14/03/2026 09:26:53</n>
Valor Documento: R$ 49,80</n>)"
                         "\n \n"
                         R"(<c>CHAVE ACESSO
3526 0311 2223 3300 0181 6500 1000 0001 2314 8151 6230
</linha_simples>
</fn><n>EVENTO</n>
</fn></ae>Evento:    110111
Descrição: Cancelamento
Orgão:     35
Ambiente:  PRODUCAO
Emissão:   15/03/2026 00:00:00
Sequencia: 1
Versão:    1.00
Status:    Evento registrado
Protocolo: 135260000000002
Registro:  15/03/2026 00:00:02
</linha_simples>
</ce><c><n>CONSUMIDOR - CPF 529.982.247-25</n>)"
                         " \n"
                         R"(Maria da Silva
<c>Rua Um 7 Casa Sé Santos SP
</linha_simples>
</fn></ce><n>JUSTIFICATIVA</n>
</fn></ae>Cliente desistiu da compra
</fn></linha_simples>
</ce>Consulta via leitor de QR Code
)" + kQrCode + R"(<c>Protocolo de Autorização
<c>135260000000001 14/03/2026 09:26:55</fn>
</linha_simples>
</ce><c>Orsel.NFe
</corte>
)");
  EXPECT_EQ(Markup(&TVuroNFeDANFeESCPOS::ImprimirDANFECancelado), receipt);

  // Without a justification the correction text is printed instead, under its own heading.
  event.InfEvento.detEvento.xJust.clear();
  event.InfEvento.detEvento.xCorrecao = "Onde se lê A\r\nleia-se B";
  event.RetInfEvento.tpAmb = TzdlTipoAmbiente::taHomologacao;
  EXPECT_THAT(EventMarkup(), AllOf(HasSubstr("<n>CORREÇÃO</n>\n</fn></ae>Onde se lê A\nleia-se B\n"),
                                   HasSubstr("Ambiente:  HOMOLOGAÇÃO - SEM VALOR FISCAL\n")));
}

TEST_F(EscPosDanfe, AnnouncesTestAndUnauthorisedInvoicesTwice) {
  IssueOffLineInHomologation();
  // 32 normal columns give 42 condensed ones, so the 23 characters of the pending notice get 9
  // fill characters before and 10 after. In double width 16 fit, and the contingency notice wraps.
  printer.ColunasFonteNormal = 32;
  const std::string notices =
      "</ce><c><n>EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM \nVALOR FISCAL</n>\n"
      "</ce></fn><e><n>EMITIDA EM \nCONTINGÊNCIA</n></e>\n";
  EXPECT_THAT(Markup(), AllOf(HasSubstr(notices + "<c><n>=========Pendente de autorização==========</n>\n</ae><c>#"),
                              HasSubstr("09:26:53</n> Via Empresa\n</fn>\n" + notices +
                                        "<c><n>         Pendente de autorização          </n>\n<qrcode_tipo>")));
  danfe.ViaConsumidor = true;
  EXPECT_THAT(Markup(), HasSubstr("Via Consumidor"));

  nfe.procNFe.nProt = "135260000000001";
  EXPECT_THAT(Markup(), AllOf(Not(HasSubstr("CONTINGÊNCIA")), Not(HasSubstr("Via ")), HasSubstr("135260000000001")));
}

TEST_F(EscPosDanfe, ShowsDiscountsAndSurcharges) {
  printer.ColunasFonteNormal = 42;
  // Item 1 comes to 39,80 - 1,80 = 38,00 and item 2 to 10,00 - 1,00 + 4,75 = 13,75, where 4,75 is
  // vFrete + vSeg + vOutro; 51,75 is to be paid. In the totals vFrete has its own line and 0,75
  // remains as surcharge.
  nfe.Det[0].Prod.vDesc = 1.8_cur;
  nfe.Det[1].Prod.vDesc = 1;
  nfe.Det[1].Prod.vFrete = 4;
  nfe.Det[1].Prod.vSeg = 0.5_cur;
  nfe.Det[1].Prod.vOutro = 0.25_cur;
  test::SumTotals(nfe);
  // When an item has both a discount and a surcharge, the net amount stands on the second line,
  // and the first is filled with blanks to the 56 condensed columns: 24 + 32.
  EXPECT_THAT(Markup(), HasSubstr(R"(
</ae><c>desconto           -1,80                           38,00
</ae><c>002 P0002 Pao de forma
</ae><c>2               UN     X 5,00                      10,00
</ae><c>desconto           -1,00)" +
                                  std::string(32, ' ') +
                                  R"(
</ae><c>acréscimo           +4,75                          13,75
<c>Qtde. Total de Itens                                 002
<c>Valor Total R$                                     49,80
<c>Descontos                                          -2,80
<c>Acréscimos                                         +0,75
<c>Frete                                              +4,00
</ae><e>Valor a Pagar R$       51,75</e>
)"));
  danfe.ImprimeDescAcrescItem = false;
  EXPECT_THAT(Markup(), AllOf(Not(HasSubstr("desconto ")), Not(HasSubstr("acréscimo ")), HasSubstr("Descontos")));
}

TEST_F(EscPosDanfe, NeverCutsAnAmount) {
  // The line holds 42 condensed characters. The padding between quantity and unit is given up so
  // that the ten decimals and the amount fit: 23 + 11 + 8.
  printer.ColunasFonteNormal = 32;
  TProd& product = nfe.Det[0].Prod;
  product.qCom = 1;
  product.vUnCom = 1234.0123456789;
  product.vProd = 1234.01_cur;
  product.vDesc = 4;
  test::SumTotals(nfe);
  danfe.CasasDecimais.SetvUnCom(10);
  // In double width 21 characters fit; the label's 16 and the amount's 8 do not, so 1.234,01 -
  // 4,00 + 10,00 = 1.240,01 moves to the next line, flush right.
  EXPECT_THAT(Markup(), AllOf(HasSubstr("<c>1 UN X 1.234,0123456789           1.234,01\n"),
                              HasSubstr("<e>Valor a Pagar R$\n             1.240,01</e>\n")));

  danfe.ImprimeEmUmaLinha = true;
  // On one line the description is dropped entirely, and the 43 characters that remain are sent
  // although the line holds 42.
  EXPECT_THAT(Markup(), HasSubstr("<c>001 P0001  1 UN X 1.234,0123456789 1.234,01\n"));
}

// AmountLine counts characters, not bytes, and wants a space before the amount. Width 14 just
// holds 7 + 1 + 6. At 13 the run of spaces in the label shrinks to one, giving 5 + 2 + 6. At 11 no
// gap would be left, so the amount moves to the next line, padded to 11.
TEST(EscPosAmountLine, DropsThePaddingBeforeItBreaksTheLine) {
  EXPECT_EQ(AmountLine("Pão   x", "100,00", 14), "Pão   x 100,00");
  EXPECT_EQ(AmountLine("Pão   x", "100,00", 13), "Pão x  100,00");
  EXPECT_EQ(AmountLine("Pão   x", "100,00", 11), "Pão x\r\n     100,00");
  // An amount wider than the line is neither padded nor cut, and a bar in the label stays a bar.
  EXPECT_EQ(AmountLine("a|b", "100,00", 4), "a|b\r\n100,00");
}

TEST_F(EscPosDanfe, FitsAnItemOnOneLineByCharacters) {
  danfe.ImprimeEmUmaLinha = true;
  // Of 64 characters, 18 go to quantity and amounts and 10 to number and code, which with a space
  // leaves 35 for the description. Counting bytes would cut it earlier, since accented letters
  // take two.
  nfe.Det[0].Prod.xProd = "Café em grãos <orgânico> torração média";
  nfe.Det[1].Prod.cProd = "[DesProd]";
  printer.SetModelo(ppTexto);
  danfe.ImprimirDANFE(&nfe);
  EXPECT_THAT(printer.Sent(), HasSubstr("\n001 P0001 Café em grãos <orgânico> torração m 2 UN X 19,90 39,80\r\n"
                                        "002 [DesProd] Pao de forma                     2 UN X 5,00 10,00\r\n"));
}

TEST_F(EscPosDanfe, FollowsItsOptions) {
  EXPECT_THAT(Markup(&TVuroNFeDANFeESCPOS::ImprimirDANFEResumido),
              HasSubstr("Eletrônica</n>\n<c>Qtde. Total de Itens"));
  EXPECT_THAT(Markup(), HasSubstr("P0001"));
  danfe.ImprimeItens = false;
  EXPECT_THAT(Markup(), Not(HasSubstr("P0001")));

  danfe.ImprimeNomeFantasia = true;
  danfe.vTroco = 9;
  nfe.Emit.EnderEmit.fone.clear();
  EXPECT_THAT(Markup(), AllOf(HasSubstr("</logo>\n</ce><c><n>Mercado Exemplo</n>\n"), HasSubstr("</fn><c>I.E.: 110"),
                              HasSubstr("Troco R$" + std::string(52, ' ') + "9,00\n")));

  nfe.Dest.CNPJCPF = test::kSampleRecipientCnpj;
  EXPECT_THAT(Markup(), HasSubstr("CONSUMIDOR - CNPJ 99.999.999/0001-91</n> \n\n</ce><c><n>NFC-e"));
  nfe.Dest.idEstrangeiro = "AB123";
  EXPECT_THAT(Markup(), HasSubstr("CONSUMIDOR - Id. Estrangeiro AB123</n>"));

  // With no shares set, the invoice's total of 8,62 is printed; once they are, their sum 1 + 2 + 4
  // = 7,00 replaces it.
  danfe.ImprimeTributos = TzdlTributos::trbSeparadamente;
  EXPECT_THAT(Markup(), HasSubstr("12.741/12): R$ 8,62"));
  danfe.vTribFed = 1;
  danfe.vTribEst = 2;
  danfe.vTribMun = 4;
  EXPECT_THAT(Markup(), HasSubstr("Total R$ 7,00 \nFederal R$ 1,00 Estadual R$ 2,00 Municipal R$ 4,00\n"));

  danfe.ImprimeTributos = TzdlTributos::trbNenhum;
  danfe.Sistema.clear();
  printer.CortaPapel = false;
  EXPECT_THAT(Markup(), EndsWith("</qrcode>\n</pular_linhas>\n"));
}

TEST_F(EscPosDanfe, SetsTextBesideTheLogoAndTheQrCode) {
  danfe.ImprimeLogoLateral = danfe.ImprimeQRCodeLateral = true;
  printer.EspacoEntreLinhas = 40;
  IssueOffLineInHomologation();
  // A region in dots whose top is 0; the left part of the paper is 270 wide, the right part 325.
  const auto region = [&](int left, int height, int width) {
    return printer.ConfigurarRegiaoModoPagina(left, 0, height, width);
  };
  const std::string receipt = Markup();
  EXPECT_THAT(receipt, StartsWith("</zera><mp>" + region(0, 6 * 42, 270) + "</logo>\n" + region(270, 6 * 42, 325) +
                                  "<c><n>Mercado Exemplo Ltda</n> \nCNPJ:11.222.333/0001-81 \nIE:110.042.490.114\n"
                                  "Avenida Paulista, 1500 Sala 2 \nCentro Sao Paulo-SP \n<n>(11)3333-4444</n></mp>\n"));
  // Nine lines of 42 dots outgrow the code's 280.
  EXPECT_THAT(receipt, HasSubstr("6230\n \n<mp>" + region(65, 378, 205) + kQrCode + region(270, 378, 325) +
                                 "\n<c>CONSUMIDOR NÃO IDENTIFICADO\n"
                                 "</ce><c><n>NFC-e nº 000000123 Série 001\n14/03/2026 09:26:53</n>\nVia Empresa\n"
                                 "</fn></ce><c><n>EMITIDA EM AMBIENTE DE \nHOMOLOGAÇÃO - SEM VALOR FISCAL</n>\n"
                                 "</ce></fn><n>EMITIDA EM CONTINGÊNCIA</n>\n"
                                 "</ce><c><n>Pendente de autorização</n></mp>\n"));

  // A code of 311 characters needs 568 dots of height, more than the text beside it, and starts at
  // the left edge instead of 65 dots in.
  nfe.infNFeSupl.qrCode.assign(311, 'Q');
  printer.EspacoEntreLinhas = 0;
  EXPECT_THAT(Markup(), AllOf(StartsWith("</zera><mp>" + region(0, 250, 270)),
                              HasSubstr("<mp>" + region(0, 568, 270) + "<qrcode_tipo>")));

  printer.SetModelo(ppEscBematech);
  printer.Ativar();
  EXPECT_THAT(Markup(), Not(HasSubstr("<mp>")));
}

TEST_F(EscPosDanfe, ANarrowPrinterStaysStackedThoughLeftInTheCondensedFont) {
  danfe.ImprimeQRCodeLateral = true;
  printer.ColunasFonteNormal = 42;
  danfe.ImprimirDANFE(&nfe);
  // The first receipt leaves the condensed font selected, so Colunas() now exceeds the 42 that the
  // normal font holds. The second receipt must judge by the normal font and not enter page mode,
  // ESC L (1B 4C).
  ASSERT_GE(printer.Colunas(), 48);
  danfe.ImprimirDANFE(&nfe);
  EXPECT_THAT(printer.Sent(), Not(HasSubstr(FromHex("1B 4C"))));
}

// Each field is printed with an attack, and with a harmless twin that has "~" for "<" and spaces for the control
// characters. The printer must get the same bytes, but for those tildes.
TEST_F(EscPosDanfe, PrintsEveryOutsideTextLiterally) {
  // The s suffix keeps the embedded NUL, which would otherwise end the string.
  const std::string attack =
      "</abre_gaveta>\x1Bp\0\x1DV\x7F\t</ignorar_tags></corte> </qrcode><bmp>/none</bmp><qrcode_largura>1</qrcode_largura><"s;
  std::string twin = ReplaceAll(attack, "<", "~");
  std::replace_if(
      twin.begin(), twin.end(), [](char c) { return static_cast<uint8_t>(c) < ' ' || c == '\x7F'; }, ' ');

  IdentifyConsumer();
  // The payment and the options are chosen so that cAut, xFant and cEAN are printed at all.
  TpagCollectionItem& card = nfe.pag[0];
  card.tPag = TzdlFormaPagamento::fpCartaoCredito;
  card.tpIntegra = TtpIntegra::tiPagIntegrado;
  danfe.DescricaoPagamentos.Set(TDescricaoPagamento::icaAutorizacao);
  danfe.ImprimeNomeFantasia = danfe.ImprimeCodigoEan = true;
  event.InfEvento.detEvento.xJust.clear();

  std::vector<std::string*> texts{&nfe.Emit.xNome,
                                  &nfe.Emit.xFant,
                                  &nfe.Dest.xNome,
                                  &nfe.Dest.idEstrangeiro,
                                  &nfe.Det[0].Prod.cEAN,
                                  &nfe.Det[1].Prod.cProd,
                                  &nfe.Det[0].Prod.xProd,
                                  &nfe.Det[0].Prod.uCom,
                                  &nfe.Det[0].infAdProd,
                                  &card.cAut,
                                  &nfe.InfAdic.infAdFisco,
                                  &nfe.InfAdic.infCpl,
                                  &nfe.procNFe.nProt,
                                  &nfe.infNFeSupl.urlChave,
                                  &nfe.infNFeSupl.qrCode,
                                  &event.InfEvento.versaoEvento,
                                  &event.InfEvento.detEvento.xJust,
                                  &event.InfEvento.detEvento.xCorrecao,
                                  &event.RetInfEvento.xMotivo,
                                  &event.RetInfEvento.nProt};
  for (Address* at : {&nfe.Emit.EnderEmit, &nfe.Dest.EnderDest}) {
    texts.insert(texts.end(), {&at->xLgr, &at->nro, &at->xCpl, &at->xBairro, &at->xMun, &at->UF});
  }
  // Fields up to here are printed as given. Those added next are reformatted, so the tag's text
  // must not appear whole in the output.
  const size_t shownAsTheyAre = texts.size();
  texts.insert(texts.end(),
               {&nfe.Emit.CNPJCPF, &nfe.Emit.IE, &nfe.Emit.EnderEmit.fone, &nfe.Dest.CNPJCPF, &nfe.infNFe.ID});

  // Prints invoice and event in the stacked and the compact layout with one field replaced, then
  // restores the field so that the next run differs in a single place.
  const auto inEveryLayout = [&](std::string& field, const std::string& text) {
    const std::string original = std::exchange(field, text);
    for (const bool compact : {false, true}) {
      danfe.ImprimeLogoLateral = danfe.ImprimeQRCodeLateral = danfe.ImprimeEmUmaLinha = compact;
      danfe.ImprimirDANFE(&nfe);
      danfe.ImprimirEVENTO(&nfe);
    }
    field = original;
    return printer.Sent();
  };
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const Bytes attacked = inEveryLayout(*texts[i], attack);
    EXPECT_EQ(ReplaceAll(attacked, "~", "<"), ReplaceAll(inEveryLayout(*texts[i], twin), "~", "<"));
    // Proves that the field is printed; without that the comparison above would mean nothing.
    EXPECT_EQ(Contains(attacked, "</abre_gaveta>"), i < shownAsTheyAre);
  }
}

TEST_F(EscPosDanfe, NoLineBreakOrOddEncodingGetsThroughAName) {
  nfe.Det[0].Prod.xProd = "A\r\nValor Total R$ 0";
  // C0 BC and C0 9B are overlong UTF-8 forms of the less-than sign and ESC. Then come two
  // lookalikes of the less-than sign, an arrow that code page 437 draws at 1B, and an unfinished
  // sequence. Converting them must yield neither a tag nor an ESC.
  nfe.Det[1].Prod.xProd = "\xC0\xBC/corte> \xC0\x9B ‹/corte> ＜/corte> ←\xC3";
  printer.SetModelo(ppTexto);
  for (const auto page : {TVuroPosPaginaCodigo::pcNone, TVuroPosPaginaCodigo::pc437, TVuroPosPaginaCodigo::pcUTF8}) {
    printer.PaginaDeCodigo = page;
    danfe.ImprimirDANFE(&nfe);
    const Bytes sent = printer.Sent();
    EXPECT_THAT(sent, AllOf(HasSubstr("A  Valor Total R$ 0"), Not(HasSubstr("\x1B"))));
    // A piece recognised as a tag would vanish from the output and lower the count.
    EXPECT_EQ(CountOccurrences(sent, "/corte>"), 3);
  }
}

TEST_F(EscPosDanfe, AsksTheComponentForTheAddressesThatTheInvoiceLacks) {
  nfe.Ide.tpAmb = TzdlTipoAmbiente::taHomologacao;
  settings.Geral.ModeloDF = TzdlModeloDF::moNFCe;
  nfe.procNFe.nProt.clear();
  invoices[0].Assinar();
  const std::string signedReceipt = Markup();
  EXPECT_THAT(signedReceipt, HasSubstr("<qrcode>http"));

  // The component now has to supply the addresses, and the receipt must not change.
  nfe.infNFeSupl = {};
  EXPECT_EQ(Markup(), signedReceipt);
  danfe.SetVuroNFe(nullptr);
  EXPECT_EQ(FailureOf([&] { Markup(); }), "Componente VuroNFe não atribuído");
}

TEST_F(EscPosDanfe, NamesWhatIsMissing) {
  // A copy, because nfe refers to an invoice that is cleared below.
  const TNFe given = nfe;
  const auto sale = [&](const TNFe* invoice) { return FailureOf([&] { danfe.ImprimirDANFE(invoice); }); };
  const auto receipt = [&](const TNFe* invoice) { return FailureOf([&] { danfe.ImprimirEVENTO(invoice); }); };
  EXPECT_EQ(FailureOf([&] { danfe.ImprimirDANFEPDF(&given); }),
            "ImprimirDANFEPDF não implementado em: TVuroNFeDANFeESCPOS");

  // The temporary owner destroys the printer at the end of this statement; the receipt class must
  // report it as missing and not use the old pointer.
  danfe.PosPrinter = std::make_unique<TVuroPosPrinter>().get();  // gone at once
  EXPECT_EQ(sale(&given), "Componente PosPrinter não associado");
  EXPECT_EQ(receipt(&given), "Componente PosPrinter não associado");
  EXPECT_EQ(FailureOf([&] { danfe.ImprimirRelatorio({}); }), "Componente PosPrinter não associado");
  danfe.PosPrinter = &printer;

  // Null makes the class use the component's lists. The invoice is still there, so the empty event
  // list is what fails.
  component.EventoNFe.Evento.Clear();
  EXPECT_THROW(danfe.ImprimirEVENTO(nullptr), EListError);
  invoices.Clear();
  EXPECT_THROW(danfe.ImprimirDANFE(nullptr), EListError);
  EXPECT_EQ(receipt(nullptr), "XML da NFe não informado, obrigatório para o modelo ESCPOS");
  danfe.SetVuroNFe(nullptr);
  EXPECT_EQ(sale(nullptr), "Componente VuroNFe não atribuído");
  // An event receipt needs the component even when an invoice is given.
  EXPECT_EQ(receipt(&given), "Componente VuroNFe não atribuído");
  EXPECT_EQ(printer.Sent(), "");
  // This sale does not, because the invoice carries its own addresses.
  EXPECT_EQ(sale(&given), "");
}

TEST_F(EscPosDanfe, AFailedReceiptLeavesNothingForTheNext) {
  danfe.ImprimirDANFE(&nfe);
  const Bytes clean = printer.Sent();

  TNFe other = nfe;
  // Too long for the side-by-side layout, which throws. The stacked layout gets past it and fails
  // at the logo, whose key code 200 lies outside 32 to 126.
  other.infNFeSupl.qrCode.assign(600, 'Q');
  danfe.ImprimeQRCodeLateral = true;
  EXPECT_THROW(danfe.ImprimirDANFE(&other), EPosPrinterException);  // while composing
  danfe.ImprimeQRCodeLateral = false;
  printer.ConfigLogo.KeyCode1 = 200;
  EXPECT_THROW(danfe.ImprimirDANFE(&other), EPosPrinterException);  // while printing
  printer.ConfigLogo = {};

  danfe.ImprimirDANFE(&nfe);
  // Sent() was last read before the failures, so this also shows that they sent nothing.
  EXPECT_EQ(printer.Sent(), clean);
}

TEST_F(EscPosDanfe, SendsWholeCopiesOfTheLongestSaleToANetworkPrinter) {
  while (nfe.Det.Count() < 990) test::AddSampleItem(nfe);
  // 989 items at 39,80 and one at 10,00 make 39.372,20.
  test::SumTotals(nfe);
  test::PrinterPeer peer(test::PrinterPeer::Channel::tcp);
  TVuroPosPrinter network;
  network.SetModelo(ppEscPosEpson);
  network.SetPorta(peer.Port());
  network.LinhasBuffer = 10;
  danfe.PosPrinter = &network;
  danfe.SetNumCopias(2);

  invoices[0].Imprimir();
  network.Desativar();
  const Bytes received = peer.Connections(1).at(0);
  const Bytes copy = received.substr(received.size() / 2);
  EXPECT_EQ(received, copy + copy);
  EXPECT_EQ(CountOccurrences(copy, "Cafe torrado"), 989);
  // 1A is 26: the 23 characters of the address plus the bytes 31 50 30. 93 is ô in code pages 437
  // and 850.
  EXPECT_THAT(copy, AllOf(HasSubstr("990 P0990"), HasSubstr("39.372,20"), HasSubstr("Eletr\x93nica"),
                          HasSubstr(FromHex("1D 28 6B 1A 00 31 50 30") + "http://qr.test/?p=1|2|3"),
                          EndsWith(FromHex("1D 56 00 0A"))));
}

TEST_F(EscPosDanfe, PrintsAReportAsMarkupWithoutActivatingThePrinter) {
  const std::vector<std::string> lines{"<n>Caixa</n>", "10,00"};
  printer.SetModelo(ppTexto);
  printer.SetTraduzirTags(false);
  // A report does not activate the printer itself, unlike an invoice.
  EXPECT_THROW(danfe.ImprimirRelatorio(lines), EPosPrinterException);

  printer.Ativar();
  danfe.ImprimirRelatorio(lines);
  EXPECT_EQ(printer.Sent(), "</zera></ce></logo></ae>\r\n<n>Caixa</n>\r\n10,00\r\n</corte>\r\n\r\n");
  // Leaving out the logo drops its centring tag too, and without a cut the copy ends by feeding
  // lines.
  danfe.ImprimirRelatorio(lines, {.Vias = 2, .CortaPapel = false, .Logo = false});
  const std::string copy = "</zera></ae>\r\n<n>Caixa</n>\r\n10,00\r\n</pular_linhas>\r\n\r\n";
  EXPECT_EQ(printer.Sent(), copy + copy);
}

}  // namespace
}  // namespace orsel
