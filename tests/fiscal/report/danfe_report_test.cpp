/*
 * Checks the base of the printed invoice report: its link with the component, the folder for PDF
 * files and the texts it prepares for printing. A recording report stands in for a real one and
 * keeps the printed invoices in a list. Most tests call the formatting methods directly and
 * compare the strings, in which CRLF separates lines.
 */
#include "fiscal/report/danfe_report.h"

#include <optional>

#include "tests/support/issuer.h"
#include "tests/support/recording_danfe.h"
#include "tests/support/sample_invoices.h"

namespace orsel {
namespace {

using test::FailureOf;
using test::RecordingDanfe;

TEST(DanfeLink, RunsBothWaysAndEndsWithEitherSide) {
  // The optionals let the test end either side of a link at a chosen moment.
  std::optional<TVuroNFe> first(std::in_place);
  TVuroNFe second;
  std::optional<RecordingDanfe> danfe(std::in_place);
  RecordingDanfe other;

  first->SetDANFE(&*danfe);
  // A component has one report: setting another must also clear the link that the former one
  // holds.
  first->SetDANFE(&other);
  EXPECT_EQ(danfe->VuroNFe(), nullptr);
  EXPECT_EQ(other.VuroNFe(), &*first);

  // Linking from the report's side takes it away from its former component.
  other.SetVuroNFe(&second);
  EXPECT_EQ(first->DANFE(), nullptr);
  EXPECT_EQ(second.DANFE(), &other);

  first->SetDANFE(&other);
  danfe->SetVuroNFe(&second);
  // Either side can go first. The other must then hold null, so that printing gives a message
  // instead of following a dead pointer.
  first.reset();
  danfe.reset();
  EXPECT_EQ(other.VuroNFe(), nullptr);
  EXPECT_EQ(FailureOf([&] { second.NotasFiscais.Imprimir(); }), "Componente DANFE não associado.");
}

class Report : public test::IssuerTest {
 protected:
  Report() { component.SetDANFE(&danfe); }

