#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/page.h"
#include "platform/service.h"

namespace orsel {

class ESpoolerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PrintFormat {
  raw,  // reaches the printer unchanged
  pdf,
};

struct PrintJob {
  std::string printer;  // empty for the default printer
  std::string title;
  PrintFormat format = PrintFormat::raw;
  int copies = 1;
  BytesView data;
  // With PrintFormat::pdf, the same document for a spooler that takes no PDF and draws the pages itself.
  std::span<const Page> pages;
  bool showDialog = false;  // let the user choose the printer, where the system has a dialog for it

  // The printer is asked for paper of this size. Null without pages.
  const Page* LongestPage() const {
    return pages.empty() ? nullptr : &*std::ranges::max_element(pages, {}, &Page::height);
  }
};

// The system's print queues: CUPS on Linux.
class Spooler {
 public:
  static Spooler& System();
  virtual ~Spooler() = default;

  // Both are empty on a machine without a spooler.
  virtual std::vector<std::string> Printers() = 0;
  virtual std::string DefaultPrinter() = 0;

  // Returns once the queue has accepted the whole job. Raises ESpoolerError, and then leaves no partial job behind.
  virtual void Print(const PrintJob& job) = 0;
};

}  // namespace orsel
