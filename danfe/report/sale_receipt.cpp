/*
 * Lays out the NFC-e sale receipt from top to bottom as a run of bands in a Report. Compose fixes
 * the order, and the private methods each fill one part from the invoice and the component's
 * options. Items, payments and remarks open bands of their own as they go, since their number
 * depends on the invoice, while the other parts are handed a band to fill. The object keeps no
 * running state between the parts: it holds three references and the item font.
 */
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "danfe/report/receipt_parts.h"
#include "danfe/report/receipts.h"
#include "danfe/report/report_setup.h"
#include "danfe/report/standard_fonts.h"
#include "foundation/masks.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using namespace receipt;

constexpr Font kSmallBold{.size = 6, .bold = true};
constexpr double kLineSlack = 10;  // what a line of columns leaves free of its band
constexpr double kQrPanelWidth = 144;
constexpr int kShortestDescription = 10;

// Maps a font that the user chose by name to one of the two typefaces that can be drawn. "Courier
// New" and "Consolas" become mono and "Arial" becomes sans. The size is held between 1 and 72, so
// 0 becomes 1.
Font ToFont(const ReportFont& font) {
  constexpr std::string_view kFixedPitchNames[] = {"Consol", "Courier", "Mono", "Typewriter"};
  const bool mono = std::any_of(std::begin(kFixedPitchNames), std::end(kFixedPitchNames),
                                [&](std::string_view name) { return ContainsNoCase(font.Name, name); });
  return {.face = mono ? Typeface::mono : Typeface::sans,
          .size = std::clamp<double>(font.Size, 1, 72),
          .bold = font.Bold,
          .italic = font.Italic};
}

// Holds references only, so the report, the component and the invoice must outlive it; ComposeSale
// uses it as a temporary within one call.
class SaleReceipt {
 public:
  SaleReceipt(Report& report, const TVuroNFeDANFCeFortes& danfe, const TNFe& nfe)
      : FReport(report), FDanfe(danfe), FNFe(nfe), FItemFont(ToFont(danfe.FonteLinhaItem)) {}

  // Bands are added in the order of these calls, so moving a call moves its part on the paper.
  // Without items the totals still count and sum the whole invoice.
  void Compose(bool withItems) {
    AddIssuer(FReport.NewBand());
    AddTitle(FReport.NewBand());
    if (withItems) AddItems();
    AddTotals(FReport.NewBand());
    AddPayments();
    AddKeyQuery(FReport.NewBand());
    if (FDanfe.ImprimeQRCodeLateral) {
      AddQrCodeBesideConsumer(FReport.NewBand());
    } else {
      AddQrCodeBelowConsumer(FReport.NewBand());
    }
    AddFooter();
  }

 private:
  void AddIssuer(Band& band) const {
    std::optional<Picture> logo = TDFeReportFortes::CarregarLogo(FDanfe.Logo);
    // Without a logo the issuer's texts are centred across the whole band; beside or below a logo
    // they are aligned left.
    if (!logo) return AddIssuerTexts(band, Align::center);

    double width = FDanfe.TamanhoLogoWidth;
    double height = FDanfe.TamanhoLogoHeight;
    if (FDanfe.ImprimeLogoLateral) {
      // The logo may take at most two thirds of the band, unless kNarrowestBand asks for more. In
      // a band of 270, a logo width of 200 is cut to 180 and the texts get 270 - 180 - 4 = 86.
      Band logoPanel(std::max(std::min(width, band.Width() * 2 / 3), kNarrowestBand));
      Band texts(band.Width() - logoPanel.Width() - kSectionGap);
      logoPanel.Image(std::move(*logo), width, height);
      AddIssuerTexts(texts, Align::left);
      return band.SideBySide(std::move(logoPanel), std::move(texts));
    }
    if (FDanfe.ExpandeLogoMarca) {
      // Uses the picture's own width, cut to the band, and scales the height by the same ratio:
      // 400 by 100 in a band of 200 becomes 200 by 50. A smaller picture is not enlarged. This
      // replaces the configured size and must run before the picture is moved into the band.
      width = std::min<double>(logo->width, band.Width());
      height = logo->height * width / logo->width;
    }
    band.Image(std::move(*logo), width, height, Align::left);
    band.Gap(kSectionGap);
    AddIssuerTexts(band, Align::left);
  }

  void AddIssuerTexts(Band& band, Align align) const {
    const TEmit& emit = FNFe.Emit;
    if (FDanfe.ImprimeNomeFantasia) band.Memo(emit.xFant, kTradeName, align);
    band.Memo(fmt::format("CNPJ: {} {}", MaskCnpj(emit.CNPJCPF), emit.xNome), kText, align);
    band.Memo(EmitterAddressLine(emit), kText, align);
  }

  void AddTitle(Band& band) const {
    band.Gap(kSectionGap);
    band.Label("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA", kSmallBold);
    AddHomologationWarning(band, kLargeBold);
    AddContingencyWarning(band, kLargeBold);
    band.Rule();
  }

