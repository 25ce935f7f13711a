#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "tests/support/environment.h"

namespace orsel::test {

// A job as it reached the printer.
struct PrintedJob {
  std::string printer;
  std::string title;
  std::string format;  // the MIME type
  int copies = 0;
  Bytes data;
  std::string paper;  // empty when the job names none
};

// A real CUPS scheduler on loopback, with a configuration of its own. While it lives, it is the spooler of the calling
// thread and of the programs that the test starts.
class PrintServer {
 public:
  static constexpr char kDefaultPrinter[] = "Caixa";
  static constexpr char kOtherPrinter[] = "Balcao";
  static constexpr char kRefusingPrinter[] = "Fechada";  // listed, but accepts no jobs

  PrintServer();
  ~PrintServer();

  // Waits for the next job to be printed. Raises when none is.
  PrintedJob NextJob();

 private:
  TempFolder FFolder;
  std::string FAddress;
  ScopedVariable FServerVariable{"CUPS_SERVER", FAddress};
  // Whatever the machine's user prefers is not among these printers.
  ScopedVariable FDefaultVariable{"LPDEST", kDefaultPrinter};
  std::optional<BackgroundProcess> FScheduler;
  int FJobsSeen = 0;
};

}  // namespace orsel::test
