// Authorisation and consultation, end to end through the local authority.
#include <fmt/format.h>

#include <chrono>
#include <filesystem>

#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "tests/fiscal/services/service_fixture.h"

namespace orsel {
namespace {

using namespace std::chrono_literals;
using namespace test;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using Fault = LocalAuthority::Fault;

// The way a single consumer sale is sent: the protocol comes in the same answer and no receipt has
// to be polled.
constexpr SendOptions kLikeATill{.Sincrono = true, .Zipado = true};
// Holds the characters that XML must escape, so the tests can tell whether a reason is unescaped
// for the caller and escaped again in the stored proof.
constexpr char kLateReason[] = "Autorizado o uso da NF-e, autorização fora de prazo <SEFAZ & Cia>";
constexpr char kLateReasonAsXml[] = "autorização fora de prazo &lt;SEFAZ &amp; Cia&gt;</xMotivo>";

using Issuing = AuthorityTest;

TEST_F(Issuing, StatusQueryReportsARunningService) {
  settings.WebServices.AjustaAguardaConsultaRet = true;
  ASSERT_TRUE(services.StatusServico.Executar()) << services.StatusServico.Msg();
  EXPECT_EQ(services.StatusServico.xMotivo(), "Serviço em Operação");
  // The status answer sets this wait itself, in milliseconds.
  EXPECT_EQ(settings.WebServices.AguardarConsultaRet, 1000U);
}

TEST_F(Issuing, NfceGoesSynchronousAndCompressed) {
  // The verdict is tied to the invoice number, 7, and not to the batch number, 12.
  authority.SetVerdict(7, 150, kLateReason);
  TNFe sale = SampleNFCe();
  sale.Det[1].Prod.xProd = "Pão & Açúcar <500 g>";
  settings.Geral.RetirarAcentos = false;
  const NotaFiscal& invoice = Add(sale, 7);

  ASSERT_TRUE(component.Enviar(12, kLikeATill));

  EXPECT_EQ(invoice.cStat(), 150);
  EXPECT_EQ(invoice.Msg(), kLateReason);
  const Bytes proof = StoredInvoice(invoice.NumID());
  // File and memory must hold the same bytes, so either can serve as the proof.
  EXPECT_EQ(proof, invoice.XML());
  EXPECT_TRUE(IsProof(proof));
  EXPECT_THAT(proof, HasSubstr(kLateReasonAsXml));
  EXPECT_THAT(proof, HasSubstr("Pão &amp; Açúcar &lt;500 g&gt;"));
  EXPECT_THAT(proof, HasSubstr("<nProt>" + invoice.NFe.procNFe.nProt + "</nProt>"));
  EXPECT_THAT(Files(), ElementsAre("12-env-lot.xml", "12-pro-lot.xml", invoice.NumID() + "-nfe.xml"));

  // The next batch is plain again.
  invoices.Clear();
  Add(SampleNFCe(), 8);
  ASSERT_TRUE(component.Enviar(13, {.Sincrono = true}));
  const auto requests = authority.Requests();
  ASSERT_EQ(requests.size(), 2U);
  EXPECT_EQ(requests[0].section, "NFCe_SP_H");
  // The action alone tells the service that the content is compressed, so it has to change back
  // with the next plain batch.
  EXPECT_THAT(requests[0].action, EndsWith("/nfeAutorizacaoLoteZIP"));
  EXPECT_THAT(requests[1].action, EndsWith("/nfeAutorizacaoLote"));
}

TEST_F(Issuing, BatchOfFiftyIsPolledUntilProcessed) {
  // Two answers say that the batch is still pending and the third brings the result, hence the
  // three receipt requests below.
  authority.KeepBatchesPending(2);
  // The last invoice gets a verdict of its own, which shows whether each protocol reaches its own
  // invoice in a full batch.
  authority.SetVerdict(50, 150, kLateReason);
  settings.WebServices.AguardarConsultaRet = 300;
  for (int number = 1; number <= 50; ++number) Add(SampleNFe(), number);
  std::vector<TStatusVuroNFe> statuses;
  component.OnStatusChange = [&](TVuroDFe&) { statuses.push_back(component.Status()); };

  ASSERT_TRUE(component.Enviar(1));

  EXPECT_EQ(authority.RequestCount(kReceiptService), 3);
  // The total fits one wait of 300 ms before the first query and 1000 ms before each of the two
  // repeats.
  EXPECT_EQ(clock.Slept(), 2300ms);
  using enum TStatusVuroNFe;
  // The repeated queries add no status changes: the whole polling counts as one stNFeRetRecepcao.
  EXPECT_THAT(statuses, ElementsAre(stNFeRecepcao, stIdle, stNFeRetRecepcao, stIdle));
  // For a batch the service reports the key and status of the first invoice, so 100 here although
  // the last one has 150.
  EXPECT_EQ(services.Retorno.ChaveNFe, invoices[0].NumID());
  EXPECT_EQ(services.Retorno.cStat(), 100);
  for (const NotaFiscal& invoice : invoices) {
    const Bytes proof = StoredInvoice(invoice.NumID());
    ASSERT_TRUE(IsProof(proof));
    ASSERT_THAT(proof, HasSubstr("<chNFe>" + invoice.NumID() + "</chNFe>"));
  }
  EXPECT_THAT(invoices.Last().XML(), HasSubstr(kLateReasonAsXml));
}

TEST_F(Issuing, PollingGivesUpAndTheReceiptCanBeFetchedLater) {
  authority.KeepBatchesPending(2);
  // One further attempt after the first makes two queries, which use up both pending answers. The
  // next query for the same receipt, made below, therefore gets the result.
  settings.WebServices.SetTentativas(1);
  const NotaFiscal& invoice = Add(SampleNFe(), 1);

  EXPECT_EQ(FailureOf([&] { component.Enviar(1); }), "Lote em processamento");
  EXPECT_EQ(authority.RequestCount(kReceiptService), 2);

  // Recibo only reads: it returns the protocols and leaves the invoices alone. Retorno, run
  // afterwards, is what gives the protocol to the invoice and stores the proof.
  services.Recibo.SetRecibo(services.Enviar.Recibo());
  ASSERT_TRUE(services.Recibo.Executar());
  EXPECT_EQ(services.Recibo.NFeRetorno().ProtDFe[0].cStat, 100);
  EXPECT_FALSE(invoice.Confirmada());

  ASSERT_TRUE(services.Retorno.Executar());
  EXPECT_TRUE(IsProof(StoredInvoice(invoice.NumID())));
}

TEST_F(Issuing, SynchronousBatchAnsweredWithAReceiptIsPolled) {
  // The caller asked for a direct answer, but the authority may still reply with a receipt. The
  // component has to follow it, or the invoice would stay without its protocol.
  authority.AnswerSynchronousBatchesWithReceipt();
  const NotaFiscal& invoice = Add(SampleNFCe(), 1);

  ASSERT_TRUE(component.Enviar(1, kLikeATill));

  EXPECT_EQ(invoice.cStat(), 100);
  EXPECT_TRUE(IsProof(StoredInvoice(invoice.NumID())));
}

TEST_F(Issuing, MixedBatchStoresTheDeniedAndListsTheRejected) {
  // A denial is final and comes with a protocol, so its invoice is stored like an authorised one.
  // A rejection settles nothing, and with SalvarApenasNFeProcessadas set no file is kept for it.
  authority.SetVerdict(2, 302, "Uso Denegado: Irregularidade fiscal do destinatário");
  authority.SetVerdict(3, 778, "Rejeição: Informado NCM inexistente");
  settings.Arquivos.SalvarApenasNFeProcessadas = true;
  for (int number = 1; number <= 3; ++number) Add(SampleNFe(), number);

  ASSERT_TRUE(component.Enviar(1));

  // Each line reads number, arrow, status and reason, so 3->778 is invoice 3. Sending still
  // succeeds, because the batch as a whole was processed.
  EXPECT_EQ(services.Retorno.Msg(), "Nota(s) não confirmadas:\r\n3->778-Rejeição: Informado NCM inexistente\r\n");
  EXPECT_THAT(Files("*-nfe.xml"), testing::SizeIs(2));
  EXPECT_TRUE(IsProof(StoredInvoice(invoices[1].NumID())));

  // A new run forgets the rejection, but no protocol that settled an invoice.
  const std::string protocol = invoices[0].NFe.procNFe.nProt;
  services.Retorno.Clear();
  // Guards the next comparison, which two empty protocols would pass as well.
  EXPECT_THAT(protocol, Not(IsEmpty()));
  EXPECT_EQ(invoices[0].NFe.procNFe.nProt, protocol);
  EXPECT_EQ(invoices[1].cStat(), 302);
  EXPECT_EQ(invoices[2].cStat(), 0);
}

TEST_F(Issuing, SynchronousRejectionChangesNoInvoice) {
  // The code goes into the hash of the QR code, so the authority calculates a different one and
  // rejects the sale.
  settings.Geral.SetCSC("not the registered code");
  const NotaFiscal& invoice = Add(SampleNFCe(), 1);

  EXPECT_EQ(FailureOf([&] { component.Enviar(1, kLikeATill); }),
            "Rejeição: Código de Hash no QR-Code difere do calculado");

  // The rejection belongs to the service. The invoice stays at 0 and gets no protocol in its XML.
  EXPECT_EQ(services.Enviar.cStat(), 464);
  EXPECT_EQ(invoice.cStat(), 0);
  EXPECT_THAT(invoice.XML(), Not(HasSubstr("protNFe")));
}

TEST_F(Issuing, AuthorityRefusesAlteredAndInvalidInvoices) {
  NotaFiscal& invoice = Add(SampleNFe(), 1);
  const std::string sound = invoice.XMLAssinado();

  // Changes text inside the signed element after signing, so its digest no longer fits.
  invoice.SetXMLOriginal(ReplaceFirst(sound, "<natOp>", "<natOp>X"));
  EXPECT_THAT(FailureOf([&] { services.Envia(1, true); }), HasSubstr("Assinatura difere"));
  // The extra element stands outside infNFe, the part that is signed. The signature still fits, so
  // the refusal has to come from the schema check.
  invoice.SetXMLOriginal(ReplaceFirst(sound, "</infNFe>", "</infNFe><extra/>"));
  EXPECT_THAT(FailureOf([&] { services.Envia(2, true); }), HasSubstr("Falha no schema"));
}

TEST_F(Issuing, WrongDigestWithholdsASynchronousProtocol) {
  authority.AnswerWithWrongDigest(1);
  const NotaFiscal& invoice = Add(SampleNFCe(), 1);

  const std::string failure = FailureOf([&] { component.Enviar(1, kLikeATill); });

  EXPECT_EQ(failure, "\r\nDigestValue do documento " + invoice.NumID() + " não confere.");
  EXPECT_FALSE(invoice.Confirmada());
  // The answer is on disk with its protocol, although the invoice did not take it over.
  EXPECT_THAT(Stored("1-pro-lot.xml"), HasSubstr("<nProt>"));
  // A consultation compares the digests too and must not let the same protocol in by another way.
  EXPECT_THAT(FailureOf([&] { component.Consultar(); }), HasSubstr("não confere"));

  // With the check turned off the same protocol is accepted.
  settings.Geral.ValidarDigest = false;
  component.Consultar();
  EXPECT_TRUE(invoice.Confirmada());
}

TEST_F(Issuing, OneBadProtocolDoesNotCostTheOthersTheirs) {
  authority.AnswerWithWrongDigest(1);
  settings.Arquivos.SalvarApenasNFeProcessadas = true;
  // The XML is built ahead of sending because the next step needs the key of the second invoice.
  for (int number = 1; number <= 3; ++number) Add(SampleNFe(), number).GerarXML();
  // A directory that is not empty takes the place of the second invoice's file, so saving that
  // file fails in the middle of the batch.
  std::filesystem::create_directories(folder / (invoices[1].NumID() + "-nfe.xml/in the way"));

  // The digest error of the first invoice is the one reported, and it must not stop the others
  // from being handled.
  EXPECT_EQ(FailureOf([&] { component.Enviar(1); }),
            "DigestValue do documento " + invoices[0].NumID() + " não confere.");

  EXPECT_FALSE(invoices[0].Confirmada());
  // The second invoice could not be saved but holds its full proof in memory. The third is both
  // handled and stored.
  EXPECT_TRUE(IsProof(invoices[1].XML()));
  EXPECT_TRUE(IsProof(StoredInvoice(invoices[2].NumID())));
}

// An authorised invoice is never lost.

class LostAnswer : public AuthorityTest, public testing::WithParamInterface<Fault> {};
// In both cases the authority has already decided on the invoice when its answer gets lost, so a
// later consultation can find the protocol.
INSTANTIATE_TEST_SUITE_P(, LostAnswer, testing::Values(Fault::droppedAfterServing, Fault::cutAnswer));

TEST_P(LostAnswer, ConsultingTheSignedFileRecoversTheProtocol) {
  authority.SetVerdict(1, 150, kLateReason);
  authority.FailNext(kAuthorisationService, GetParam());
  const NotaFiscal& sent = Add(SampleNFCe(), 1);
  EXPECT_THROW(component.Enviar(1, kLikeATill), EVuroDFeException);
  const std::string key = sent.NumID();
  // The signed text must be on disk even though sending failed. It is all that remains once the
  // list is cleared, and the protocol can only be joined to these signed bytes.
  ASSERT_THAT(StoredInvoice(key), Not(HasSubstr("protNFe")));

  invoices.Clear();
  ASSERT_TRUE(invoices.LoadFromFile(folder / (key + "-nfe.xml")));
  component.Consultar();

  EXPECT_EQ(invoices[0].Msg(), kLateReason);
  EXPECT_EQ(invoices[0].NFe.procNFe.nProt, services.Consulta.Protocolo());
  EXPECT_TRUE(IsProof(StoredInvoice(key)));
  EXPECT_THAT(StoredInvoice(key), HasSubstr(kLateReasonAsXml));
}

TEST_F(Issuing, NoLaterOperationReplacesTheProofWithLess) {
  const TNFe sale = SampleNFCe();
  const NotaFiscal& first = Add(sale, 1);
  ASSERT_TRUE(component.Enviar(1, kLikeATill));
  const std::string key = first.NumID();
  const std::string protocol = first.NFe.procNFe.nProt;
  const Bytes proof = StoredInvoice(key);

  // The refusal carries no protocol, so storing the invoice after it could replace the proof with
  // a merely signed text.
  EXPECT_THAT(FailureOf([&] { component.Enviar(2, kLikeATill); }), HasSubstr("Duplicidade"));
  EXPECT_EQ(StoredInvoice(key), proof) << "after sending the processed invoice again";

  invoices.Clear();
  Add(sale, 1);
  // This batch is not synchronous, so the refusal arrives with the processed batch, in the form of
  // number, status and reason.
  EXPECT_THAT(FailureOf([&] { component.Enviar(3); }), HasSubstr("1->204-"));
  EXPECT_EQ(StoredInvoice(key), proof) << "after building and sending the sale again";

  invoices.Clear();
  // The copy has no signature and so no digest to compare. It takes the protocol in memory, but
  // its text must not go over the signed proof.
  NotaFiscal& unsignedCopy = Add(sale, 1);
  unsignedCopy.GerarXML();
  component.Consultar();
  EXPECT_EQ(unsignedCopy.NFe.procNFe.nProt, protocol);
  EXPECT_EQ(StoredInvoice(key), proof) << "after consulting an unsigned copy";

  invoices.Clear();
  // Loading the proof and consulting it must give the same bytes again, with nothing added twice
  // or reordered.
  invoices.LoadFromString(proof);
  component.Consultar();
  EXPECT_EQ(StoredInvoice(key), proof) << "after consulting the proof itself";
}

TEST_F(Issuing, AuthorisedTextSurvivesAnotherOneUnderItsKey) {
  TNFe sale = SampleNFCe();
  // The first text is authorised, but the caller never learns of it and the disk has only the
  // signed file without a protocol.
  authority.FailNext(kAuthorisationService, Fault::droppedAfterServing);
  const NotaFiscal& sent = Add(sale, 1);
  EXPECT_THROW(component.Enviar(1, kLikeATill), EVuroDFeException);
  const std::string key = sent.NumID();

  invoices.Clear();
  // natOp is not part of the key, so the second sale differs in text and gets the same key and
  // file name.
  sale.Ide.natOp = "VENDA REPETIDA";
  Add(sale, 1);
  EXPECT_THAT(FailureOf([&] { component.Enviar(1, kLikeATill); }), HasSubstr("Duplicidade"));

  invoices.Clear();
  // The second text took the usual name and the first was moved aside under a longer one. The
  // moved text is the authorised one, so consulting it brings the proof back to the usual name.
  ASSERT_TRUE(invoices.LoadFromFile(folder / Files(key + "-nfe-*.xml").at(0)));
  component.Consultar();
  EXPECT_TRUE(IsProof(StoredInvoice(key)));
  EXPECT_THAT(StoredInvoice(key), HasSubstr("<nProt>"));
  EXPECT_THAT(StoredInvoice(key), Not(HasSubstr("REPETIDA")));
}

TEST_F(Issuing, AProtocolStaysWithTheTextWhoseDigestItNames) {
  // Runs once with the direct answer and once with the receipt, since the refusal reaches the
  // invoice by a different path in each.
  for (const bool likeATill : {true, false}) {
    invoices.Clear();
    NotaFiscal& invoice = Add(likeATill ? SampleNFCe() : SampleNFe(), likeATill ? 1 : 2);
    const SendOptions options = likeATill ? kLikeATill : SendOptions{};
    ASSERT_TRUE(component.Enviar(1, options));
    const std::string key = invoice.NumID();
    const Bytes proof = StoredInvoice(key);

    // The model changes under an unchanged key. Sending builds and signs a new text, whose digest
    // the earlier protocol does not name.
    invoice.NFe.InfAdic.infCpl = "Texto mudado depois da autorizacao";
    EXPECT_THAT(FailureOf([&] { component.Enviar(2, options); }), HasSubstr(likeATill ? "Duplicidade" : "->204-"));

    // Invoice and protocol part in memory: status, nProt and XML must all drop it, and building
    // the XML again must not bring it back.
    EXPECT_FALSE(invoice.Confirmada()) << likeATill;
    EXPECT_THAT(invoice.NFe.procNFe.nProt, IsEmpty()) << likeATill;
    EXPECT_THAT(invoice.XML(), AllOf(HasSubstr("mudado"), Not(HasSubstr("<protNFe")))) << likeATill;
    EXPECT_THAT(invoice.GerarXML(), Not(HasSubstr("<protNFe"))) << likeATill;
    EXPECT_EQ(StoredInvoice(key), proof) << likeATill;
    // Here the usual name already holds a proof, so the changed text is the one that goes aside.
    // In the test before, the stored text had no protocol and made room instead.
    const std::vector<std::string> copies = Files(key + "-nfe-*.xml");
    ASSERT_THAT(copies, testing::SizeIs(1)) << likeATill;
    EXPECT_THAT(Stored(copies[0]), AllOf(HasSubstr("mudado"), Not(HasSubstr("<protNFe")))) << likeATill;
  }
}

TEST_F(Issuing, ConsultingAnAlteredInvoiceLeavesTheProof) {
  NotaFiscal& invoice = Add(SampleNFe(), 1);
  ASSERT_TRUE(component.Enviar(1));
  const Bytes proof = StoredInvoice(invoice.NumID());

  invoice.NFe.Ide.natOp = "VENDA ALTERADA";
  invoice.GerarXML();  // under the old signature, so the digests agree
  component.Consultar();
  // Equal digest values are therefore not enough to replace a proof: the text around the old
  // signature has changed.
  EXPECT_EQ(StoredInvoice(invoice.NumID()), proof);

  settings.Geral.ValidarDigest = false;
  // Now the signature fits the changed text and the digest check is off, yet the stored proof
  // still has to win.
  invoice.Assinar();
  component.Consultar();
  EXPECT_EQ(StoredInvoice(invoice.NumID()), proof);
}

TEST_F(Issuing, ConsultationUpdatesTheFileThatTheInvoiceCameFrom) {
  const NotaFiscal& sent = Add(SampleNFe(), 1);
  ASSERT_TRUE(component.Enviar(1));
  const std::string key = sent.NumID();
  const TempFolder elsewhere;
  // As another program writes it: the namespace is declared on the root alone.
  const std::string foreign = ReplaceFirst(sent.XML(), fmt::format("<NFe {}>", kNFeNamespaceAttribute), "<NFe>");
  // The changed word marks the old protocol, so finding Autorizado later proves that the file was
  // written anew from the answer.
  const std::string file = elsewhere.Write("copy.xml", ReplaceAll(foreign, "Autorizado", "Outdated"));
  // Without the original, the file checked under the usual name can only come from the
  // consultation.
  RemoveFile(sent.NomeArq);

  invoices.Clear();
  invoices.LoadFromFile(file);
  component.Consultar();

  EXPECT_TRUE(IsProof(StoredInvoice(key)));
  EXPECT_THAT(StoredInvoice(key), HasSubstr("Autorizado"));
  // The source file is updated too and gets the same bytes, so the namespace is back on the NFe
  // element that was signed.
  EXPECT_EQ(ReadFileBytes(file), StoredInvoice(key));
}

TEST_F(Issuing, UnknownKeyIsAnAnswerAndAnInvalidOneAnError) {
  NotaFiscal& invoice = Add(SampleNFe(), 1);
  const std::string signedXml = invoice.XMLAssinado();

  // The key may be given with the NFe prefix that the Id attribute carries.
  services.Consulta.SetNFeChave("NFe" + invoice.NumID());
  EXPECT_FALSE(services.Consulta.Executar());
  EXPECT_EQ(invoice.cStat(), 217);
  // The status of the invoice changes to 217, but the file keeps the signed text, since that
  // answer holds no protocol to add.
  EXPECT_EQ(StoredInvoice(invoice.NumID()), signedXml);
  EXPECT_THAT(Files(), Contains(invoice.NumID() + "-sit.xml"));

  EXPECT_EQ(FailureOf([&] { services.Consulta.SetNFeChave("123"); }), R"(Chave "123" inválida.)");
}

TEST_F(Issuing, EveryTransportFaultIsAnErrorAndTheNextRequestWorks) {
  const auto failsWith = [this](Fault fault) {
    authority.FailNext(kStatusService, fault);
    EXPECT_THAT(FailureOf([&] { services.StatusServico.Executar(); }),
                StartsWith("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n"))
        << "fault " << static_cast<int>(fault);
    // A failed request must also set the status back, or the component would seem busy for good.
    EXPECT_EQ(component.Status(), TStatusVuroNFe::stIdle);
  };
  for (const Fault fault :
       {Fault::http500, Fault::soapFault, Fault::emptyAnswer, Fault::cutAnswer, Fault::droppedConnection}) {
    failsWith(fault);
  }
  EXPECT_TRUE(services.StatusServico.Executar());

  // Lowered just for the last case, in which the authority never answers and the test has to wait
  // for the timeout.
  settings.WebServices.SetTimeOut(300);
  failsWith(Fault::silence);
}

TEST_F(Issuing, ServicesPresentTheCertificateThatTheAuthorityDemands) {
  // The flag stays off to the end of the test. Sending directly then fails before a request
  // reaches the authority, while the service works, so it must present the certificate whatever
  // the flag says.
  component.SSL.UseCertificateHTTP = false;
  EXPECT_THROW(component.SSL.Enviar("<a/>", authority.Url("NFe_SP_H", kStatusService), ""), EVuroDFeException);
  EXPECT_THAT(authority.Requests(), IsEmpty());
  EXPECT_TRUE(services.StatusServico.Executar());
}

TEST_F(Issuing, TransmitErrorHandlerSeesTheHttpStatusAndMayRetry) {
  authority.FailNext(kStatusService, Fault::http500);
  std::vector<int> statuses;
  component.OnTransmitError = [&](int32_t http, int32_t, auto&, auto&, auto&, bool& retry, bool&) {
    statuses.push_back(http);
    // The handler would allow two retries, at counts 1 and 2. The fault hits a single request, so
    // the first retry succeeds and only one 500 is recorded.
    retry = statuses.size() < 3;
  };
  EXPECT_TRUE(services.StatusServico.Executar());
  EXPECT_THAT(statuses, ElementsAre(500));
}

}  // namespace
}  // namespace orsel
