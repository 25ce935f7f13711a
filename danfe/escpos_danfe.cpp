/*
 * Turns an invoice or a fiscal event into lines of printer markup and hands them to the receipt
 * printer in one call. Each public print method except the free-text report finds and activates
 * the printer, builds a local Receipt, lets it collect its lines and then prints them. Since
 * nothing is sent while composing, an exception on the way leaves no half-printed receipt. The
 * logo and the QR code can each stand beside the text in page mode or above or below it in line
 * mode, and widths follow from the columns of the condensed font.
 */
#include "danfe/escpos_danfe.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "danfe/escpos_text.h"
#include "document/access_key.h"
#include "document/xml/xml_filters.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/masks.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/text_layout.h"

namespace orsel {
namespace {

// The two columns of page mode, in dots: the logo or the QR code, and the text beside it.
constexpr int kPictureColumnWidth = 270;
// Starts where the picture column ends, so the two regions together span 270 + 325 = 595 dots.
constexpr int kTextColumnWidth = 325;
constexpr int kLeastHeaderHeight = 250;
// Counted in the normal font, not the condensed one. At the minimum of 48, the contingency notice
// beside the QR code still gets 24 columns.
constexpr int kLeastColumnsBesideQrCode = 48;
constexpr int kWidestQrModule = 4;

// Where a block of text stands.
enum class Placement { fullWidth, besidePicture };

std::string Trimmed(std::string_view field) { return Literal(Trim(field)); }
// Both results are string literals, so the view stays valid after the return.
std::string_view ReceiptEnd(bool cut) { return cut ? "</corte>" : "</pular_linhas>"; }

TVuroPosPrinter& RequirePrinter(const TVuroNFeDANFeESCPOS& danfe) {
  if (!danfe.PosPrinter) throw std::runtime_error("Componente PosPrinter não associado");
  return *danfe.PosPrinter;
}

// Comes before any composing: some models learn their number of columns on activation.
TVuroPosPrinter& EnsurePosPrinter(const TVuroNFeDANFeESCPOS& danfe) {
  TVuroPosPrinter& printer = RequirePrinter(danfe);
  printer.Ativar();
  return printer;
}

// One receipt, composed in the tag language and then printed whole. Every text of the invoice or the event must pass
// through Literal, or through a mask that keeps only digits.
//
// "</ce>" and "</ae>" switch the alignment, and fonts stay on from line to line, so tags do not come in pairs.
class Receipt {
 public:
  // Keeps references only, so the component, the printer and the invoice must outlive the receipt.
  // The column count is read once, here, and the printer must therefore be active by now.
  Receipt(const TVuroNFeDANFeESCPOS& danfe, TVuroPosPrinter& printer, const TNFe& nfe)
      : FDanfe(danfe), FPrinter(printer), FNFe(nfe), FColumns(printer.ColunasFonteCondensada()) {}

  void BuildDANFCe(bool withItems);
  void BuildEventReceipt(const TInfEventoCollectionItem& event);
  void Print() const { FPrinter.ImprimirLinhas(FLines, {.Copias = FDanfe.NumCopias()}); }

 private:
  // Lines of the receipt enter FLines here, so that FinishLiterals completes what Literal began.
  // The host's markup in BuildFooter is the exception.
  void Add(std::string_view line) { FLines.push_back(FinishLiterals(line)); }
  void AddAmount(std::string_view label, Currency amount, std::string_view mask = {}) {
    Add("<c>" + AmountLine(label, FormatFloatBrazil(amount, mask), FColumns));
  }
  void AddUnlessEmpty(std::string_view text) {
    if (!text.empty()) Add(text);
  }

  // Beside a picture the text gets half the condensed columns, rounded down: 64 columns become 32,
  // and 57 become 28.
  int Columns(Placement placement) const { return placement == Placement::fullWidth ? FColumns : FColumns / 2; }
  // Counts the line breaks already in the text, so the text must be wrapped to its column first. A
  // line that the printer had to break itself would not be reckoned in the height.
  int TextHeight(std::string_view text) const {
    return FPrinter.CalcularAlturaTexto(static_cast<int>(SplitLines(text).size()));
  }
  bool ShowsTradeName() const { return FDanfe.ImprimeNomeFantasia && !Trim(FNFe.Emit.xFant).empty(); }
  std::string StateRegistration() const { return Literal(MaskInscEst(FNFe.Emit.IE, FNFe.Emit.EnderEmit.UF)); }

