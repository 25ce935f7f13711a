/*
 * Lists print queues and submits jobs through libcups. Every operation opens its own connection,
 * so no connection state passes from one call to the next. Printing first resolves the queue name,
 * then creates a job, sends the document into it and finishes it. A refusal after the job exists
 * leads to a cancel request over a second connection, and the caller gets the first error as an
 * ESpoolerError.
 */
#include "platform/spooler.h"

#include <cups/cups.h>
#include <fmt/format.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/handle.h"
#include "platform/posix/descriptor_io.h"

namespace orsel {
namespace {

constexpr int kConnectTimeoutMs = 5000;
constexpr double kAnswerTimeoutSeconds = 30;

// Gives cupsFreeDests, which takes a count and an array, the one-argument form that Handle needs.
void FreeDestination(cups_dest_t* destination) { cupsFreeDests(1, destination); }

// libcups starts by making the whole process ignore SIGPIPE, which is for the host to decide.
void StartLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction hostAction {};
    // The action is saved before httpInitialize and put back after it; call_once holds other
    // threads until both are done.
    sigaction(SIGPIPE, nullptr, &hostAction);
    httpInitialize();
    sigaction(SIGPIPE, &hostAction, nullptr);
  });
}

std::string CustomPaper(const Page& page) {
  // The width goes to the nearest millimetre, but the height is rounded up so that the paper is
  // not shorter than the page: 80.4 by 120.2 mm gives "Custom.80x121mm".
  return fmt::format("Custom.{}x{}mm", std::lround(page.width / kPixelsPerMillimetre),
                     std::lround(std::ceil(page.height / kPixelsPerMillimetre)));
}

// A connection to the CUPS server that the user's configuration names.
class Scheduler {
 public:
  Scheduler() {
    StartLibrary();
    FHttp.reset(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr));
    // Without a callback to extend the wait, a server that stays silent for 30 s makes the request
    // fail.
    if (FHttp) httpSetTimeout(FHttp.get(), kAnswerTimeoutSeconds, nullptr, nullptr);
  }

  bool IsReachable() const { return FHttp != nullptr; }

  // Asks for the queues themselves; cupsGetDests would also search the network, which takes its time.
  std::vector<std::string> Printers() {
    std::vector<std::string> names;
    if (!IsReachable()) return names;
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    // cupsDoRequest frees the request itself, so only the answer needs an owner. A failed request
    // gives a null answer, in which no attribute is found, and the list stays empty.
    const Handle<ipp_t, ippDelete> answer(cupsDoRequest(FHttp.get(), request, "/"));
    for (ipp_attribute_t* name = ippFindAttribute(answer.get(), "printer-name", IPP_TAG_NAME); name;
         name = ippFindNextAttribute(answer.get(), "printer-name", IPP_TAG_NAME)) {
      names.emplace_back(ippGetString(name, 0, nullptr));
    }
    return names;
  }

  // The queue of that name or, for an empty one, the user's default. Empty when there is no such queue.
  std::string FindQueue(const std::string& name) {
    if (!IsReachable()) return {};
    const Handle<cups_dest_t, FreeDestination> destination(
        cupsGetNamedDest(FHttp.get(), name.empty() ? nullptr : name.c_str(), nullptr));
    return destination ? destination->name : "";
  }

  void Print(const std::string& printer, const PrintJob& job) {
    std::string copiesName = CUPS_COPIES, copies = std::to_string(std::max(job.copies, 1));
    // cups_option_t holds plain char pointers, so these strings must stay alive and unchanged
    // until cupsCreateJob returns.
    std::string paperName = CUPS_MEDIA, paper = job.pages.empty() ? "" : CustomPaper(*job.LongestPage());
    cups_option_t options[] = {{copiesName.data(), copies.data()}, {paperName.data(), paper.data()}};
    const char* title = job.title.empty() ? nullptr : job.title.c_str();
    // Without pages there is no paper size, and the count of 1 leaves the media option out.
    const int id = cupsCreateJob(FHttp.get(), printer.c_str(), title, paper.empty() ? 1 : 2, options);
    if (id == 0) throw Refusal(printer);

    const char* format = job.format == PrintFormat::pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
    // The three steps must run in this order, and the first failure stops the chain. The last
    // comparison also accepts the statuses for ignored, substituted or conflicting attributes,
    // since the job is still queued then.
    const bool accepted =
        cupsStartDocument(FHttp.get(), printer.c_str(), id, title, format, 1) == HTTP_STATUS_CONTINUE &&
        (job.data.empty() ||
         cupsWriteRequestData(FHttp.get(), job.data.data(), job.data.size()) == HTTP_STATUS_CONTINUE) &&
        cupsFinishDocument(FHttp.get(), printer.c_str()) <= IPP_STATUS_OK_CONFLICTING;
    if (accepted) return;

    // The reason is taken first because the cancel request below would replace libcups' last
    // error.
    const ESpoolerError refusal = Refusal(printer);
    // This connection may be in the middle of a request.
    if (Scheduler other; other.IsReachable()) cupsCancelJob2(other.FHttp.get(), printer.c_str(), id, 0);
    throw refusal;
  }

 private:
  static ESpoolerError Refusal(const std::string& printer) {
    const char* reason = cupsLastErrorString();
    return ESpoolerError(fmt::format("Erro ao imprimir em [{}]: {}", printer, reason ? reason : ""));
  }

  // Declared before the connection and so destroyed after it: the block still holds while
  // httpClose runs.
  posix::SigpipeBlock FSigpipeBlock;
  Handle<http_t, httpClose> FHttp;
};

class CupsSpooler final : public Spooler {
 public:
  std::vector<std::string> Printers() override { return Scheduler().Printers(); }
  std::string DefaultPrinter() override { return Scheduler().FindQueue({}); }

  void Print(const PrintJob& job) override {
    Scheduler scheduler;
    if (!scheduler.IsReachable()) throw ESpoolerError("O serviço de impressão (CUPS) não está disponível");
    const std::string printer = scheduler.FindQueue(job.printer);
    // An empty result means no default printer when the job named none, and an unknown queue
    // otherwise.
    if (printer.empty()) {
      throw ESpoolerError(job.printer.empty() ? "Erro Nenhuma impressora Padrão foi detectada"
                                              : fmt::format("Impressora não encontrada [{}]", job.printer));
    }
    scheduler.Print(printer, job);
  }
};

}  // namespace

Spooler& Spooler::System() {
  static CupsSpooler spooler;
  return spooler;
}

}  // namespace orsel
