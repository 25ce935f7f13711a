// The interface through which the component prints, and the texts that DANFEs make from the fields of an invoice.
#pragma once

#include <string>
#include <string_view>

#include "document/codes/codes.h"
#include "document/model/nfe.h"
#include "fiscal/report/report.h"
#include "foundation/currency.h"

namespace orsel {

class TVuroNFe;

// How the approximate taxes of Lei 12.741/12 are printed, and where an item's additional information is.
enum class TzdlTributos { trbNenhum, trbNormal, trbSeparadamente };
enum class TinfAdcProd { infNenhum, infDescricao, infSeparadamente };

class TVuroDFeDANFeReport : public TVuroDFeReport {
 public:
  ~TVuroDFeDANFeReport() override;

  // For error messages.
  virtual std::string_view ClassName() const = 0;

  // Not owned. The link runs both ways, and ends when either side is destroyed.
  TVuroNFe* VuroNFe() const { return FVuroNFe; }
  void SetVuroNFe(TVuroNFe* component);

  TzdlTipoImpressao TipoDANFE() const { return FTipoDANFE; }
  virtual void SetTipoDANFE(TzdlTipoImpressao value) { FTipoDANFE = value; }

  // Each DANFE decides what a null invoice means. What it does not override raises EVuroNFeException.
  virtual void ImprimirDANFE(const TNFe* nfe);
  virtual void ImprimirDANFECancelado(const TNFe* nfe);  // sets Cancelada, for good, and calls ImprimirDANFE
  virtual void ImprimirDANFEResumido(const TNFe* nfe);
  virtual void ImprimirDANFEPDF(const TNFe* nfe);
  virtual void ImprimirDANFEResumidoPDF(const TNFe* nfe);
  virtual void ImprimirEVENTO(const TNFe* nfe);
  virtual void ImprimirEVENTOPDF(const TNFe* nfe);
  virtual void ImprimirINUTILIZACAO(const TNFe* nfe);
  virtual void ImprimirINUTILIZACAOPDF(const TNFe* nfe);

  // Texts of an item. `item` counts from 0, and one that does not exist gives an empty text.
  std::string SeparadorDetalhamentos() const;
  std::string ManterCodigo(std::string_view cEAN, std::string_view cProd) const;
  std::string ManterXProd(const TNFe& nfe, int item) const;
  std::string ManterinfAdProd(const TNFe& nfe, int item) const;
  // The commercial figure, and on a second line the taxable one when there is any.
  static std::string ManterUnidades(std::string_view uCom, std::string_view uTrib);
  std::string ManterQuantidades(Currency qCom, Currency qTrib) const;
  std::string ManterValoresUnitarios(double vCom, double vTrib) const;
  std::string ManterVprod(Currency vProd, Currency vDesc) const;
  static std::string ManterCst(TzdlCRT crt, TzdlCSOSNIcms csosn, TzdlCSTIcms cst);
  std::string ManterdvTotTrib(Currency vTotTrib) const;

  // Texts of the parties and of the additional information.
  std::string ManterNomeImpresso(std::string_view xNome, std::string_view xFant) const;
  static std::string TrataDocumento(std::string_view cnpjCpf);  // " CNPJ: " or " CPF: ", and the masked number
  static std::string ManterInfAdFisco(const TNFe& nfe);
  static std::string ManterInfCompl(const TNFe& nfe);
  static std::string ManterInfContr(const TNFe& nfe);
  static std::string ManterObsFisco(const TNFe& nfe);
  static std::string ManterProcreferenciado(const TNFe& nfe);

  bool QuebraLinhaEmDetalhamentos = true;
  bool ImprimeTotalLiquido = true;  // item totals net of their discount
  TzdlTributos ImprimeTributos = TzdlTributos::trbNormal;
  bool ExibeTotalTributosItem = false;
  TinfAdcProd ExibeInforAdicProduto = TinfAdcProd::infDescricao;
  bool ImprimeCodigoEan = false;
  bool ImprimeNomeFantasia = false;
  bool ImprimeEmUmaLinha = false;
  std::string Protocolo;  // printed in place of the invoice's own
  bool Cancelada = false;
  // The approximate taxes by level of government, and the source and key of their table.
  Currency vTribFed;
  Currency vTribEst;
  Currency vTribMun;
  std::string FonteTributos;
  std::string ChaveTributos;

 protected:
  std::string RefinePathPDF(const std::string& folder) const override;
  [[noreturn]] void RaiseNotImplemented(std::string_view operation) const;

 private:
  TVuroNFe* FVuroNFe = nullptr;
  TzdlTipoImpressao FTipoDANFE = TzdlTipoImpressao::tiRetrato;
};

}  // namespace orsel
