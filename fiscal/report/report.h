// The output settings that all printed documents share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/codes/format_options.h"
#include "foundation/component.h"
#include "foundation/decimal.h"

namespace orsel {

// The credit line in the footer of a DANFE, unless the host names its own software.
inline constexpr char kDefaultSistema[] = "Orsel.NFe";

// How quantities (qCom) and unit values (vUnCom) are printed: by a number of decimal places, or by a mask.
class TCasasDecimais {
 public:
  int32_t qCom() const { return FqCom; }
  void SetqCom(int32_t places) { FqCom = std::clamp(places, 0, 4); }
  int32_t vUnCom() const { return FvUnCom; }
  void SetvUnCom(int32_t places) { FvUnCom = std::clamp(places, 0, 10); }

  TDetFormato Formato = TDetFormato::tdetInteger;
  std::string MaskqCom = ",0.00";
  std::string MaskvUnCom = ",0.00";

 private:
  int32_t FqCom = 2;
  int32_t FvUnCom = 2;
};

class TVuroDFeReport : public TVuroComponent {
 public:
  // A whole quantity is printed without decimals, unless they are forced.
  virtual std::string FormatarQuantidade(const Decimal& value, bool forcarDecimais = true) const;
  virtual std::string FormatarValorUnitario(const Decimal& value) const;

  // With a trailing separator; "pdf" in the host program's folder unless it is set.
  std::string PathPDF() const;
  void SetPathPDF(std::string_view folder);
  // The full name of the last PDF file written.
  const std::string& ArquivoPDF() const { return FArquivoPDF; }

  // A value below 1 is ignored.
  int32_t NumCopias() const { return FNumCopias; }
  void SetNumCopias(int32_t copies);

  bool UsaSeparadorPathPDF = false;  // split PathPDF like the folders of the invoices
  std::string Impressora;            // empty for the default printer
  std::string NomeDocumento;         // of the print job
  bool MostraSetup = false;
  bool MostraPreview = true;
  bool MostraStatus = true;
  std::string Logo;  // a file name, or the picture's own bytes
  bool ExpandeLogoMarca = false;
  std::string Sistema = kDefaultSistema;
  std::string Usuario;
  std::string Fax;
  std::string Site;
  std::string Email;
  double MargemInferior = 0.8;
  double MargemSuperior = 0.8;
  double MargemEsquerda = 0.6;
  double MargemDireita = 0.51;
  TCasasDecimais CasasDecimais;

 protected:
  virtual std::string RefinePathPDF(const std::string& folder) const { return folder; }

  std::string FArquivoPDF;

 private:
  std::string FPathPDF;
  int32_t FNumCopias = 1;
};

}  // namespace orsel
