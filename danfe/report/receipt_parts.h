// What the sale receipt and the cancellation receipt have in common.
#pragma once

#include <string>
#include <string_view>

#include "danfe/danfce.h"
#include "danfe/report/layout.h"
#include "document/model/nfe.h"

namespace orsel::receipt {

inline constexpr Font kText{.size = 7};
inline constexpr Font kBold{.size = 7, .bold = true};
inline constexpr Font kLarge{.size = 8};
inline constexpr Font kLargeBold{.size = 8, .bold = true};
inline constexpr Font kTradeName{.size = 10, .bold = true};
inline constexpr double kSectionGap = 4;

inline constexpr char kHomologation[] = "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO";
inline constexpr char kNoFiscalValue[] = "SEM VALOR FISCAL";
inline constexpr char kContingency[] = "EMITIDA EM CONTINGÊNCIA";
inline constexpr char kCancelled[] = "NFC-e CANCELADA";
inline constexpr char kQueryTitle[] = "Consulte pela Chave de Acesso em";
inline constexpr char kProtocolTitle[] = "Protocolo de Autorização: ";

std::string EmitterAddressLine(const TEmit& emit);
std::string EmitterIdLine(const TEmit& emit);
// "CONSUMIDOR" and the document; the two receipts word a foreigner's differently.
std::string ConsumerIdLine(const TDest& dest, std::string_view foreignTitle);
std::string ConsumerAddressLine(const TDest& dest);

// A text in which ";" begins a new line. Each line is a band, so that no number of them outgrows a page.
void AddRemarks(Report& report, std::string_view text);
// On one line, if a smaller font allows.
void AddAddress(Band& band, std::string_view text);
// A warning in red stands in for the key of an invoice that was not sent.
void AddAccessKey(Band& band, const TNFe& nfe, bool sent);
void AddQrCode(Band& band, std::string_view content);
// The credit line and the blank space at the end.
void AddClosing(Band& band, const TVuroNFeDANFCEClass& danfe);

}  // namespace orsel::receipt