  // Destroyed before the base fixture, so the link has to end from the report's side.
  RecordingDanfe danfe;
};

TEST_F(Report, TheComponentPrintsThroughIt) {
  danfe.SetTipoDANFE(TzdlTipoImpressao::tiNFCe);
  NotaFiscal& invoice = invoices.Add();
  // A new invoice takes its print format from the linked report.
  EXPECT_EQ(invoice.NFe.Ide.tpImp, TzdlTipoImpressao::tiNFCe);
  invoice.Imprimir();
  invoices.ImprimirCancelado();
  // The collection prints without naming an invoice, which the list shows as null.
  EXPECT_THAT(danfe.printed, testing::ElementsAre(&invoice.NFe, nullptr));
  EXPECT_TRUE(danfe.Cancelada);
  EXPECT_EQ(FailureOf([&] { component.ImprimirInutilizacao(); }),
            "ImprimirINUTILIZACAO não implementado em: RecordingDanfe");
}

TEST_F(Report, ThePdfFolderCanFollowTheInvoiceFolders) {
  EXPECT_EQ(danfe.PathPDF(), HostExeFolder() + "pdf/");
  // The blank at the end is trimmed and a slash added.
  danfe.SetPathPDF(folder / "pdf ");
  danfe.UsaSeparadorPathPDF = true;
  TArquivosConfNFe& files = settings.Arquivos;
  files.SepararPorCNPJ = files.SepararPorAno = files.AdicionarLiteral = files.EmissaoPathNFe = true;
  // The folder options add nothing while there is no invoice to take issuer, year and model from.
  EXPECT_EQ(danfe.PathPDF(), folder / "pdf/");

  AddInvoice(test::SampleNFCe()).NFe.Ide.dEmi = DateTime::FromParts(2019, 1, 2);
  EXPECT_EQ(danfe.PathPDF(), folder / "pdf/11222333000181/2019/NFCe/");
}

TEST_F(Report, FormatsFiguresByPlacesOrByMask) {
  EXPECT_EQ(danfe.FormatarQuantidade(3, false), "3");
  // A whole number has no decimals here, while a fraction gets two.
  EXPECT_EQ(danfe.FormatarQuantidade(1234.5, false), "1.234,50");
  EXPECT_EQ(danfe.ManterQuantidades(3, 36), "3,00\r\n36,00");
  EXPECT_EQ(danfe.ManterVprod(1010, 0.5_cur), "1.009,50");
  EXPECT_EQ(danfe.ManterdvTotTrib(5), "0,00");

  // The places are held between 0 and 10: -1 gives "1234" and 12 gives ten decimals.
  danfe.CasasDecimais.SetqCom(-1);
  danfe.CasasDecimais.SetvUnCom(12);
  EXPECT_EQ(danfe.ManterQuantidades(1234, 0), "1234");
  EXPECT_EQ(danfe.ManterValoresUnitarios(0.5, 0), "0,5000000000");
  danfe.CasasDecimais.Formato = TDetFormato::tdetMascara;
  // With a mask the number of places set above no longer counts; the point of the mask is printed
  // as a comma.
  danfe.CasasDecimais.MaskvUnCom = "0.000";
  EXPECT_EQ(danfe.ManterValoresUnitarios(1234.5, 1), "1234,500\r\n1,000");
}

TEST_F(Report, DescribesAnItem) {
  TNFe nfe;
  TDetCollectionItem& item = nfe.Det.New();
  item.Prod.xProd = "Arroz";
  EXPECT_EQ(danfe.ManterXProd(nfe, 0), "Arroz");
  item.infAdProd = " tipo 1;5 kg ";
  // A semicolon becomes a line break, or " - " when breaks are turned off, and the outer blanks
  // go.
  EXPECT_EQ(danfe.ManterXProd(nfe, 0), "Arroz\r\ntipo 1\r\n5 kg");
  danfe.QuebraLinhaEmDetalhamentos = false;
  EXPECT_EQ(danfe.ManterinfAdProd(nfe, 0), " - tipo 1 - 5 kg");
  // An index past the end or below zero gives an empty text.
  EXPECT_EQ(danfe.ManterXProd(nfe, 1) + danfe.ManterinfAdProd(nfe, -1), "");
  danfe.ExibeInforAdicProduto = TinfAdcProd::infSeparadamente;
  EXPECT_EQ(danfe.ManterXProd(nfe, 0), "Arroz");

  EXPECT_EQ(danfe.ManterCodigo("789", " 1 "), "1");
  danfe.ImprimeCodigoEan = true;
  EXPECT_EQ(danfe.ManterCodigo(" 789", "1"), "789");
  // "SEM GTIN" is no bar code, so the product's own code is printed.
  EXPECT_EQ(danfe.ManterCodigo("SEM GTIN", "1"), "1");
  EXPECT_EQ(danfe.ManterUnidades(" CX", "UN "), "CX\r\nUN");
}

TEST_F(Report, LabelsADocumentByItsDigits) {
  // The digits decide, 11 for a CPF and 14 for a CNPJ; the punctuation is printed as given.
  EXPECT_EQ(danfe.TrataDocumento("529.982.247-25"), " CPF: 529.982.247-25");
  EXPECT_EQ(danfe.TrataDocumento("11.222.333/0001-81"), " CNPJ: 11.222.333/0001-81");
  EXPECT_EQ(danfe.TrataDocumento(""), "");
}

TEST_F(Report, JoinsTheAdditionalInformation) {
  TNFe nfe;
  TInfAdic& info = nfe.InfAdic;
  info.infAdFisco = "fisco";
  EXPECT_EQ(danfe.ManterInfAdFisco(nfe), "fisco");
  info.infCpl = "mais";
  // The separator appears only when more text follows, and is not doubled after a semicolon, as
  // the next lines show.
  EXPECT_EQ(danfe.ManterInfAdFisco(nfe), "fisco; ");
  info.infAdFisco = "fisco;";
  EXPECT_EQ(danfe.ManterInfAdFisco(nfe), "fisco;");

  info.obsCont.New(Observation{"a", "1"});
  info.obsCont.New(Observation{"b", "2"});
  info.procRef.New().nProc = "77";
  EXPECT_EQ(danfe.ManterInfContr(nfe), "a: 1;b: 2; ");
  EXPECT_EQ(danfe.ManterObsFisco(nfe), "");
  EXPECT_EQ(danfe.ManterProcreferenciado(nfe), "PROCESSO OU ATO CONCESSÓRIO Nº: 77 - ORIGEM: SEFAZ; ");
}

}  // namespace
}  // namespace orsel
