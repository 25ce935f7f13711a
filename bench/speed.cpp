// Times each kind of work against its floor, and fails when one is over its limit. A figure is the least CPU time among
// many short repetitions, run in shuffled order so that a busy moment of the machine falls on both sides alike.
//
// Takes Google Benchmark's options: --benchmark_filter=^read runs the rows whose work begins so.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/floors.h"
#include "bench/table.h"
#include "danfe/escpos_danfe.h"
#include "danfe/report/danfce_report.h"
#include "fiscal/vuro_nfe.h"
#include "tests/danfe/pos/recording_printer.h"
#include "tests/support/issuer.h"
#include "tests/support/sample_invoices.h"

namespace orsel::bench {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

// A component that holds one signed invoice, and stores nothing but the PDF.
class Till {
 public:
  Till(TNFe nfe, int items) {
    test::ConfigureIssuer(FComponent.Configuracoes, FFolder.Path());
    FComponent.Configuracoes.Arquivos.Salvar = false;
    FRoll.SetVuroNFe(&FComponent);
    FRoll.PosPrinter = &FPrinter;
    FReport.SetPathPDF(FFolder.Path());

    while (nfe.Det.Count() < items) test::AddSampleItem(nfe);
    test::SumTotals(nfe);
    FInvoice.NFe = std::move(nfe);
    // Both texts are made once here, so the reading steps do not time the writing.
    FXml = FInvoice.XMLAssinado();
    FIni = FInvoice.GerarNFeIni();
  }

  const std::string& Xml() const { return FXml; }
  std::string SchemaFile() { return FComponent.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.00); }

  void WriteXml() { DoNotOptimize(FInvoice.GerarXML()); }
  void ReadXml() { Load(FXml, 1); }
  void WriteTxt() { DoNotOptimize(FInvoice.GerarTXT()); }
  void WriteIni() { DoNotOptimize(FInvoice.GerarNFeIni()); }
  void CheckRules() { DoNotOptimize(FInvoice.ValidarRegrasdeNegocios()); }
  void PrintPdf() { FReport.ImprimirDANFEPDF(&FInvoice.NFe); }

  void ReadIni() {
    FLoaded.LoadFromIni(FIni);
    DiscardLoaded(1);
  }

  void Load(std::string_view xml, int invoices) {
    FLoaded.LoadFromString(xml);
    DiscardLoaded(invoices);
  }

  // Signs again at each call and validates what was just signed, the same work that SigningFloor
  // does with the bare libraries.
  void SignAndValidate() {
    FInvoice.Assinar();
    FInvoice.Validar();
  }

  void PrintEscPos() {
    FRoll.ImprimirDANFE(&FInvoice.NFe);
    DoNotOptimize(FPrinter.Sent());
  }

 private:
  // Guards against a load that looks fast because it stopped early: both the number of invoices
  // and the items of the last one must match. The clearing that follows keeps every iteration
  // equal; without it, the second load of one invoice would find two.
  void DiscardLoaded(int expected) {
    if (FLoaded.Count() != expected || FLoaded.Last().NFe.Det.Count() != FInvoice.NFe.Det.Count()) {
      throw std::runtime_error("Not everything was loaded");
    }
    FLoaded.Clear();
  }

  // The order of these members matters. The folder comes first and so is destroyed last, and
  // FInvoice and FLoaded are initialised from FComponent, which must exist by then. FLoaded is a
  // collection of its own, so clearing it never touches FInvoice.
  test::TempFolder FFolder;
  TVuroNFe FComponent;
  NotaFiscal& FInvoice = FComponent.NotasFiscais.Add();
  TNotasFiscais FLoaded{FComponent};
  test::RecordingPrinter FPrinter;
  TVuroNFeDANFeESCPOS FRoll;
  TVuroNFeDANFCeFortes FReport;
  std::string FXml;
  std::string FIni;
};

// One row of the results. The limit is the highest allowed ratio of the work's time to the
// floor's.
struct Comparison {
  std::string work;
  Step step;
  std::string against;
  Step floor;
  double limit;

  // The floor is registered and looked up under this name, so it must differ from the work's own.
  std::string FloorName() const { return work + ", floor"; }
};

// Keeps only a reference, so the till must outlive the step.
Step Doing(Till& till, void (Till::*work)()) {
  return [&till, work](State&) { (till.*work)(); };
}

// The text is joined beforehand, so only the loading is timed.
Step Loading(Till& till, int invoices) {
  std::string text;
  for (int i = 0; i < invoices; ++i) text += till.Xml();
  return [&till, text, invoices](State&) { till.Load(text, invoices); };
}

struct Samples {
  Till sale{test::SampleNFCe(), 10};
  Till medium{test::SampleNFCe(), 99};
  Till large{test::SampleNFCe(), 990};
};

