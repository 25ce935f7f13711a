#pragma once

#include <string>
#include <vector>

#include "fiscal/report/danfe_report.h"
#include "foundation/files.h"

namespace orsel::test {

// Notes what it is asked to print. Its PDF files have a name that nobody could guess.
class RecordingDanfe : public TVuroDFeDANFeReport {
 public:
  std::string_view ClassName() const override { return "RecordingDanfe"; }

  void ImprimirDANFE(const TNFe* nfe) override { printed.push_back(nfe); }
  void ImprimirDANFEPDF(const TNFe*) override { WritePdf("invoice"); }
  void ImprimirEVENTOPDF(const TNFe*) override { WritePdf("event"); }

  std::vector<const TNFe*> printed;

 private:
  void WritePdf(const std::string& content) {
    FArquivoPDF = PathPDF() + "own-name.pdf";
    WriteBytesToFile(FArquivoPDF, content);
  }
};

}  // namespace orsel::test
