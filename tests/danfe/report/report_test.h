#pragma once

#include <string>

#include "danfe/report/danfce_report.h"
#include "foundation/date_text.h"
#include "tests/support/environment.h"
#include "tests/support/sample_invoices.h"

namespace orsel::test {

inline constexpr char kKey[] = "35260311222333000181650010000001231000004567";
inline constexpr char kGroupedKey[] = "3526 0311 2223 3300 0181 6500 1000 0001 2310 0000 4567";
inline constexpr char kQrText[] =
    "https://nfce.example/qrcode?p=35260311222333000181650010000001231000004567|2|1|1|"
    "0A1B2C3D4E5F60718293A4B5C6D7E8F901234567";

// An authorised sale of two items, which needs no component to be printed.
class ReportTest : public testing::Test {
 protected:
  ReportTest() {
    nfe.infNFe.ID = std::string("NFe") + kKey;
    nfe.Ide.tpAmb = TzdlTipoAmbiente::taProducao;
    nfe.Ide.nNF = 123;
    nfe.Ide.dEmi = TextToDateTime("14/03/2026 10:20:30");
    nfe.infNFeSupl = {.qrCode = kQrText, .urlChave = "https://nfce.example/consulta"};
    nfe.procNFe.cStat = 100;
    nfe.procNFe.nProt = "135260000012345";
    nfe.procNFe.dhRecbto = TextToDateTime("14/03/2026 10:20:33");
    danfe.SetPathPDF(folder.Path());
  }

  // Two pixels by one, red and blue, as a binary PPM file.
  static Bytes Logo() { return Bytes("P6 2 1 255\n\xFF\0\0\0\0\xFF", 17); }

  TempFolder folder;
  TNFe nfe = SampleNFCe();
  TVuroNFeDANFCeFortes danfe;
};

}  // namespace orsel::test