  void AddHomologationWarning(Band& band, const Font& font) const {
    if (!IsHomologation(FNFe)) return;
    band.Label(kHomologation, font);
    band.Label(kNoFiscalValue, font);
  }

  void AddContingencyWarning(Band& band, const Font& font) const {
    // Once a contingency invoice has its protocol it is no longer pending, so the warning goes
    // away.
    if (!IsContingency(FNFe) || HasProtocol(FNFe)) return;
    band.Label(kContingency, font);
    band.Label("Pendente de Autorização", font);
  }

  // Each item has its own band, which also holds its adjustments, so the two stay in one block.
  // The closing gap and rule come even when the invoice has no items.
  void AddItems() {
    AddColumns(FReport.NewBand(), "#|Cód|Descrição|Qtd|Un|Vl Unit.|Vl Total", kBold);
    for (int index = 0; index < FNFe.Det.Count(); ++index) {
      Band& band = FReport.NewBand();
      AddItem(band, index);
      if (FDanfe.ImprimeDescAcrescItem) AddItemAdjustments(band, FNFe.Det[index].Prod);
    }
    Band& gap = FReport.NewBand();
    gap.Gap(2);
    gap.Rule();
  }

  // "|" separates the columns, and FitColumnsLine fits them to the band's width less the slack,
  // measured in the same font that draws them.
  static void AddColumns(Band& band, std::string_view columns, const Font& font) {
    band.Label(FitColumnsLine(columns, band.Width() - kLineSlack, font), font, Align::right);
  }

  void AddItem(Band& band, int index) const {
    const TProd& product = FNFe.Det[index].Prod;
    // The item number is padded to three digits: item 7 begins with "007".
    const std::string head =
        fmt::format("{} {} ", IntToZeroFilled(product.nItem, 3), FDanfe.ManterCodigo(product.cEAN, product.cProd));
    const std::string_view description = Trim(product.xProd);
    const std::string quantity = FDanfe.FormatarQuantidade(product.qCom, false);
    const std::string price = fmt::format("{} X {}", Trim(product.uCom), FDanfe.FormatarValorUnitario(product.vUnCom));
    const std::string total = FormatFloatBrazil(product.vProd);

    if (FDanfe.ImprimeEmUmaLinha) {
      const std::string tail = fmt::format(" {} {} {}", quantity, price, total);
      // The description gets what the other parts leave: in a band of 280, with head and tail
      // measuring 150 together, the room is 280 - 10 - 150 = 120. Measuring in any font but
      // FItemFont would give a wrong room.
      const double room = band.Width() - kLineSlack - TextWidth(head + tail, FItemFont);
      band.Label(head + FillToWidth(description, kShortestDescription, room, FItemFont) + tail, FItemFont,
                 Align::right);
    } else {
      // With two lines there is space for the whole description and the item's additional
      // information, which the single line leaves out. The amounts follow below, after an empty
      // first column.
      band.Memo(fmt::format("{}{}{}", head, description, FDanfe.ManterinfAdProd(FNFe, index)), FItemFont, Align::left);
      AddColumns(band, fmt::format("|{}|{}|{}", quantity, price, total), FItemFont);
    }
  }

  // An item with only a surcharge shows a discount of zero.
  void AddItemAdjustments(Band& band, const TProd& product) const {
    // A negative surcharge counts as zero, so it neither prints a row nor lowers the net value.
    const Currency surcharge = std::max(Surcharge(product), Currency());
    if (product.vDesc <= 0 && surcharge == 0) return;
    const auto row = [&](std::string_view caption, const std::string& amount) {
      band.Row(fmt::format("    {}", caption), amount, FItemFont);
    };
    row("Desconto", FormatFloatBrazil(product.vDesc, kDiscountMask));
    if (surcharge > 0) row("Acréscimo", FormatFloatBrazil(surcharge, kSurchargeMask));
    // A product of 100 with a surcharge of 5 and a discount of 10 shows a net value of 95.
    row("Valor Líquido", FormatFloatBrazil(product.vProd + surcharge - product.vDesc));
  }

  void AddTotals(Band& band) const {
    const TICMSTot& totals = FNFe.Total.ICMSTot;
    const Currency surcharge = Surcharge(totals);
    band.Row("QTD. TOTAL DE ITENS", IntToZeroFilled(FNFe.Det.Count(), 3), kLargeBold);
    // Products plus services, before surcharge and discount: 80 and 20 show 100. The amount to pay
    // is not worked out here but read from the invoice's vNF, and is shown only when a surcharge
    // or a discount can make it differ.
    band.Row("VALOR TOTAL R$", FormatFloatBrazil(totals.vProd + FNFe.Total.ISSQNtot.vServ), kLargeBold);
    if (surcharge > 0) band.Row("Acréscimos R$", "+" + FormatFloatBrazil(surcharge), kLarge);
    if (totals.vDesc > 0) band.Row("Descontos R$", "-" + FormatFloatBrazil(totals.vDesc), kLarge);
    if (surcharge > 0 || totals.vDesc > 0) band.Row("VALOR A PAGAR R$", FormatFloatBrazil(totals.vNF), kLargeBold);
  }

