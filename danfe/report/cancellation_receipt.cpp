/*
 * Composes the receipt of a cancelled NFC-e from bands: heading, remarks if there are some,
 * consumer, identification, and a footer with QR code and protocol. ComposeCancellation fixes the
 * sequence and the helpers fill the band they are given, so the order of calls is the order on
 * paper. The invoice supplies the data, and the danfe object the options and query texts.
 */
#include <fmt/format.h>

#include "danfe/report/receipt_parts.h"
#include "danfe/report/receipts.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using namespace receipt;

void AddHeading(Band& band, const TEmit& emit) {
  band.Memo(emit.xFant, kTradeName);
  band.Memo(emit.xNome, kText);
  band.Memo(EmitterIdLine(emit), kText);
  band.Memo(EmitterAddressLine(emit), kText);
  band.Rule();
  band.Label("DANFE NFC-e - Documento Auxiliar", kLarge);
  band.Label("da Nota Fiscal Eletrônica para Consumidor Final", kLarge);
  band.Label("DOCUMENTO CANCELADO", kLargeBold);
}

void AddSection(Band& band, std::string_view title, const Font& font) {
  band.Rule();
  band.Label(title, font);
}

void AddConsumer(Band& band, const TDest& dest) {
  AddSection(band, "CONSUMIDOR", kLargeBold);
  band.Memo(ConsumerIdLine(dest, "ID Estrangeiro") + (IsIdentified(dest) ? " " + dest.xNome : ""), kText);
  band.Memo(ConsumerAddressLine(dest), kText);
}

std::string FiscalMessage(const TNFe& nfe) {
  // Homologation is tested first, so an invoice that is also in contingency shows only the
  // homologation text. When neither applies the result is empty, and AddSection then draws its
  // rule with no title under it.
  if (IsHomologation(nfe)) return fmt::format("{} - {}", kHomologation, kNoFiscalValue);
  return IsContingency(nfe) ? kContingency : "";
}

void AddIdentification(Band& band, const TVuroNFeDANFCeFortes& danfe, const TNFe& nfe) {
  AddSection(band, FiscalMessage(nfe), kBold);
  // Number 123 of series 1 reads "Número 000000123 - Série 001".
  band.Label(fmt::format("Número {} - Série {}", IntToZeroFilled(nfe.Ide.nNF, 9), IntToZeroFilled(nfe.Ide.serie, 3)),
             kText);
  band.Label(fmt::format("Emissão {} - Via {}", DateAndTime(nfe.Ide.dEmi),
                         danfe.ViaConsumidor ? "Consumidor" : "Estabelecimento"),
             kText);
  band.Rule();
  AddAddress(band, fmt::format("{} {}", kQueryTitle, danfe.QueryAddress(nfe)));
  band.Label("CHAVE DE ACESSO", kText);
  AddAccessKey(band, nfe, nfe.procNFe.cStat != 0);
  // Cancelada adds only this line; the heading says "DOCUMENTO CANCELADO" whatever its value.
  if (danfe.Cancelada) band.Label(kCancelled, kLargeBold);
}

void AddFooter(Band& band, const TVuroNFeDANFCeFortes& danfe, const TNFe& nfe) {
  AddSection(band, "Consulta via leitor de QR Code", kText);
  AddQrCode(band, danfe.QrCodeText(nfe));
  const TProcNFe& protocol = nfe.procNFe;
  // A default DateTime means that there is no receipt date, and it is left out.
  band.Label(
      kProtocolTitle + protocol.nProt + " " + (protocol.dhRecbto == DateTime() ? "" : DateAndTime(protocol.dhRecbto)),
      kBold);
  AddClosing(band, danfe);
}

}  // namespace

void ComposeCancellation(Report& report, const TVuroNFeDANFCeFortes& danfe, const TNFe& nfe) {
  AddHeading(report.NewBand(), nfe.Emit);
  // Without remarks no band is made, so no lone title appears. The title's band must come before
  // AddRemarks, which works on the report itself.
  if (!nfe.InfAdic.infCpl.empty()) {
    AddSection(report.NewBand(), "AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE", kBold);
    AddRemarks(report, nfe.InfAdic.infCpl);
  }
  AddConsumer(report.NewBand(), nfe.Dest);
  AddIdentification(report.NewBand(), danfe, nfe);
  AddFooter(report.NewBand(), danfe, nfe);
}

}  // namespace orsel
