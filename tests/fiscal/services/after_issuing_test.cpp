// Events, disabling and the queries, end to end through the local authority.
#include <fmt/format.h>

#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "tests/fiscal/services/service_fixture.h"

namespace orsel {
namespace {

using namespace test;
using enum TzdlTpEvento;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr char kJustification[] = "Emissão indevida para Silva & Filhos";
// The ampersand has to arrive escaped and the accents unchanged.
constexpr char kJustificationAsXml[] = "<xJust>Emissão indevida para Silva &amp; Filhos</xJust>";

class AfterIssuing : public AuthorityTest {
 protected:
  // Accents must stay, or the stored texts would not match the accented constants above.
  AfterIssuing() { settings.Geral.RetirarAcentos = false; }

  // Clears the list before adding, so whatever a test needs from an earlier invoice it has to copy
  // first. The check is an EXPECT because a fatal assertion cannot be used in a function that
  // returns a value.
  NotaFiscal& Issue(const TNFe& model = SampleNFe(), int nNF = 1) {
    invoices.Clear();
    NotaFiscal& invoice = Add(model, nNF);
    EXPECT_TRUE(component.Enviar(nNF, {.Sincrono = true}));
    return invoice;
  }

  static testing::AssertionResult IsEventProof(std::string_view xml) {
    return IsProof(xml, "procEventoNFe_v1.00.xsd", "infEvento");
  }

