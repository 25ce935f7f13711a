/*
 * Prints through the system spooler to a local test server and compares the jobs that arrive. The
 * server has to exist before the spooler is asked for anything, and NextJob hands over what was
 * delivered. The remaining tests cover refused jobs and a scheduler that does not answer.
 */
#include "platform/spooler.h"

#include <csignal>
#include <thread>

#include "tests/support/print_server.h"

namespace orsel {
namespace {

using test::PrintServer;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Spooler, ListsTheQueuesAndDeliversAPdfWithItsTitleCopiesAndPaper) {
  PrintServer server;
  // Sets the default action so that the end of the test can see whether printing changed it; the
  // earlier handler is kept for restoring.
  const auto hostHandler = std::signal(SIGPIPE, SIG_DFL);
  Spooler& spooler = Spooler::System();
  EXPECT_THAT(spooler.Printers(), testing::UnorderedElementsAre("Caixa", "Balcao", "Fechada"));
  EXPECT_EQ(spooler.DefaultPrinter(), "Caixa");

  // The paper is chosen from the largest page. The sizes fit 96 units to the inch: 302 / 96 x 25.4
  // is about 80 mm, and 960 / 96 x 25.4 is 254 mm.
  const Page pages[] = {{.width = 302, .height = 900}, {.width = 302, .height = 960}};  // at most 80 mm by 10 inches
  spooler.Print({.printer = "Balcao",
                 .title = "NFC-e nº 7",
                 .format = PrintFormat::pdf,
                 .copies = 3,
                 .data = "%PDF",
                 .pages = pages});
  EXPECT_THAT(server.NextJob(), FieldsAre("Balcao", "NFC-e nº 7", "application/pdf", 3, "%PDF", "Custom.80x254mm"));
  // Without a printer name the job goes to the default printer.
  spooler.Print({.data = "x"});
  EXPECT_EQ(server.NextJob().printer, "Caixa");
  // The call that restores the handler also returns the one in force, so it serves as the check.
  EXPECT_EQ(std::signal(SIGPIPE, hostHandler), SIG_DFL) << "the host's signal handling is not ours to change";
}

TEST(Spooler, RaisesForARefusedJob) {
  PrintServer server;
  const auto printOn = [](const char* printer) {
    // The inner lambda copies the pointer, because it runs after printOn has returned.
    return [=] { Spooler::System().Print({.printer = printer, .data = "x"}); };
  };
  EXPECT_THAT(printOn("Nenhuma"), ThrowsMessage<ESpoolerError>("Impressora não encontrada [Nenhuma]"));
  EXPECT_THAT(printOn(PrintServer::kRefusingPrinter),
              ThrowsMessage<ESpoolerError>(HasSubstr("Erro ao imprimir em [Fechada]")));
}

TEST(Spooler, HasNoPrintersWithoutAScheduler) {
  // Nothing listens on this port, so listing gives empty results while printing has to raise.
  const test::ScopedVariable nowhere("CUPS_SERVER", "127.0.0.1:" + std::to_string(test::FreePort()));
  // A new thread reads the variable anew.
  std::thread([] {
    EXPECT_THAT(Spooler::System().Printers(), testing::IsEmpty());
    EXPECT_EQ(Spooler::System().DefaultPrinter(), "");
    EXPECT_THROW(Spooler::System().Print({.printer = "Caixa", .data = "x"}), ESpoolerError);
  }).join();
}

}  // namespace
}  // namespace orsel
