#include "fiscal/vuro_nfe.h"

#include <memory>

#include "fiscal/mail/mail.h"
#include "foundation/files.h"
#include "foundation/xml_text.h"
#include "tests/support/issuer.h"
#include "tests/support/recording_danfe.h"
#include "tests/support/sample_invoices.h"

namespace orsel {
namespace {

using test::FailureOf;
using testing::ElementsAre;

using Component = test::IssuerTest;

TEST_F(Component, SavesXmlBehindExactlyOneDeclaration) {
  const std::string expected = kUtf8Declaration + std::string("<a>ç</a>");
  EXPECT_TRUE(component.Gravar("a.xml", "<a><-><->ç</a>"));
  EXPECT_TRUE(component.Gravar("b.xml", expected, folder / "new"));
  EXPECT_TRUE(component.Gravar(folder / "own\\c.xml", "<a>ç</a>", folder / "new"));
  for (const char* name : {"a.xml", "new/b.xml", "own/c.xml"}) EXPECT_EQ(ReadFileBytes(folder / name), expected);
}

TEST_F(Component, ErrorsAreLoggedAndRaisedUnlessHandled) {
  std::vector<std::string> log;
  bool handle = false;
  component.OnGerarLog = [&](const std::string& line, bool& handled) {
    log.push_back(line);
    handled = handle;
  };
  const std::string message = "Erro ao salvar.\r\nNome de arquivo não informado";
  EXPECT_EQ(FailureOf([&] { component.Gravar(folder.Path(), "<a/>"); }), message);
  handle = true;
  EXPECT_FALSE(component.Gravar(folder.Write("file", "x") + "/a.xml", "<a/>"));
  EXPECT_THAT(log, ElementsAre("ERRO: " + message, testing::StartsWith("ERRO: Erro ao salvar.\r\n")));
}

TEST(ModelRules, IdentifiesTheSchemaOfADocument) {
  using enum TSchemaNFe;
  const std::pair<const char*, TSchemaNFe> kCases[] = {
      {"<infEvento/><infNFe/>", schNfe},
      {"<infCanc/>", schcancNFe},
      {"<infInut/>", schInutNFe},
      {"<tpEvento>110111</tpEvento>", schNfe},
      {"<infEvento><tpEvento> 110111 </tpEvento>", schEnvEventoCancNFe},
      {"<infEvento><tpEvento>210240</tpEvento>", schEnvConfRecebto},
      {"<infEvento><tpEvento>110140</tpEvento>", schEnvEPEC},
      {"<infEvento><tpEvento>110112</tpEvento>", schEnvCCe},
  };
  for (const auto& [xml, schema] : kCases) EXPECT_EQ(TVuroNFe::IdentificaSchema(xml), schema) << xml;
}

TEST(ModelRules, TheAuthorisationServiceBeginsWithLayout310ButNotForAmazonasNFCe) {
  using enum TzdlVersaoDF;
  using enum TzdlModeloDF;
  EXPECT_FALSE(TVuroNFe::EhAutorizacao(ve300, moNFe, 35));
  EXPECT_FALSE(TVuroNFe::EhAutorizacao(ve310, moNFCe, 13));
  EXPECT_TRUE(TVuroNFe::EhAutorizacao(ve310, moNFe, 13));
  EXPECT_TRUE(TVuroNFe::EhAutorizacao(ve310, moNFCe, 35));
  EXPECT_TRUE(TVuroNFe::EhAutorizacao(ve400, moNFCe, 13));
}

TEST(ModelRules, BuildsTheContingencyKey) {
  TNFe nfe;
  nfe.Ide.tpNF = TzdlTipoNFe::tnSaida;
  nfe.Ide.tpEmis = TzdlTipoEmissao::teFSDA;
  nfe.Ide.dEmi = DateTime::FromParts(2024, 3, 7);
  nfe.Emit.EnderEmit.cMun = 3550308;
  nfe.Dest.EnderDest.cMun = 3304557;
  nfe.Dest.CNPJCPF = "52998224725";
  nfe.Total.ICMSTot.vNF = 1234.125_cur;
  nfe.Total.ICMSTot.vICMS = 1;
  EXPECT_EQ(TVuroNFe::GerarChaveContingencia(nfe), "335000529982247250000000012341212070");
  nfe.Ide.tpNF = TzdlTipoNFe::tnEntrada;
  EXPECT_EQ(TVuroNFe::GerarChaveContingencia(nfe), "355000529982247250000000012341212075");
  nfe.Dest.EnderDest.UF = "EX";
  nfe.Ide.tpEmis = TzdlTipoEmissao::teOffLine;
  EXPECT_EQ(TVuroNFe::GerarChaveContingencia(nfe), "990000000000000000000000012341212071");
}

class Mailing : public test::IssuerTest {
 protected:
  Mailing() {
    component.MAIL = mail.get();
    component.OnStatusChange = [this](TVuroDFe&) { statuses.push_back(component.Status()); };
    mail->From = "loja@example.com";
    mail->OnBeforeMailProcess = [this](TVuroMail& sending) {
      message = sending;
      throw EMailAborted();
    };
    danfe.SetPathPDF(folder.Path());
  }

