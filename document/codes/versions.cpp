/*
 * Converts the document model, the layout version and the QR code version to their texts, and the
 * two versions to numbers as well. The texts come from tables and the numbers from switches, so a
 * new version has to be added to both.
 */
#include "document/codes/versions.h"

#include <initializer_list>

#include "document/codes/code_table.h"

namespace orsel {
namespace {

using enum TzdlModeloDF;
constexpr CodeEntry<TzdlModeloDF> kModeloDF[] = {{moNFe, "55"}, {moNFCe, "65"}};

using enum TzdlVersaoDF;
constexpr CodeEntry<TzdlVersaoDF> kVersaoDF[] = {{ve200, "2.00"}, {ve300, "3.00"}, {ve310, "3.10"}, {ve400, "4.00"}};

using enum TzdlVersaoQrCode;
constexpr CodeEntry<TzdlVersaoQrCode> kVersaoQrCode[] = {{veqr000, "0"}, {veqr100, "1"}, {veqr200, "2"}};

}  // namespace

std::string_view ModeloDFToStr(TzdlModeloDF member) { return LookupCodeByEnum(member, kModeloDF); }
TzdlModeloDF StrToModeloDF(std::string_view code, bool* ok) { return LookupEnumByCode(code, kModeloDF, ok); }
// Any member other than moNFCe gives "NFe", so a third model would need a case here.
std::string_view ModeloDFToDocPrefix(TzdlModeloDF member) { return member == moNFCe ? "NFCe" : "NFe"; }

std::string_view VersaoDFToStr(TzdlVersaoDF member) { return LookupCodeByEnum(member, kVersaoDF); }

double VersaoDFToFloat(TzdlVersaoDF member) {
  // Without a default label, a compiler can warn when a new version has no case.
  switch (member) {
    case ve200: return 2.0;
    case ve300: return 3.0;
    case ve310: return 3.1;
    case ve400: return 4.0;
  }
  return 0;
}

// Examples: 3.05 gives ve300, 3.5 gives ve310 and 1.0 gives ve200. Pass a double: 3.1f widens to
// slightly less than 3.1 and would give ve300.
TzdlVersaoDF FloatToVersaoDF(double version) {
  // The order must be descending, since the first match wins: with ve300 ahead, 4.0 would give
  // ve300.
  for (const TzdlVersaoDF member : {ve400, ve310, ve300}) {
    if (version >= VersaoDFToFloat(member)) return member;
  }
  return ve200;
}

std::string_view VersaoQrCodeToStr(TzdlVersaoQrCode member) { return LookupCodeByEnum(member, kVersaoQrCode); }

double VersaoQrCodeToFloat(TzdlVersaoQrCode member) {
  switch (member) {
    case veqr000: return 0;
    case veqr100: return 1;
    case veqr200: return 2;
  }
  return 0;
}

}  // namespace orsel
