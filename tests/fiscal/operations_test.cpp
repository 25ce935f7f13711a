/*
 * Runs the component's operations from their preconditions to the reply of the authority: sending,
 * consulting, cancelling and registering events. The first group checks that a failed precondition
 * ends the operation before anything is transmitted. The second points the table of addresses at a
 * local authority, whose verdicts and faults a test can set beforehand. Events pass through the
 * component's own list, where the tests read the replies.
 */
#include <functional>

#include "foundation/files.h"
#include "tests/support/issuer.h"
#include "tests/support/local_authority.h"
#include "tests/support/recording_danfe.h"
#include "tests/support/sample_invoices.h"

namespace orsel {
namespace {

using test::FailureOf;
using test::SampleNFe;
using testing::HasSubstr;

constexpr char kJustification[] = "Cliente desistiu da compra";

using Preconditions = test::IssuerTest;

// Without a log handler the failure is thrown; with one that sets `handled`, the operation returns
// false instead and logs a single line.
TEST_F(Preconditions, AFailedOneStopsTheOperationAlsoWhenItIsHandled) {
  const auto addEvents = [this](int count) {
    component.EventoNFe.Evento.Clear();
    for (int i = 0; i < count; ++i) component.EventoNFe.Evento.New().InfEvento.chNFe = "NFe123";
  };
  // The order matters, as the cases share one component: the first ones need an empty collection,
  // and a later one fills it up to 51 invoices. Each operation runs twice, so its preparation has
  // to be repeatable. Twenty events are within the limit and get as far as the search for their
  // key, which is reported without "NFe".
  const std::pair<std::function<bool()>, const char*> kCases[] = {
      {[&] { return component.Enviar(1); }, "ERRO: Nenhuma NF-e adicionada ao Lote"},
      {[&] { return component.Consultar(); }, "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"},
      {[&] { return component.Cancelamento(kJustification); }, "ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"},
      {[&] { return component.EnviarCartaCorrecao(1); }, "ERRO: Nenhum Evento adicionado ao Lote"},
      {[&] {
         addEvents(21);
         return component.EnviarEvento(1);
       },
       "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"},
      {[&] {
         while (invoices.Count() < 51) AddInvoice(SampleNFe());
         return component.Enviar(1);
       },
       "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"},
      {[&] {
         addEvents(20);
         return component.EnviarEvento(1);
       },
       "Não existe NFe com a chave [123] carregada"},
  };
  component.OnTransmit = [](auto&&...) { ADD_FAILURE() << "something was sent"; };
  for (const auto& [operation, message] : kCases) {
    component.OnGerarLog = nullptr;
    EXPECT_EQ(FailureOf(operation), message);

    std::vector<std::string> log;
    component.OnGerarLog = [&](const std::string& line, bool& handled) {
      log.push_back(line);
      handled = true;
    };
    EXPECT_FALSE(operation());
    // The log adds its own "ERRO: ", so a message that already begins with it shows it twice.
    EXPECT_THAT(log, testing::ElementsAre(std::string("ERRO: ") + message));
  }
  EXPECT_FALSE(AnyFileMatches(folder / "*")) << "nothing was signed";
}

class Operations : public test::IssuerTest {
 protected:
  // `authority` is a member and thus constructed before this body asks it for its addresses.
  Operations() { settings.Arquivos.SetIniServicos(authority.AddressTable()); }

  // Sent synchronously, so the protocol is in the invoice when this returns.
  NotaFiscal& Authorised() {
    NotaFiscal& invoice = AddInvoice(SampleNFe());
    component.Enviar(1, {.Sincrono = true});
    return invoice;
  }
  const TInfEventoCollectionItem& SentEvent() const { return component.EventoNFe.Evento[0]; }

  test::LocalAuthority authority;
};

TEST_F(Operations, OnlyConfirmedInvoicesArePrinted) {
  test::RecordingDanfe danfe;
  component.SetDANFE(&danfe);
  // Invoice 1 is rejected, yet sending the lot still returns true; the printing has to pick out
  // invoice 2 by itself.
  authority.SetVerdict(1, 225, "Rejeicao: Falha no Schema XML");
  AddInvoice(SampleNFe(), 1);
  const NotaFiscal& confirmed = AddInvoice(SampleNFe(), 2);
  EXPECT_TRUE(component.Enviar(1, {.Imprimir = true}));
  EXPECT_THAT(danfe.printed, testing::ElementsAre(&confirmed.NFe));
}

TEST_F(Operations, ACancellationSucceedsOnlyWhenItsEventIsRegistered) {
  Authorised();
  // Only the next request fails, so the same call can succeed right after.
  authority.FailNext(test::kEventService, test::LocalAuthority::Fault::http500);
  EXPECT_THAT(FailureOf([&] { component.Cancelamento(kJustification); }), HasSubstr("500"));

  EXPECT_TRUE(component.Cancelamento(kJustification));
  EXPECT_EQ(SentEvent().RetInfEvento.cStat, 135);

  // The authority rejects a second cancellation, and the exception carries the reason stored in
  // the event.
  const std::string repeated = FailureOf([&] { component.Cancelamento(kJustification); });
  EXPECT_THAT(repeated, HasSubstr("Rejei"));
  EXPECT_EQ(repeated, SentEvent().RetInfEvento.xMotivo);
}

TEST_F(Operations, EventsAreCompletedFromTheLoadedInvoice) {
  NotaFiscal& invoice = Authorised();
  // Key and type are left out here. The expected id is made of the type 110110, the key of the
  // loaded invoice and the sequence 01.
  component.CartaCorrecao.CCe.Evento.New().InfEvento.detEvento.xCorrecao = "Corrigido o endereco de entrega";
  component.CartaCorrecao.CCe.Evento[0].InfEvento.dhEvento = DateTime::Now();
  EXPECT_TRUE(component.EnviarCartaCorrecao(1));
  EXPECT_EQ(SentEvent().RetInfEvento.cStat, 135) << SentEvent().RetInfEvento.xMotivo;
  EXPECT_EQ(SentEvent().InfEvento.id, "ID110110" + invoice.NumID() + "01");

  // Takes the protocol out of the invoice, so that the cancellation can get it only by consulting
  // the authority first.
  const std::string protocol = std::exchange(invoice.NFe.procNFe.nProt, "");
  component.EventoNFe.Evento.Clear();
  TInfEvento& event = component.EventoNFe.Evento.New().InfEvento;
  event.tpEvento = TzdlTpEvento::teCancelamento;
  event.dhEvento = DateTime::Now();
  event.detEvento.xJust = kJustification;
  EXPECT_TRUE(component.EnviarEvento(2));
  EXPECT_EQ(event.detEvento.nProt, protocol) << "consulted first";
  EXPECT_EQ(SentEvent().RetInfEvento.cStat, 135) << SentEvent().RetInfEvento.xMotivo;
}

}  // namespace
}  // namespace orsel
