// The document model and the versions of the layout and of the QR code. The conversions follow codes.h.
#pragma once

#include <string_view>

namespace orsel {

// mod
enum class TzdlModeloDF { moNFe, moNFCe };
std::string_view ModeloDFToStr(TzdlModeloDF member);
TzdlModeloDF StrToModeloDF(std::string_view code, bool* ok = nullptr);
std::string_view ModeloDFToDocPrefix(TzdlModeloDF member);  // "NFe" or "NFCe"

enum class TzdlVersaoDF { ve200, ve300, ve310, ve400 };
std::string_view VersaoDFToStr(TzdlVersaoDF member);
double VersaoDFToFloat(TzdlVersaoDF member);
// The latest version that is not above `version`, and ve200 for anything older. It cannot fail.
TzdlVersaoDF FloatToVersaoDF(double version);

enum class TzdlVersaoQrCode { veqr000, veqr100, veqr200 };
std::string_view VersaoQrCodeToStr(TzdlVersaoQrCode member);
double VersaoQrCodeToFloat(TzdlVersaoQrCode member);

}  // namespace orsel
