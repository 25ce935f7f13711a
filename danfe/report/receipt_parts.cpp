/*
 * Builds the lines and band fragments of a receipt. The functions that return strings only join
 * invoice fields, leaving out what is empty, and the Add functions put text, the key or a QR Code
 * into a band that the caller owns. AddRemarks alone takes the whole report, because it opens its
 * own bands.
 */
#include "danfe/report/receipt_parts.h"

#include <fmt/format.h>

#include <algorithm>

#include "danfe/report/qr_code.h"
#include "document/access_key.h"
#include "foundation/masks.h"
#include "foundation/text.h"

namespace orsel::receipt {
namespace {

constexpr double kQrCodeSide = 36 * kPixelsPerMillimetre;
constexpr double kSmallestAddressFont = 5;

// The separator goes with the value, so an empty field leaves no stray punctuation: ", " and "10"
// give ", 10", while ", " and "" give nothing.
std::string IfAny(std::string_view prefix, std::string_view value) {
  return value.empty() ? "" : fmt::format("{}{}", prefix, value);
}

}  // namespace

std::string EmitterAddressLine(const TEmit& emit) {
  const TenderEmit& address = emit.EnderEmit;
  std::string line = address.xLgr + IfAny(", ", address.nro) + IfAny(" ", address.xCpl) + IfAny(" ", address.xBairro) +
                     IfAny(" - ", address.xMun) + IfAny(" - ", address.UF);
  if (address.CEP > 0) line += " " + MaskCepFromInt(address.CEP);
  if (!address.fone.empty()) line += " Fone: " + MaskPhone(address.fone);
  if (!emit.IE.empty()) line += " I.E.: " + MaskInscEst(emit.IE, address.UF);
  return line;
}

std::string EmitterIdLine(const TEmit& emit) {
  return "CNPJ:" + emit.CNPJCPF + IfAny(" IE:", emit.IE) + IfAny(" IM:", emit.IM);
}

std::string ConsumerIdLine(const TDest& dest, std::string_view foreignTitle) {
  // This test comes first, so the two returns below deal only with a consumer who has some
  // identification.
  if (!IsIdentified(dest)) return "CONSUMIDOR NÃO IDENTIFICADO";
  if (!dest.idEstrangeiro.empty()) return fmt::format("CONSUMIDOR {}: {}", foreignTitle, dest.idEstrangeiro);
  return "CONSUMIDOR " + ConsumerDocument(dest, ": ");
}

std::string ConsumerAddressLine(const TDest& dest) {
  const TenderDest& address = dest.EnderDest;
  // The outer Trim removes the spaces that empty fields leave at the ends: "Rua A" and "10" with
  // nothing else give "Rua A 10". With all five empty the result is empty.
  return std::string(Trim(fmt::format("{} {} {} {} {}", Trim(address.xLgr), Trim(address.nro), Trim(address.xCpl),
                                      Trim(address.xBairro), Trim(address.xMun))));
}

void AddRemarks(Report& report, std::string_view text) {
  for (const std::string& line : SplitLines(ReplaceAll(text, ";", "\r"))) report.NewBand().Memo(line + kCrLf, kText);
}

void AddAddress(Band& band, std::string_view text) {
  band.Memo(text, FitMemoFont(text, kText, band.Width(), kSmallestAddressFont));
}

void AddAccessKey(Band& band, const TNFe& nfe, bool sent) {
  if (sent) {
    band.Label(FormatAccessKey(nfe.infNFe.ID), kText);
  } else {
    band.Label("NFC-E NÃO ENVIADA PARA SEFAZ", {.size = 8, .bold = true, .red = true});
  }
}

void AddQrCode(Band& band, std::string_view content) {
  // Both sides take the same length, so the code stays square when the band is narrower than 36
  // mm.
  const double side = std::min(kQrCodeSide, band.Width());
  band.Gap(kSectionGap);
  band.Image(DrawQRCode(content), side, side);
  band.Gap(kSectionGap);
}

void AddClosing(Band& band, const TVuroNFeDANFCEClass& danfe) {
  band.Gap(kSectionGap);
  // Only a configured name gets the eight spaces after it; the default text goes in as it is.
  band.Label(danfe.Sistema.empty() ? kDefaultSistema : danfe.Sistema + SpacesOf(8),
             {.size = 6, .bold = true, .italic = true}, Align::right);
  band.Gap(danfe.EspacoFinal);
}

}  // namespace orsel::receipt