  void AddPayments() {
    Band& title = FReport.NewBand();
    title.Gap(kSectionGap);
    title.Row("FORMA DE PAGAMENTO", "Valor Pago", kLarge);
    for (const TpagCollectionItem& payment : FNFe.pag) {
      FReport.NewBand().Row(FDanfe.ManterDescricaoPagamentos(payment), FormatFloatBrazil(payment.vPag), kLarge);
    }
    // The invoice's own change wins; the component's value serves only when the invoice has zero.
    // No row appears unless the result is above zero.
    const Currency change = FNFe.pag.vTroco == 0 ? FDanfe.vTroco : FNFe.pag.vTroco;
    if (change > 0) FReport.NewBand().Row("Troco R$", FormatFloatBrazil(change), kLarge);
  }

  void AddKeyQuery(Band& band) const {
    band.Rule();
    band.Label(kQueryTitle, kBold);
    AddAddress(band, FDanfe.QueryAddress(FNFe));
    // A contingency invoice counts as sent even without a status, so its key is printed. Any other
    // invoice needs a nonzero cStat, or the red warning takes the key's place.
    AddAccessKey(band, FNFe, IsContingency(FNFe) || FNFe.procNFe.cStat != 0);
    band.Rule();
  }

  void AddQrCodeBelowConsumer(Band& band) const {
    AddConsumerAndProtocol(band);
    AddCancelledMark(band);
    AddHomologationWarning(band, kBold);
    AddQrCode(band, FDanfe.QrCodeText(FNFe));
  }

  // The cancelled mark goes into the outer band before the split, so it stands above both panels.
  // The gap at the top of the texts equals the one that AddQrCode puts above the code, which makes
  // both panels start level.
  void AddQrCodeBesideConsumer(Band& band) const {
    AddCancelledMark(band);
    Band code(kQrPanelWidth);
    AddQrCode(code, FDanfe.QrCodeText(FNFe));
    Band texts(band.Width() - kQrPanelWidth);
    texts.Gap(kSectionGap);
    AddConsumerAndProtocol(texts);
    AddHomologationWarning(texts, kSmallBold);
    band.SideBySide(std::move(code), std::move(texts));
  }

  void AddCancelledMark(Band& band) const {
    if (FDanfe.Cancelada) band.Label(kCancelled, kTradeName);
  }

  void AddConsumerAndProtocol(Band& band) const {
    const TDest& dest = FNFe.Dest;
    band.Memo(ConsumerIdLine(dest, "Id. Estrangeiro"), kBold);
    // The name is printed only for an identified consumer, but the address line is added in either
    // case.
    if (IsIdentified(dest)) band.Memo(Trim(dest.xNome), kText);
    band.Memo(ConsumerAddressLine(dest), kText);
    band.Gap(kSectionGap);

    // The copy's name is used only while there is no protocol; an authorised receipt does not say
    // whose copy it is.
    const char* via = FDanfe.ViaConsumidor ? " Via Consumidor" : " Via Empresa";
    // Number 123 and series 1 print as "000000123" and "001".
    band.Memo(fmt::format("NFC-e nº {} Série {} {}{}", IntToZeroFilled(FNFe.Ide.nNF, 9),
                          IntToZeroFilled(FNFe.Ide.serie, 3), DateAndTime(FNFe.Ide.dEmi), HasProtocol(FNFe) ? "" : via),
              kBold);
    if (HasProtocol(FNFe)) {
      const TProcNFe& protocol = FNFe.procNFe;
      band.Memo(kProtocolTitle + protocol.nProt, kText);
      // A default DateTime means that no authorisation date was given, so the line is left out.
      if (protocol.dhRecbto != DateTime()) band.Memo("Data de Autorização " + DateAndTime(protocol.dhRecbto), kText);
    }
    // Prints nothing when there is a protocol, so the protocol lines and this warning never appear
    // together.
    AddContingencyWarning(band, kBold);
  }

  void AddFooter() {
    // The field's name and text are joined before splitting, so a ";" in either begins a new line.
    for (const auto& remark : FNFe.InfAdic.obsCont) AddRemarks(FReport, remark.xCampo + ": " + remark.xTexto);
    AddRemarks(FReport, FNFe.InfAdic.infCpl);
    // Opened only after the remarks have added theirs, because the tax text and the closing come
    // last.
    Band& band = FReport.NewBand();
    band.Memo(FDanfe.TaxText(FNFe), kText);
    AddClosing(band, FDanfe);
  }

  Report& FReport;
  const TVuroNFeDANFCeFortes& FDanfe;
  const TNFe& FNFe;
  const Font FItemFont;
};

}  // namespace

void ComposeSale(Report& report, const TVuroNFeDANFCeFortes& danfe, const TNFe& nfe, bool withItems) {
  SaleReceipt(report, danfe, nfe).Compose(withItems);
}

}  // namespace orsel
