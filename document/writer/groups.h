// The steps of TNFeW, one for each group of the layout. A step writes nothing when its group is not filled.
#pragma once

#include <string_view>

#include "document/model/nfe.h"
#include "document/writer/nfe_writer.h"
#include "document/xml/gerador.h"

namespace orsel::writer {

// What the steps of one run share.
struct Context {
  TGerador& out;
  const TNFe& nfe;
  const TNFeW::TGeradorOpcoes& opcoes;
  double versao;

  bool From(double version) const { return versao >= version; }
  bool Before(double version) const { return versao < version; }
  bool IsNFe() const { return nfe.Ide.modelo == kModelNFe; }
  bool IsNFCe() const { return nfe.Ide.modelo == kModelNFCe; }
  bool IsHomologation() const { return nfe.Ide.tpAmb == TzdlTipoAmbiente::taHomologacao; }
  // Rates have four decimals from 3.10 on, and two before.
  bool Usar_tcDe4() const { return From(3.10); }

  // The field is one made by Rate().
  void WriteRate(const Field& field, Currency value) const { WriteRate(field, value, Usar_tcDe4()); }
  // For the few rates that keep two decimals unless that would round them.
  void WriteShortRate(const Field& field, Currency value) const {
    WriteRate(field, value, Usar_tcDe4() && value.Units() % 100 != 0);
  }

 private:
  void WriteRate(Field field, Currency value, bool fourDecimals) const {
    if (!fourDecimals) {
      field.Tipo = TzdlTipoCampo::tcDe2;
      field.max = 5;
    }
    out.wCampo(field, value);
  }
};

void WriteIde(const Context& context, const TIde& ide);

void WriteEmit(const Context& context, const TEmit& emit);
void WriteAvulsa(TGerador& out, const TAvulsa& avulsa);
void WriteDest(const Context& context, TDest& dest);
void WriteRetirada(const Context& context, const TRetirada& retirada);
void WriteEntrega(const Context& context, const TEntrega& entrega);
void WriteAutXML(TGerador& out, const TautXMLCollection& parties);

void WriteDet(const Context& context, TDetCollection& items);
void WriteProd(const Context& context, const TProd& prod);
void WriteComb(const Context& context, const TComb& comb);
void WriteImposto(const Context& context, TDetCollectionItem& item);
void WriteICMS(const Context& context, const TICMS& icms);
void WriteContributions(const Context& context, const TImposto& imposto);  // PIS, PISST, COFINS and COFINSST
void WriteImpostoDevol(TGerador& out, const TDetCollectionItem& item);

void WriteTotal(const Context& context, const TTotal& total);
void WriteTransp(const Context& context, const TTransp& transp);
void WriteCobr(const Context& context, const TCobr& cobr);
void WritePag(const Context& context, const TpagCollection& payments);

void WriteInfAdic(TGerador& out, const TInfAdic& infAdic);
void WriteExporta(const Context& context, const TExporta& exporta);
void WriteCompra(TGerador& out, const TCompra& compra);
void WriteCana(TGerador& out, const TCana& cana);
void WriteInfRespTec(TGerador& out, const TinfRespTec& respTec, int idCSRT, std::string_view hashCSRT);

}  // namespace orsel::writer
