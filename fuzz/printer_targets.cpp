// Markup and pictures on their way to a receipt printer. The first byte chooses the model and the code page.
#include <fmt/format.h>

#include "foundation/pos_tags.h"
#include "fuzz/targets.h"
#include "tests/danfe/pos/recording_printer.h"

namespace orsel::fuzz {
namespace {

// Both counts come from the last enumerator, so a value added after it stays out of reach until
// the constant is changed.
constexpr size_t kModels = static_cast<size_t>(TVuroPosPrinterModelo::ppCustomPos) + 1;
constexpr size_t kCodePages = static_cast<size_t>(TVuroPosPaginaCodigo::pc1252) + 1;

// Splits one number into two settings: the remainder by kModels is the model, the quotient the
// code page. With 10 models, choice 23 is model 3 with page 2. The choice must stay below kModels
// * kCodePages.
class ChosenPrinter : public test::RecordingPrinter {
 public:
  explicit ChosenPrinter(size_t choice) : RecordingPrinter(static_cast<TVuroPosPrinterModelo>(choice % kModels)) {
    PaginaDeCodigo = static_cast<TVuroPosPaginaCodigo>(choice / kModels);
  }
};

bool PrintMarkup(BytesView input) {
  // TakeChoice also shortens `input`, so Translate sees only the markup after the first byte.
  ChosenPrinter printer(TakeChoice(input, kModels * kCodePages));
  return !printer.Translate(input).empty();
}

std::vector<Bytes> MarkupSeeds() {
  std::string barcodes = "<barra_altura>40</barra_altura><barra_mostrar>1</barra_mostrar><qrcode_tipo>2</qrcode_tipo>.";
  // The tag name carries its own angle brackets. For "<x>" this gives "<x>12345670</x>", since
  // substr(1) leaves "x>" to follow "</".
  for (const PosTag& tag : PosBarcodeTags) barcodes += fmt::format("{}12345670</{}", tag.name, tag.name.substr(1));
  const std::string texts[] = {
      "</zera><ce><e>Ação</e></ce>\n<n><c>b</c></n></linha_dupla><ignorar_tags><</ignorar_tags></corte>",
      "<mp>" + TVuroPosPrinter().ConfigurarRegiaoModoPagina(0, 0, 100, 200) + "<mp_direcao>1</mp_direcao>a</mp>",
      "<bmp>1010101010\n0101010101</bmp>.<bmp>" + EncodeBase64(test::MonochromeBmp()) + "</bmp>", barcodes};

  std::vector<Bytes> seeds;
  for (size_t model = 0; model < kModels; ++model) {
    // The inverse of ChosenPrinter's split. Pages are dealt out in turn instead of trying every
    // pair: with 5 pages, model 7 gets page 2.
    for (const std::string& text : texts) seeds.push_back(WithChoice(model + kModels * (model % kCodePages), text));
  }
  return seeds;
}

bool PrintBitmap(BytesView input) {
  // The choice stays below kModels, so the quotient is 0 and the code page is the first one
  // throughout.
  ChosenPrinter printer(TakeChoice(input, kModels));
  Attempt([&] { printer.GravarLogoStream(input, 32, 32); });
  Attempt([&] { printer.GravarLogoStream(input, 1, 0); });  // the older commands
  // Outside Attempt, unlike the logo steps, so an exception here makes Run report a refusal.
  printer.ImprimirImagemStream(input);
  return true;
}

std::vector<Bytes> BitmapSeeds() {
  std::vector<Bytes> seeds;
  for (size_t model = 0; model < kModels; ++model) seeds.push_back(WithChoice(model, test::MonochromeBmp()));
  return seeds;
}

}  // namespace

const Target kPrinterTags{"printer_tags", PrintMarkup, MarkupSeeds};
const Target kBitmap{"bitmap", PrintBitmap, BitmapSeeds};

}  // namespace orsel::fuzz
