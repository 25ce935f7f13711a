/*
 * Formats numbers and resolves the PDF folder for all reports. Both number formats go through
 * FormatByPlacesOrMask, which reads the settings in CasasDecimais.
 */
#include "fiscal/report/report.h"

#include "foundation/files.h"
#include "foundation/numbers.h"

namespace orsel {
namespace {

// The mask counts only for tdetMascara; under any other format the number of places builds one.
std::string FormatByPlacesOrMask(const Decimal& value, TDetFormato format, int32_t places, const std::string& mask) {
  return FormatFloatBrazil(value, format == TDetFormato::tdetMascara ? mask : BuildFloatMask(places));
}

}  // namespace

std::string TVuroDFeReport::FormatarQuantidade(const Decimal& value, bool forcarDecimais) const {
  // Unless decimals are forced, both 2 and -1,5 bypass CasasDecimais; 1,5 follows it.
  const bool hasPositiveFraction = value.FractionDigits() > 0 && !value.IsNegative();
  if (!hasPositiveFraction && !forcarDecimais) return FormatFloat(value, "");
  return FormatByPlacesOrMask(value, CasasDecimais.Formato, CasasDecimais.qCom(), CasasDecimais.MaskqCom);
}

std::string TVuroDFeReport::FormatarValorUnitario(const Decimal& value) const {
  return FormatByPlacesOrMask(value, CasasDecimais.Formato, CasasDecimais.vUnCom(), CasasDecimais.MaskvUnCom);
}

std::string TVuroDFeReport::PathPDF() const {
  const std::string folder = FPathPDF.empty() ? WithTrailingBackslash(HostExeFolder() + "pdf") : FPathPDF;
  // SetPathPDF has already ended the folder with a separator, but a refined path comes from an
  // override and gets its own.
  return UsaSeparadorPathPDF ? WithTrailingBackslash(RefinePathPDF(folder)) : folder;
}

void TVuroDFeReport::SetPathPDF(std::string_view folder) { FPathPDF = WithTrailingBackslash(folder); }

void TVuroDFeReport::SetNumCopias(int32_t copies) {
  if (copies >= 1) FNumCopias = copies;
}

}  // namespace orsel