  std::vector<std::string> Attachments() const {
    std::vector<std::string> list;
    for (const TMailAttachment& attachment : message.Attachments)
      list.push_back(attachment.FileName + "=" + attachment.Stream);
    return list;
  }

  std::unique_ptr<TVuroMail> mail = std::make_unique<TVuroMail>();
  test::RecordingDanfe danfe;
  MailMessage message;
  std::vector<TStatusVuroNFe> statuses;
  const EmailRequest request{.Para = "ana@example.com",
                             .Assunto = "Nota",
                             .Mensagem = {"<b>Olá</b>"},
                             .CC = {"cc@example.com"},
                             .ReplyTo = {"re@example.com"},
                             .Anexos = {folder.Write("extra.txt", "extra")}};
};

TEST_F(Mailing, AnInvoiceGoesWithItsXmlAndThePdfThatTheDanfeWrote) {
  component.SetDANFE(&danfe);
  NotaFiscal& invoice = AddInvoice(test::SampleNFe());
  EXPECT_THROW(invoice.EnviarEmail(request), EMailAborted);

  EXPECT_THAT(Attachments(), ElementsAre(invoice.NumID() + "-nfe.xml=" + invoice.XMLOriginal(), "extra.txt=extra",
                                         "own-name.pdf=invoice"));
  EXPECT_THAT(message.Header.ToList, ElementsAre("ana@example.com"));
  EXPECT_THAT(message.Header.CCList, ElementsAre("cc@example.com"));
  EXPECT_THAT(message.ReplyTo, ElementsAre("re@example.com"));
  EXPECT_THAT(message.Body, ElementsAre("<b>Olá</b>"));
  EXPECT_THAT(message.AltBody, ElementsAre("Olá"));
  EXPECT_THAT(statuses, ElementsAre(TStatusVuroNFe::stNFeEmail, TStatusVuroNFe::stIdle));
}

TEST_F(Mailing, AnEventNeedsADanfeAndEverythingAMailComponent) {
  EXPECT_EQ(FailureOf([&] { component.EnviarEmailEvento(request); }), "Componente DANFE não associado.");
  component.SetDANFE(&danfe);
  EXPECT_THROW(component.EnviarEmailEvento(request), EMailAborted);
  EXPECT_THAT(Attachments(), ElementsAre("extra.txt=extra", "own-name.pdf=event"));

  mail.reset();
  EXPECT_EQ(FailureOf([&] { component.EnviarEmail(request); }), "Componente VuroMail não associado");
  EXPECT_THROW(invoices.Add().EnviarEmail(request), EVuroNFeException);
}

}  // namespace
}  // namespace orsel
