// A till that never closes: compares its memory after 10,000 invoices with that after 1,000, and fails when it grew.
//
//   memory_bench <certificate serial number> <certificate password>
//
// scripts/bench.sh prepares its working folder and the local authority.
#include <fmt/format.h>
#include <malloc.h>
#include <orsel_nfe.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/table.h"

namespace orsel::bench {
namespace {

// The local authority takes far longer than the library, so only some invoices are sent and printed.
constexpr int kSendEvery = 25;

// Exact for XML, in which each unit stands for a byte.
std::string Narrow(OrselText text) {
  std::string bytes;
  while (*text) bytes += static_cast<char>(*text++);
  return bytes;
}

void Check(bool succeeded, std::string_view answer = {}) {
  if (succeeded) return;
  fmt::print(stderr, "Failed: {}\n", answer.empty() ? Narrow(GetUltimoErro()) : std::string(answer));
  std::exit(2);
}

void CheckPrinted(std::string_view answer) { Check(answer == "OK", answer); }

void BuildSale(int number) {
  constexpr int kItems = 3;
  constexpr double kPrice = 3.5;
  const std::time_t clock = std::time(nullptr);
  std::array<char, 20> now{};
  std::strftime(now.data(), now.size(), "%d/%m/%Y %H:%M:%S", std::localtime(&clock));

  Check(Identificador(35, 0, 0, 65, 1, number, 1, 1, 4, 1, 0, 2, 1, 1, 1, 0, "Venda", now.data(), now.data(), "3550308",
                      0, "", "", ""));
  Check(Emitente("11222333000181", "Loja de Teste Ltda", "", "Rua Um", "100", "", "Centro", "3550308", "Sao Paulo",
                 "SP", "01001000", "1058", "BRASIL", "", "110042490114", "", "", "", "1"));
  for (int item = 1; item <= kItems; ++item) {
    Check(Produto("1", "SEM GTIN", "Caderno", "48202000", 0, "", "UN", "SEM GTIN", "UN", 0, 0, 0, 0, 0, 0, 5102, 1,
                  item, 1, kPrice, kPrice, 1, kPrice, 0, 0, 0, 0, "", "", "", "", "", ""));
    Check(ICMS("0", "102", 0, item, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 0, 0, 0, 0));
  }
  Check(TotalICMS(0, 0, 0, 0, kItems * kPrice, 0, 0, 0, 0, 0, 0, 0, 0, kItems * kPrice, 0, 0, 0, 0, 0, 0));
  Check(Transp("", "", "", "", "", "", 9));
}

void SignAndStore() {
  const std::string signedXml = Narrow(AssinarXML(Narrow(GetXML()).c_str()));
  Check(signedXml.ends_with("</Signature></NFe>"), signedXml);
}

void SendAndPrint(int batch) {
  Check(Enviar(batch));
  const std::string result = Narrow(GetRetorno());
  Check(result.starts_with("100|"), result);
  CheckPrinted(ImprimirNFCeESCPOS("ppEscPosEpson", "/dev/null", "9600", ""));
  CheckPrinted(SalvarDANFE("."));
}

void Issue(int first, int last, const char* serial, const char* password) {
  for (int number = first; number <= last; ++number) {
    Check(Inicializar(serial, "SP", "", 2, "1", "0123456789ABCDEF0123456789ABCDEF", 0));
    InformarParametro("SenhaCertificado", password);
    BuildSale(number);
    Check(Gerar());
    if (number % kSendEvery == 0) {
      SendAndPrint(number);
    } else {
      SignAndStore();
    }
  }
}

// In megabytes. The heap in use shows a leak that is still too small to take new pages.
struct Memory {
  double resident;
  double heap;
};

Memory Measure() {
  double mapped = 0;
  double residentPages = 0;
  std::ifstream("/proc/self/statm") >> mapped >> residentPages;
  const struct mallinfo2 heap = mallinfo2();
  return {residentPages * getpagesize() / 1e6, static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6};
}

bool StaysLevel(const char* serial, const char* password) {
  Issue(1, 1'000, serial, password);
  const Memory early = Measure();
  Issue(1'001, 10'000, serial, password);
  const Memory late = Measure();

  const auto report = [&](std::string_view work, double Memory::*kind) {
    return PrintRow({work, "after 1,000", "MB", late.*kind, early.*kind, 1.05});
  };
  const bool resident = report("resident memory after 10,000 invoices", &Memory::resident);
  return report("heap in use after 10,000 invoices", &Memory::heap) && resident;
}

}  // namespace
}  // namespace orsel::bench

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: {} <certificate serial number> <certificate password>\n", argv[0]);
    return 2;
  }
  return orsel::bench::StaysLevel(argv[1], argv[2]) ? 0 : 1;
}