// Builds the rows with three kinds of floor: bare parsing, bare signing, and the library's own
// time on a tenth of the data. The steps refer to the tills in samples, which must outlive them.
std::vector<Comparison> Comparisons(Samples& samples) {
  Till& large = samples.large;
  const auto parsing = [&](const char* name, void (Till::*work)(), double limit) {
    return Comparison{name, Doing(large, work), "libxml2 parsing it", ParsingFloor(large.Xml()), limit};
  };
  const auto signing = [](const char* name, Till& till) {
    return Comparison{name, Doing(till, &Till::SignAndValidate), "libxml2 and OpenSSL",
                      SigningFloor(till.Xml(), till.SchemaFile()), 2.5};
  };
  // Checks that the time grows in line with the size. 990 items are ten times 99, so linear work
  // gives a ratio of about 10 and passes under 13, while quadratic work would come near 100. The
  // rows for 50 and 5 invoices rest on the same factor.
  const auto growth = [&](const char* name, void (Till::*work)()) {
    return Comparison{fmt::format("990 items: {}", name), Doing(large, work), "99 items", Doing(samples.medium, work),
                      13};
  };
  return {
      parsing("write a 990-item invoice", &Till::WriteXml, 1.5),
      parsing("read it", &Till::ReadXml, 3),
      signing("generate, sign and validate 10 items", samples.sale),
      signing("generate, sign and validate 990 items", large),
      growth("write XML", &Till::WriteXml),
      growth("read XML", &Till::ReadXml),
      growth("write TXT", &Till::WriteTxt),
      growth("write INI", &Till::WriteIni),
      growth("read INI", &Till::ReadIni),
      growth("business rules", &Till::CheckRules),
      growth("ESC/POS receipt", &Till::PrintEscPos),
      growth("PDF receipt", &Till::PrintPdf),
      {"load 50 invoices from one text", Loading(samples.sale, 50), "5 invoices", Loading(samples.sale, 5), 13},
  };
}

// The registered function holds a reference to the step, which must stay at its address until the
// benchmarks have run.
void Register(const std::string& name, const Step& step) {
  const auto run = [&step](State& state) {
    for ([[maybe_unused]] auto iteration : state) step(state);
  };
  benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond);
}

// Takes the place of the usual console output and keeps the lowest time for each name.
class BestTimes : public benchmark::BenchmarkReporter {
 public:
  // Returning false would keep the benchmarks from running.
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions, the library also reports aggregates such as mean and deviation, which
      // are not times of a run.
      if (run.run_type != Run::RT_Iteration) continue;
      // The first run of a name inserts its time, and later ones find the entry and can only lower
      // it: 4.2, 3.9 and 4.0 leave 3.9. The function name comes without the suffixes that the
      // options add, so it equals the registered one.
      double& best = milliseconds.try_emplace(run.run_name.function_name, run.GetAdjustedCPUTime()).first->second;
      best = std::min(best, run.GetAdjustedCPUTime());
    }
  }

  std::map<std::string, double> milliseconds;
};

bool MeetsEveryLimit() {
  const auto samples = std::make_unique<Samples>();
  // Complete before anything is registered and not changed afterwards, as the benchmarks refer to
  // its elements.
  const std::vector<Comparison> comparisons = Comparisons(*samples);
  for (const Comparison& comparison : comparisons) {
    Register(comparison.work, comparison.step);
    Register(comparison.FloorName(), comparison.floor);
  }
  BestTimes best;
  benchmark::RunSpecifiedBenchmarks(&best);

  PrintHeading();
  bool met = true;
  for (const Comparison& comparison : comparisons) {
    const auto figure = best.milliseconds.find(comparison.work);
    const auto floor = best.milliseconds.find(comparison.FloorName());
    if (figure == best.milliseconds.end() || floor == best.milliseconds.end()) continue;  // filtered out
    // The operator does not short-circuit, so the remaining rows are still printed after one is
    // over its limit.
    met &= PrintRow({comparison.work, comparison.against, "ms", figure->second, floor->second, comparison.limit});
  }
  return met;
}

}  // namespace
}  // namespace orsel::bench

// Returns 0 when every row that ran is within its limit, 1 when one is over and 2 for an unknown
// option.
int main(int argc, char** argv) {
  // The caller's options come last, and so prevail.
  std::string defaults[] = {"--benchmark_repetitions=30", "--benchmark_min_time=0.02",
                            "--benchmark_enable_random_interleaving=true"};
  std::vector<char*> arguments{argv[0]};
  // These pointers lead into the strings of defaults, which therefore has to live as long as the
  // arguments.
  for (std::string& option : defaults) arguments.push_back(option.data());
  arguments.insert(arguments.end(), argv + 1, argv + argc);

  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;
  return orsel::bench::MeetsEveryLimit() ? 0 : 1;
}