  // Reads the component's event list at the moment of the call, so after another event is sent it
  // speaks of that later run.
  const TRetInfEvento& Result(int position) { return component.EventoNFe.Evento[position].RetInfEvento; }
};

TEST_F(AfterIssuing, CancellationIsStoredAndShowsInTheNextConsultation) {
  const NotaFiscal& invoice = Issue();
  const std::string key = invoice.NumID();
  // Kept to prove further down that a consultation leaves this file byte for byte as it was.
  const Bytes authorised = StoredInvoice(key);

  ASSERT_TRUE(component.Cancelamento(kJustification, 5));

  // The name joins the event type, the key and a two-digit sequence: 110111, the 44 digits, then
  // 01.
  EXPECT_EQ(Result(0).NomeArquivo, folder / ("110111" + key + "01-procEventoNFe.xml"));
  const Bytes proof = ReadFileBytes(Result(0).NomeArquivo);
  EXPECT_TRUE(IsEventProof(proof));
  EXPECT_THAT(proof, HasSubstr(kJustificationAsXml));
  EXPECT_EQ(proof, kUtf8Declaration + Result(0).XML);
  // The 5 is the batch number that was passed to Cancelamento.
  EXPECT_THAT(Files("5-*"), ElementsAre("5-eve.xml", "5-ped-eve.xml"));

  component.Consultar();

  EXPECT_EQ(services.Consulta.Protocolo(), Result(0).nProt);
  EXPECT_EQ(services.Consulta.procEventoNFe()[0].RetEventoNFe.InfEvento.detEvento.xJust, kJustification);
  // The invoice in memory turns to 101 while its file keeps the authorised text. Changing the file
  // as well takes AtualizarXMLCancelado, which the next test sets.
  EXPECT_EQ(invoice.cStat(), 101);
  EXPECT_EQ(StoredInvoice(key), authorised);
  const Bytes composite = Stored(key + "-NFeDFe.xml");
  // Status 0 says that the joined file is well-formed XML; xmllint is given no schema here.
  EXPECT_EQ(RunCommand({"xmllint", "--noout", "-"}, composite).status, 0);
  EXPECT_THAT(composite, HasSubstr(ExtractElement(authorised, "nfeProc")));
  EXPECT_THAT(composite, HasSubstr(kJustificationAsXml));

  // The second cancellation has the same key and sequence and so the same file name, which is why
  // a refusal could damage the stored proof.
  EXPECT_THAT(FailureOf([&] { component.Cancelamento(kJustification); }), HasSubstr("Duplicidade de Evento"));
  EXPECT_EQ(Stored("110111" + key + "01-procEventoNFe.xml"), proof);

  // This file holds the invoice together with its event. Consulting an invoice loaded from it must
  // not write the invoice back over the whole, or the event would be gone.
  const std::string archived = folder.Write("archived.xml", composite);
  invoices.Clear();
  invoices.LoadFromFile(archived);
  component.Consultar();
  EXPECT_EQ(ReadFileBytes(archived), composite) << "the invoice alone is less";
}

TEST_F(AfterIssuing, ShowingTheCancellationInTheXmlKeepsTheSignedBytes) {
  TNFe sale = SampleNFe();
  sale.Det[0].Prod.xProd = "Café & Pão";
  const NotaFiscal& invoice = Issue(sale);
  // A copy of the signed element, taken before the consultation changes the invoice's XML. If even
  // one byte of it changed, the signature would no longer fit.
  const std::string signedElement(TextBetween(invoice.XML(), "<NFe ", "</NFe>"));
  ASSERT_TRUE(component.Cancelamento(kJustification));

  settings.Geral.AtualizarXMLCancelado = true;
  settings.Geral.RetirarAcentos = true;  // writing the invoice again would now give other bytes
  component.Consultar();

  const Bytes proof = StoredInvoice(invoice.NumID());
  EXPECT_TRUE(IsProof(proof));
  EXPECT_THAT(proof, HasSubstr(signedElement));
  // The protocol shown is now that of the cancellation and no longer that of the authorisation.
  EXPECT_THAT(proof, HasSubstr("<nProt>" + Result(0).nProt + "</nProt>"));
  EXPECT_THAT(proof, HasSubstr("<cStat>101</cStat>"));
}

TEST_F(AfterIssuing, CancellationBySubstitutionCountsAsOne) {
  // The substitute comes first, and only its key is kept, because the next call to Issue clears
  // the list. Invoice 1 is the one cancelled and invoice 2 the one that takes its place.
  const std::string substitute = Issue(SampleNFCe(), 2).NumID();
  const NotaFiscal& invoice = Issue(SampleNFCe(), 1);
  TDetEvento& details = AddEvent(teCancSubst, invoice.NumID()).detEvento;
  details.cOrgaoAutor = 35;
  details.verAplic = "1.0";
  details.nProt = invoice.NFe.procNFe.nProt;
  details.xJust = kJustification;
  details.chNFeRef = substitute;
  ASSERT_TRUE(component.EnviarEvento(1));
  ASSERT_EQ(Result(0).cStat, 135) << Result(0).xMotivo;

  component.Consultar(invoice.NumID());

  // The consultation must give the event's protocol, as it does after an ordinary cancellation.
  EXPECT_EQ(services.Consulta.Protocolo(), Result(0).nProt);
  EXPECT_THAT(services.Consulta.RetNFeDFe(), IsEmpty()) << "no invoice is loaded";
}

TEST_F(AfterIssuing, EachCorrectionLetterOfOneInvoiceGetsItsOwnResult) {
  const std::string key = Issue().NumID();
  // The letter is given no key. The file names below show that it takes the key of the issued
  // invoice.
  const auto addLetter = [this](int sequence) {
    TInfEvento& letter = component.CartaCorrecao.CCe.Evento.New().InfEvento;
    letter.nSeqEvento = sequence;
    letter.dhEvento = DateTime::Now();
    letter.detEvento.xCorrecao = fmt::format("Correção nº {}: leia-se <A & B>", sequence);
  };
  addLetter(1);
  ASSERT_TRUE(component.EnviarCartaCorrecao(1));
  // The first letter is still in the list, so the next call sends three events and not two.
  addLetter(2);
  addLetter(3);

  ASSERT_TRUE(component.EnviarCartaCorrecao(2));

  EXPECT_EQ(Result(0).cStat, 573) << "the first letter is a duplicate now";
  EXPECT_THAT(Result(0).XML, IsEmpty());
  EXPECT_NE(Result(1).nProt, Result(2).nProt);
  // Results follow the order of the list: letter 2 is at position 1 and its file name ends in 02.
  // The literal 0 in the format holds for sequences of one digit.
  for (const int sequence : {2, 3}) {
    const Bytes proof = Stored(fmt::format("110110{}0{}-procEventoNFe.xml", key, sequence));
    EXPECT_TRUE(IsEventProof(proof));
    EXPECT_THAT(proof, HasSubstr(fmt::format("Correção nº {}: leia-se &lt;A &amp; B&gt;", sequence)));
    EXPECT_THAT(proof, HasSubstr("<nProt>" + Result(sequence - 1).nProt + "</nProt>"));
  }
}

TEST_F(AfterIssuing, RepeatedDisablingKeepsTheFirstProof) {
  // The CNPJ is passed with its punctuation, while the file name below needs the bare digits.
  const auto disable = [this](int first, int last) {
    return component.Inutilizar("11.222.333/0001-81", kJustification, 2026, 1, first, last);
  };
  const TNFeInutilizacao& service = services.Inutilizacao;

  ASSERT_TRUE(disable(10, 12));

  // The first piece is state 35, year 26 and the CNPJ 11222333000181. Model, series and the two
  // numbers follow, padded with zeros to fixed widths, so series 1 becomes 001 and number 10
  // becomes 000000010.
  const std::string prefix =
      "352611222333000181"
      "55"
      "001"
      "000000010"
      "000000012";
  ASSERT_EQ(service.NomeArquivo, folder / (prefix + "-procInutNFe.xml"));
  const Bytes proof = ReadFileBytes(service.NomeArquivo);
  EXPECT_TRUE(IsProof(proof, "procInutNFe_v4.00.xsd", "infInut"));
  EXPECT_THAT(proof, HasSubstr(kJustificationAsXml));
  EXPECT_THAT(proof, HasSubstr("<nProt>" + service.Protocolo + "</nProt>"));

  // A refused repetition speaks of the one proof that is stored: the first, or when that is gone, its own.
  EXPECT_THAT(FailureOf([&] { disable(10, 12); }), HasSubstr("Já existe pedido"));
  EXPECT_EQ(Stored(prefix + "-procInutNFe.xml"), proof);
  EXPECT_EQ(service.XML_ProcInutNFe(), proof);
  RemoveFile(service.NomeArquivo);
  EXPECT_THROW(disable(10, 12), EVuroDFeException);
  EXPECT_THAT(Stored(prefix + "-procInutNFe.xml"), HasSubstr("<cStat>563</cStat>"));
  EXPECT_EQ(service.XML_ProcInutNFe(), Stored(prefix + "-procInutNFe.xml"));

  // The earlier calls left a protocol and a file name in the service. After a request without an
  // answer both must be empty, or a caller could take the proof of 10 to 12 for one of 20 to 21.
  authority.FailNext(kDisablingService, LocalAuthority::Fault::droppedConnection);
  EXPECT_THROW(disable(20, 21), EVuroDFeException);
  EXPECT_THAT(service.Protocolo, IsEmpty());
  EXPECT_THAT(service.NomeArquivo, IsEmpty());
}

TEST_F(AfterIssuing, DistributionNamesAndSavesEachKindOfDocument) {
  const TDistribuicaoDFe& service = services.DistribuicaoDFe;
  ASSERT_TRUE(component.DistribuicaoDFePorUltNSU(35, kCertificateCnpj, "0"));
  // Nothing has been issued yet, so the answer is that there are no documents.
  EXPECT_EQ(service.retDistDFeInt().cStat, 137);

  TNFe sale = SampleNFCe();  // with this model configured the service must still be found
  sale.Emit.xNome = "Açougue & Cia";
  const std::string key = Issue(sale).NumID();
  ASSERT_TRUE(component.Cancelamento(kJustification));
  const TempFolder downloads;
  // Set after the cancellation, so the proof that the cancellation itself stored is not in this
  // folder, and whatever is found here came from the distribution.
  settings.Arquivos.DownloadNFe.PathDownload = settings.Arquivos.PathEvento = downloads.Path();
  const auto downloaded = [&] { return ListFilesByMask(downloads / "*", false); };

  ASSERT_TRUE(component.DistribuicaoDFePorUltNSU(35, kCertificateCnpj, "0"));

  const std::vector<std::string> names = {key + "-resNFe.xml", key + "-nfe.xml", "110111" + key + "01-resEventoNFe.xml",
                                          "110111" + key + "01-procEventoNFe.xml"};
  EXPECT_THAT(service.ListaArqs(), ElementsAreArray(names));
  // The list names all four documents, but just the two invoice files are written until
  // SalvarEvento is set.
  EXPECT_THAT(downloaded(), testing::UnorderedElementsAre(names[0], names[1]));
  EXPECT_TRUE(IsProof(ReadFileBytes(downloads / names[1])));
  EXPECT_EQ(service.retDistDFeInt().docZip[0].resDFe.xNome, "Açougue & Cia");

  settings.Arquivos.SalvarEvento = true;
  ASSERT_TRUE(component.DistribuicaoDFePorChaveNFe(35, kCertificateCnpj, key));
  // The two event files have joined the two invoice files, which are written again under the same
  // names.
  EXPECT_THAT(downloaded(), SizeIs(4));
  EXPECT_TRUE(IsEventProof(ReadFileBytes(downloads / names[3])));

  ASSERT_TRUE(component.DistribuicaoDFePorNSU(35, kCertificateCnpj, " 3 "));
  // The number is accepted with blanks around it. NSU 3 is the third document, at position 2 in
  // the list of names.
  EXPECT_THAT(service.ListaArqs(), ElementsAre(names[2]));
}

TEST_F(AfterIssuing, RegistryIsAskedByTheLastCriterionAndInEachStatesForm) {
  TNFeConsultaCadastro& service = services.ConsultaCadastro;
  service.SetIE("110042490114");
  service.SetCNPJ(kSampleRecipientCnpj);
  service.SetCPF("");

  // Whatever form a state's service answers in, the caller must find the same fields filled.
  for (const char* state : {"MT", ""}) {
    service.UF = state;
    ASSERT_TRUE(service.Executar()) << service.Msg();
    EXPECT_EQ(service.RetConsCad().InfCad[0].CNPJ, kSampleRecipientCnpj);
    EXPECT_EQ(service.RetConsCad().InfCad[0].xNome, "Comércio de Teste & Cia");
  }
  EXPECT_EQ(service.UF, "SP");
}

TEST_F(AfterIssuing, SecurityCodesReachTheCallerButNoFileOrLog) {
  settings.Geral.ModeloDF = TzdlModeloDF::moNFCe;
  settings.WebServices.Salvar = true;
  using enum TzdlIndOperacao;

  ASSERT_TRUE(component.AdministrarCSC("11222333", ioConsultaCSC, 0, ""));
  // The caller needs the code in clear, so masking must touch only what is written and logged.
  EXPECT_EQ(services.AdministrarCSCNFCe.retAdmCSCNFCe().dadosCsc[0].codigoCsc, kCsc);
  clock.Sleep(std::chrono::seconds(1));  // the files are named after the second
  ASSERT_TRUE(component.AdministrarCSC("11222333", ioRevogaCSC, kCscId, kCsc));

  // Two calls leave eight files. Had the second reused the names of the first, fewer would remain
  // and the check of their contents would miss some.
  ASSERT_THAT(Files(), SizeIs(8));
  for (const std::string& name : Files()) EXPECT_THAT(Stored(name), Not(HasSubstr(kCsc))) << name;
  // Position 1 is the request of the second call, the revocation, which is the one that carries a
  // code.
  EXPECT_THAT(Stored(Files("*-ped-csc.xml")[1]), testing::ContainsRegex(R"(<codigoCsc>\*+</codigoCsc>)"));
  EXPECT_THAT(log, testing::Each(Not(HasSubstr(kCsc))));
  // The code has been revoked above, so revoking it again has to fail.
  EXPECT_THAT(FailureOf([&] { component.AdministrarCSC("11222333", ioRevogaCSC, kCscId, kCsc); }),
              HasSubstr("Rejeição"));
}

TEST_F(AfterIssuing, PassThroughReachesAServiceByItsActionAlone) {
  TNFeEnvioWebService& service = services.EnvioWebService;
  service.URLEnvio = authority.Url("NFe_SP_H", kStatusService);
  service.SoapActionEnvio = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
  service.XMLEnvio =
      fmt::format(R"(<consStatServ {} versao="4.00"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>)",
                  kNFeNamespaceAttribute);

  ASSERT_TRUE(service.Executar());

  // The pattern must match the whole text, so the SOAP envelope has to be gone and nfeResultMsg
  // must be the outermost element.
  EXPECT_THAT(service.RetWS(), testing::MatchesRegex("<nfeResultMsg .*<cStat>107</cStat>.*</nfeResultMsg>"));
  EXPECT_EQ(service.Versao(), "4.00");
  EXPECT_THAT(Files(), IsEmpty());
}

}  // namespace
}  // namespace orsel