  void BuildHeader();
  void BuildHeaderBelowLogo();
  void BuildHeaderBesideLogo();
  void BuildTitle();
  void BuildItems();
  void BuildItem(const TProd& product);
  void BuildItemAdjustments(const TProd& product);
  void BuildTotals();
  void BuildPayments();
  void BuildKeyQuery();
  void BuildBlocksBesideQrCode(const std::string& qrContent);
  void BuildInformation(std::string_view text);
  void BuildTaxTotals();
  void BuildFooter();
  void BuildEventBlock(const TInfEventoCollectionItem& event);
  void BuildEventReason(const TDetEvento& details);
  void AddTextColumn(int height, const std::string& text);

  std::string NoticeText(std::optional<char> filler) const;
  std::string ConsumerText(Placement placement) const;
  std::string IdentificationText(Placement placement) const;
  std::string QRContent() const;
  std::string QRBlockText(std::string_view content) const;

  const TVuroNFeDANFeESCPOS& FDanfe;
  TVuroPosPrinter& FPrinter;
  const TNFe& FNFe;
  const int FColumns;  // of the condensed font, in which nearly everything is set
  std::vector<std::string> FLines;
};

// The order of the calls is the order on paper. The two layouts differ only in the middle part,
// from the consumer to the QR code; everything before and after is shared.
void Receipt::BuildDANFCe(bool withItems) {
  BuildHeader();
  BuildTitle();
  if (withItems) BuildItems();
  BuildTotals();
  BuildPayments();
  BuildKeyQuery();

  const std::string qrContent = QRContent();
  // All three conditions must hold for the side layout: the host asks for it, the paper is wide
  // enough and the model knows page mode. Otherwise the blocks silently fall back to standing one
  // below the other.
  if (FDanfe.ImprimeQRCodeLateral && FPrinter.ColunasFonteNormal >= kLeastColumnsBesideQrCode &&
      FPrinter.SupportsTag("<mp>")) {
    BuildBlocksBesideQrCode(qrContent);
  } else {
    Add(ConsumerText(Placement::fullWidth));
    Add(IdentificationText(Placement::fullWidth));
    BuildInformation(FNFe.InfAdic.infAdFisco);
    // Repeats the notice already printed under the title, this time padded with blanks instead of
    // equals signs.
    AddUnlessEmpty(NoticeText(' '));
    Add(QRBlockText(qrContent));
  }

  BuildInformation(FNFe.InfAdic.infCpl);
  BuildTaxTotals();
  BuildFooter();
}

// Shares the header, the consumer block, the QR code and the footer with the DANFE, but shows the
// event in place of items, totals and payments. The protocol near the end is that of the invoice;
// the event's own protocol stands in the event block.
void Receipt::BuildEventReceipt(const TInfEventoCollectionItem& event) {
  BuildHeader();
  BuildEventBlock(event);
  Add(ConsumerText(Placement::fullWidth));
  BuildEventReason(event.InfEvento.detEvento);

  const TProcNFe& protocol = FNFe.procNFe;
  Add("</fn></linha_simples>");
  Add("</ce>Consulta via leitor de QR Code");
  Add(QRBlockText(QRContent()));
  Add("<c>Protocolo de Autorização");
  Add(fmt::format("<c>{} {}</fn>", Trimmed(protocol.nProt),
                  protocol.dhRecbto.IsEmpty() ? "" : DateAndTime(protocol.dhRecbto)));
  Add("</linha_simples>");
  BuildFooter();
}

// The issuer and the title

void Receipt::BuildHeader() {
  if (FDanfe.ImprimeLogoLateral && FPrinter.SupportsTag("<mp>")) {
    BuildHeaderBesideLogo();
  } else {
    BuildHeaderBelowLogo();
  }
}

void Receipt::BuildHeaderBelowLogo() {
  const TEmit& issuer = FNFe.Emit;
  const Address& at = issuer.EnderEmit;
  Add("</zera></ce></logo>");
  if (ShowsTradeName()) Add(fmt::format("</ce><c><n>{}</n>", Literal(issuer.xFant)));
  Add(fmt::format("</ce><c>CNPJ: {} <n>{}</n>", MaskCnpj(issuer.CNPJCPF), Literal(issuer.xNome)));

  const std::string address = fmt::format("{}, {} {} {} {}-{} {}", Trim(at.xLgr), Trim(at.nro), Trim(at.xCpl),
                                          Trim(at.xBairro), Trim(at.xMun), Trim(at.UF), MaskCepFromInt(at.CEP));
  Add("<c>" + WrapLines(Literal(address), FColumns));
  const std::string phone = at.fone.empty() ? "" : fmt::format("Fone: <n>{}</n> ", MaskPhone(at.fone));
  Add(fmt::format("</ce></fn><c>{}I.E.: {}", phone, StateRegistration()));
}

// Builds the whole text first, because its height decides the size of the page regions. Empty
// address parts are left out together with their separators.
void Receipt::BuildHeaderBesideLogo() {
  const TEmit& issuer = FNFe.Emit;
  const Address& at = issuer.EnderEmit;
  const int columns = Columns(Placement::besidePicture);

  std::string address = Trimmed(at.xLgr);
  if (!at.nro.empty()) address += ", " + Trimmed(at.nro);
  address += ' ';
  if (!at.xCpl.empty()) address += Trimmed(at.xCpl) + ' ';
  if (!at.xBairro.empty()) address += Trimmed(at.xBairro) + ' ';
  address += fmt::format("{}-{} ", Trimmed(at.xMun), Trimmed(at.UF));
  if (!at.fone.empty()) address += fmt::format("<n>{}</n>", MaskPhone(at.fone));

  std::string text = "<c>";
  if (ShowsTradeName()) text += WrapLines(fmt::format("<n>{} </n>", Literal(issuer.xFant)), columns);
  const std::string identity =
      fmt::format("<n>{}</n> CNPJ:{} IE:{}", Literal(issuer.xNome), MaskCnpj(issuer.CNPJCPF), StateRegistration());
  text += WrapLines(identity, columns) + kCrLf + WrapLines(Trim(address), columns);

  // The text may need more than the minimum, and the minimum keeps room for the logo when the text
  // is short. Both regions take this same height.
  const int height = std::max(TextHeight(text), kLeastHeaderHeight);
  // Opens page mode and fills the left region. The call to AddTextColumn must follow directly,
  // since it adds the right region and the tag that closes the page.
  Add("</zera><mp>" + FPrinter.ConfigurarRegiaoModoPagina(0, 0, height, kPictureColumnWidth) + "</logo>");
  AddTextColumn(height, text);
}

// Fills the right column of the page that a picture began, and prints the page.
void Receipt::AddTextColumn(int height, const std::string& text) {
  Add(FPrinter.ConfigurarRegiaoModoPagina(kPictureColumnWidth, 0, height, kTextColumnWidth) + text + "</mp>");
}

void Receipt::BuildTitle() {
  Add("</ce><c><n>" + WrapLines("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica", FColumns) + "</n>");
  // Adds nothing for an invoice in production that is authorised or was not issued in contingency.
  AddUnlessEmpty(NoticeText('='));
}

// Says that the invoice is a test, or not yet authorised. Without a filler it is laid out for beside the QR code.
std::string Receipt::NoticeText(std::optional<char> filler) const {
  constexpr char kHomologation[] = "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
  constexpr char kContingency[] = "EMITIDA EM CONTINGÊNCIA";
  constexpr char kPending[] = "Pendente de autorização";

  std::vector<std::string> lines;
  if (IsHomologation(FNFe)) {
    const int columns = Columns(filler ? Placement::fullWidth : Placement::besidePicture);
    lines.push_back("</ce><c><n>" + WrapLines(kHomologation, columns) + "</n>");
  }
  // The contingency notice disappears once the invoice has a protocol, while the homologation
  // notice does not depend on it. A test invoice in contingency without a protocol gets both,
  // joined by a line break.
  if (IsContingency(FNFe) && !HasProtocol(FNFe)) {
    if (filler) {
      // Expanded characters are wider, so this line wraps at the expanded font's own column count
      // and not at FColumns.
      lines.push_back("</ce></fn><e><n>" + WrapLines(kContingency, FPrinter.ColunasFonteExpandida()) + "</n></e>");
      lines.push_back("<c><n>" + FillCenter(kPending, FColumns, *filler) + "</n>");
    } else {
      lines.push_back("</ce></fn><n>" + WrapLines(kContingency, FPrinter.ColunasFonteNormal / 2) + "</n>");
      lines.push_back(fmt::format("</ce><c><n>{}</n>", kPending));
    }
  }
  return Join(lines, kCrLf);
}

// Items, totals and payments

void Receipt::BuildItems() {
  Add("</ae><c>" + JustifyAtSeparators("#|Código|Descrição|Qtde|Un|Valor unit.|Valor total", FColumns, "|"));
  for (int index = 0; index < FNFe.Det.Count(); ++index) {
    const TProd& product = FNFe.Det[index].Prod;
    BuildItem(product);
    if (FDanfe.ImprimeDescAcrescItem) BuildItemAdjustments(product);
    // Asked for by index and not by product, so the loop needs the position and cannot run over
    // the products alone.
    const std::string details = FDanfe.ManterinfAdProd(FNFe, index);
    if (!details.empty()) Add("<c>" + LiteralLines(details));
  }
}

void Receipt::BuildItem(const TProd& product) {
  const std::string numberAndCode = fmt::format("{} {} ", IntToZeroPadded(product.nItem, 3),
                                                Literal(FDanfe.ManterCodigo(product.cEAN, product.cProd)));
  const std::string description = Trimmed(product.xProd);
  const std::string quantity = FDanfe.FormatarQuantidade(product.qCom, false);
  const std::string unit = Trimmed(product.uCom);
  const std::string price = FDanfe.FormatarValorUnitario(product.vUnCom);
  const std::string total = FormatFloatBrazil(product.vProd);

  if (FDanfe.ImprimeEmUmaLinha) {
    const std::string figures = fmt::format(" {} {} X {} {}", quantity, unit, price, total);
    // The description gets what the other parts leave. With 64 columns, "001 7891234567895 " takes
    // 18 and " 2 UN X 5,00 10,00" takes 18, so 28 remain. NativeLength does the measuring, as the
    // byte size would count an accented UTF-8 letter more than once.
    const int room = FColumns - NativeLength(numberAndCode) - NativeLength(figures);
    Add("</ae><c>" + numberAndCode + FillRight(description, room) + figures);
  } else {
    Add("</ae><c>" + numberAndCode + description);
    // Fixed widths keep the figures of successive items under each other: 15 + 1 + 6 + 3 + 13 = 38
    // columns, as long as no part exceeds its width. The total then goes to AmountLine as the
    // amount.
    const std::string figures = fmt::format("{:<15} {} X {:<13}", quantity, FillRight(unit, 6), price);
    Add("</ae><c>" + AmountLine(figures, total, FColumns));
  }
}

// The last of these lines carries the item's net value.
void Receipt::BuildItemAdjustments(const TProd& product) {
  const Currency surcharge = Surcharge(product);
  const auto addLine = [&](std::string_view label, const std::string& amount, bool withNetValue) {
    // Quantity times unit price, rounded to cents with halves away from zero: 1.234 x 9.99 =
    // 12.32766 gives 12.33. It is worked out afresh and not taken from vProd.
    const Currency gross = Currency::FromDouble(RoundHalfAwayAtPower(-2, product.qCom.ToDouble() * product.vUnCom));
    const std::string net = withNetValue ? FormatFloatBrazil(gross + surcharge - product.vDesc) : "";
    Add("</ae><c>" + AmountLine(fmt::format("{} {:>15}", label, amount), net, FColumns));
  };
  // A discount line shows the net value only if no surcharge line follows. For a gross value of
  // 20.00, a discount of 3.00 and a surcharge of 1.00, this line leaves it blank and the next one
  // shows 18.00. With the discount alone, 17.00 stands here.
  if (product.vDesc > 0) addLine("desconto", FormatFloatBrazil(product.vDesc, kDiscountMask), surcharge <= 0);
  if (surcharge > 0) addLine("acréscimo", FormatFloatBrazil(surcharge, kSurchargeMask), true);
}

void Receipt::BuildTotals() {
  const TICMSTot& totals = FNFe.Total.ICMSTot;
  // Other expenses and insurance are printed as one sum, whereas freight has a line of its own
  // below.
  const Currency surcharges = totals.vOutro + totals.vSeg;
  Add("<c>" + AmountLine("Qtde. Total de Itens", IntToZeroPadded(FNFe.Det.Count(), 3), FColumns));
  AddAmount("Valor Total R$", totals.vProd + FNFe.Total.ISSQNtot.vServ);
  if (totals.vDesc > 0) AddAmount("Descontos", totals.vDesc, kDiscountMask);
  if (surcharges > 0) AddAmount("Acréscimos", surcharges, kSurchargeMask);
  if (totals.vFrete > 0) AddAmount("Frete", totals.vFrete, kSurchargeMask);
  // Without a discount, surcharge or freight, the amount to pay is left out. The figure is the
  // invoice's own vNF, not a sum of the lines above, and the line is laid out for half the columns
  // because it is set in the expanded font.
  if (totals.vDesc > 0 || surcharges + totals.vFrete > 0) {
    Add("</ae><e>" + AmountLine("Valor a Pagar R$", FormatFloatBrazil(totals.vNF), FColumns / 2) + "</e>");
  }
}

void Receipt::BuildPayments() {
  Add("<c>" + JustifyAtSeparators("FORMA DE PAGAMENTO | VALOR PAGO R$", FColumns, "|"));
  for (const TpagCollectionItem& payment : FNFe.pag) {
    AddAmount(Literal(FDanfe.ManterDescricaoPagamentos(payment)), payment.vPag);
  }
  // The change recorded in the invoice wins. The host's value counts only when the invoice has
  // none, and if that is zero too, no change line appears.
  const Currency change = FNFe.pag.vTroco > 0 ? FNFe.pag.vTroco : FDanfe.vTroco;
  if (change > 0) AddAmount("Troco R$", change);
}

// The key, the consumer and the QR code

void Receipt::BuildKeyQuery() {
  Add("</ce><c><n>Consulte pela Chave de Acesso em</n>");
  Add("</ce><c>" + Literal(FDanfe.QueryAddress(FNFe)));
  Add("</ce><c>" + FormatAccessKey(FNFe.infNFe.ID));
}

std::string Receipt::ConsumerText(Placement placement) const {
  const TDest& consumer = FNFe.Dest;
  // This line carries no alignment tag, so it takes whatever alignment is in force, which after
  // BuildKeyQuery is centred.
  if (!IsIdentified(consumer)) return "<c>CONSUMIDOR NÃO IDENTIFICADO";

  const std::string label =
      "CONSUMIDOR - " + (consumer.idEstrangeiro.empty() ? ConsumerDocument(consumer, " ")
                                                        : "Id. Estrangeiro " + Literal(consumer.idEstrangeiro));
  const Address& at = consumer.EnderDest;
  // The house number is dropped when there is no street. With all parts empty the format leaves
  // only five blanks, which the outer trim reduces to an empty string, so the test below can skip
  // the address.
  const std::string address =
      Trimmed(fmt::format("{} {} {} {} {} {}", Trim(at.xLgr), at.xLgr.empty() ? "" : Trim(at.nro), Trim(at.xCpl),
                          Trim(at.xBairro), Trim(at.xMun), Trim(at.UF)));

  const int columns = Columns(placement);
  std::string text = "</ce><c><n>" + WrapLines(label, columns) + "</n> \r\n";
  text += WrapLines(Trimmed(consumer.xNome), columns);
  if (!address.empty()) text += "\r\n<c>" + WrapLines(address, columns);
  return text;
}

std::string Receipt::IdentificationText(Placement placement) const {
  const TIde& ide = FNFe.Ide;
  const TProcNFe& protocol = FNFe.procNFe;
  // Beside the QR code the columns are narrow, so the date, the copy name and the protocol data
  // each start a new line. At full width a blank is enough.
  const std::string gap = placement == Placement::fullWidth ? " " : kCrLf;

  std::string number = fmt::format("NFC-e nº {} Série {}{}{}</n>", IntToZeroPadded(ide.nNF, 9),
                                   IntToZeroPadded(ide.serie, 3), gap, DateAndTime(ide.dEmi));
  // Tells the consumer's copy from the company's, but only while the invoice has no protocol.
  if (!HasProtocol(FNFe)) number += gap + (FDanfe.ViaConsumidor ? "Via Consumidor" : "Via Empresa");

  std::string text = "</ce><c><n>" + WrapLines(number, Columns(placement)) + kCrLf;
  // Only an offline invoice still without a protocol goes without these lines. The date has its
  // own test, because it can be missing when the number is printed.
  if (HasProtocol(FNFe) || ide.tpEmis != TzdlTipoEmissao::teOffLine) {
    text += "<c><n>Protocolo de Autorização:</n>" + gap + Trimmed(protocol.nProt) + kCrLf;
    if (!protocol.dhRecbto.IsEmpty()) {
      text += "<c><n>Data de Autorização</n>" + gap + DateAndTime(protocol.dhRecbto) + kCrLf;
    }
  }
  return text + "</fn>";
}

std::string Receipt::QRContent() const { return Literal(FDanfe.QrCodeText(FNFe)); }

// The model, the error level and the module width stay set in the printer.
std::string Receipt::QRBlockText(std::string_view content) const {
  return fmt::format(
      "<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error>"
      "<qrcode_largura>{}</qrcode_largura><qrcode>{}</qrcode>",
      std::min(FPrinter.ConfigQRCode.LarguraModulo(), kWidestQrModule), content);
}

// This layout has no place for infAdFisco.
void Receipt::BuildBlocksBesideQrCode(const std::string& qrContent) {
  const std::string text = kCrLf + ConsumerText(Placement::besidePicture) + kCrLf +
                           IdentificationText(Placement::besidePicture) + NoticeText(std::nullopt);
  // Serves twice: for the height of the page and, halved, as the printed width from which the left
  // margin is derived. A height of 400 means 200 dots printed, so (270 - 200) / 2 = 35 dots of
  // margin and a region 235 dots wide. At 600 the difference is negative, and the margin stays at
  // 0.
  const int qrHeight = TVuroPosPrinter::CalcularAlturaQRCodeAlfaNumM(qrContent);
  const int height = std::max(qrHeight, TextHeight(text));
  // That height is reckoned for modules of 8 dots, twice the printed size.
  const int left = std::max(kPictureColumnWidth - qrHeight / 2, 0) / 2;

  Add(" ");
  Add("<mp>" + FPrinter.ConfigurarRegiaoModoPagina(left, 0, height, kPictureColumnWidth - left) +
      QRBlockText(qrContent));
  AddTextColumn(height, text);
}

// The closing lines

void Receipt::BuildInformation(std::string_view text) {
  // A semicolon in the invoice's text stands for a line break, so "A;B" prints on two lines. Text
  // of blanks only adds no line.
  if (!Trim(text).empty()) Add("<c>" + ReplaceAll(LiteralLines(text), ";", kCrLf));
}

void Receipt::BuildTaxTotals() {
  const std::string text = FDanfe.TaxText(FNFe);
  if (!text.empty()) Add("<c>" + WrapLines(text, FColumns));
}

void Receipt::BuildFooter() {
  for (const std::string& hostMarkup : {FDanfe.Sistema, FDanfe.Site}) {
    // Goes past Add on purpose: this is the host's markup, and its tags are to take effect instead
    // of being handled as literal text.
    if (!hostMarkup.empty()) FLines.push_back("</ce><c>" + hostMarkup);
  }
  // Must stay the last line, since it cuts or feeds the paper.
  Add(ReceiptEnd(FPrinter.CortaPapel));
}

// Events

void Receipt::BuildEventBlock(const TInfEventoCollectionItem& event) {
  const TIde& ide = FNFe.Ide;
  const Currency value = FNFe.Total.ICMSTot.vNF;
  Add("</fn></ce><n>Nota Fiscal para Consumidor Final</n>");
  Add(fmt::format("Número: {} Série: {}", IntToZeroPadded(ide.nNF, 9), IntToZeroPadded(ide.serie, 3)));
  Add("Emissão: " + DateAndTime(ide.dEmi) + "</n>");
  if (value > 0) Add("Valor Documento: R$ " + FormatFloatBrazil(value) + "</n>");
  Add(" ");
  Add("<c>CHAVE ACESSO");
  Add(FormatAccessKey(FNFe.infNFe.ID));
  Add("</linha_simples>");

  const TInfEvento& request = event.InfEvento;
  const TRetInfEvento& result = event.RetInfEvento;
  // Pads the label to 11 columns, so the values line up: "Evento:" gets four blanks and
  // "Descrição:" one. The value passes through Literal here, which is why the callers hand it over
  // raw.
  const auto field = [](std::string_view label, std::string_view text) { return FillRight(label, 11) + Literal(text); };
  Add("</fn><n>EVENTO</n>");
  Add("</fn></ae>" + field("Evento:", request.TipoEvento()));
  Add(field("Descrição:", request.DescEvento()));
  Add(field("Orgão:", std::to_string(request.cOrgao())));
  // The environment comes from the answer to the event, not from the invoice. Anything other than
  // production prints as homologation.
  Add(field("Ambiente:", result.tpAmb == TzdlTipoAmbiente::taProducao ? "PRODUCAO" : "HOMOLOGAÇÃO - SEM VALOR FISCAL"));
  Add(field("Emissão:", DateAndTime(request.dhEvento)));
  Add(field("Sequencia:", std::to_string(request.nSeqEvento)));
  Add(field("Versão:", request.versaoEvento));
  Add(field("Status:", result.xMotivo));
  Add(field("Protocolo:", result.nProt));
  Add(field("Registro:", DateAndTime(result.dhRegEvento)));
  Add("</linha_simples>");
}

void Receipt::BuildEventReason(const TDetEvento& details) {
  const bool isJustified = !details.xJust.empty();
  // With neither a justification nor a correction, not even the separator line is printed. When
  // both are filled in, the justification wins.
  if (!isJustified && details.xCorrecao.empty()) return;
  Add("</linha_simples>");
  Add(fmt::format("</fn></ce><n>{}</n>", isJustified ? "JUSTIFICATIVA" : "CORREÇÃO"));
  Add("</fn></ae>" + LiteralLines(isJustified ? details.xJust : details.xCorrecao));
}

void PrintDANFCe(const TVuroNFeDANFeESCPOS& danfe, const TNFe* nfe, bool withItems) {
  // Activation comes before the invoice is picked, so the printer is already active if PickNFe
  // raises.
  TVuroPosPrinter& printer = EnsurePosPrinter(danfe);
  Receipt receipt(danfe, printer, danfe.PickNFe(nfe));
  receipt.BuildDANFCe(withItems);
  receipt.Print();
}

}  // namespace

void TVuroNFeDANFeESCPOS::ImprimirDANFE(const TNFe* nfe) { PrintDANFCe(*this, nfe, ImprimeItens); }

void TVuroNFeDANFeESCPOS::ImprimirDANFEResumido(const TNFe* nfe) { PrintDANFCe(*this, nfe, false); }

void TVuroNFeDANFeESCPOS::ImprimirDANFECancelado(const TNFe* nfe) {
  const TVuroNFe& component = RequireComponent();
  // Checked before the printer is touched, so this error neither needs a linked printer nor
  // activates one.
  if (!nfe && component.NotasFiscais.empty()) {
    throw std::runtime_error("XML da NFe não informado, obrigatório para o modelo ESCPOS");
  }
  // Activation happens while the arguments are evaluated, and so before the constructor reads the
  // column count, whichever argument comes first.
  Receipt receipt(*this, EnsurePosPrinter(*this), PickNFe(nfe));
  receipt.BuildEventReceipt(component.EventoNFe.Evento[0]);
  receipt.Print();
}

void TVuroNFeDANFeESCPOS::ImprimirEVENTO(const TNFe* nfe) { ImprimirDANFECancelado(nfe); }

// Works without a Receipt: the lines are passed on as they come, with no literal handling and no
// wrapping. Whether the paper is cut depends on the options, not on the printer's own CortaPapel
// as in the other receipts.
void TVuroNFeDANFeESCPOS::ImprimirRelatorio(std::span<const std::string> text, PosReportOptions options) {
  std::vector<std::string> lines{options.Logo ? "</zera></ce></logo></ae>" : "</zera></ae>"};
  lines.insert(lines.end(), text.begin(), text.end());
  lines.emplace_back(ReceiptEnd(options.CortaPapel));
  RequirePrinter(*this).ImprimirLinhas(lines, {.PulaLinha = true, .Copias = options.Vias});
}

}  // namespace orsel
