// Additional information, export, purchase, sugar cane and the technical responsible.
#include <fmt/format.h>

#include "document/writer/fields.h"
#include "document/writer/groups.h"
#include "foundation/xml_text.h"

namespace orsel::writer {
namespace {

// What differs between the two kinds of observation: the group with its limit, and the IDs under
// which the name and the text are reported.
struct ObservationList {
  ListLimit group;
  std::string_view xCampoId;
  std::string_view xTextoId;
};

constexpr ObservationList kObsCont{{"Z04", "obsCont", 10, "Observações de interesse do contribuite"}, "ZO5", "Z06"};
constexpr ObservationList kObsFisco{{"Z07", "obsFisco", 10, "Observações de interesse do fisco"}, "ZO8", "Z09"};

// Writes one group per observation, with xCampo as an attribute of the tag rather than a field
// inside it. wCampo therefore does not get to see the name, and its length is checked here by
// hand: 0 raises the alert for an empty value, 21 or more the one for a long value, and 1 to 20
// pass. Nothing here skips an entry that raised an alert.
void WriteObservations(TGerador& out, const ObservationList& list, const OwningList<Observation>& observations) {
  CheckOccurrences(out, observations.Count(), list.group);
  for (const Observation& obs : observations) {
    const std::string xCampo = WithoutNonXmlCharacters(obs.xCampo);  // measured as it is written
    // Escaping is applied to the tag alone. The length below is taken from the unescaped text, so
    // an ampersand counts as one character and not as its entity.
    Group group(out, fmt::format(R"({} xCampo="{}")", list.group.TAG, EscapeXml(xCampo)), list.group.ID);
    const int length = NativeLength(Trim(xCampo));
    if (length == 0 || length > 20) {
      out.wAlerta(list.xCampoId, "xCampo", "Identificação do Campo", length == 0 ? kAlertEmpty : kAlertTooLong);
    }
    out.wCampo({tcStr, list.xTextoId, "xTexto", 1, 60, kRequired, "Conteúdo do Campo"}, obs.xTexto);
  }
}

void WriteProcRef(TGerador& out, const TprocRefCollection& processes) {
  for (const TprocRefCollectionItem& process : processes) {
    Group group(out, "procRef", "Z10");
    out.wCampo({tcStr, "Z11", "nProc", 1, 60, kRequired, "Identificador do processo ou ato concessório"},
               process.nProc);
    out.wCampo({tcStr, "Z12", "indProc", 1, 1, kRequired, "Indicador da origem do processo"},
               IndicadorProcessoToStr(process.indProc));
  }
}

// The day is an attribute of the tag, so the quantity is the only field inside. The loop does not
// cap the list; the limit of 31 rests on the check before it.
void WriteForDia(TGerador& out, const TForDiaCollection& supplies) {
  CheckOccurrences(out, supplies.Count(), {"ZC04", "forDia", 31, "Grupo de Fornecimento diário de cana"});
  for (const TForDiaCollectionItem& supply : supplies) {
    Group group(out, fmt::format(R"(forDia dia="{}")", supply.dia), "ZC04");
    out.wCampo({tcDe10, "ZC06", "qtde", 11, 21, kRequired, "Quantidade"}, supply.qtde);
  }
}

void WriteDeduc(TGerador& out, const TDeducCollection& deductions) {
  CheckOccurrences(out, deductions.Count(), {"ZC10", "deduc", 10, "Grupo de Deduções – Taxas e Contribuições"});
  for (const TDeducCollectionItem& deduction : deductions) {
    Group group(out, "deduc", "ZC10");
    out.wCampo({tcStr, "ZC11", "xDed", 1, 60, kRequired, "Descrição da Dedução"}, deduction.xDed);
    out.wCampo(Amount("ZC12", "vDed", kRequired, "Valor da Dedução"), deduction.vDed);
  }
}

}  // namespace

// The group appears if any one of the three lists or two texts has content, so an observation
// alone is enough to open it. The calls below fix the order of the elements: both texts, then the
// taxpayer's observations, the tax authority's, and the processes.
void WriteInfAdic(TGerador& out, const TInfAdic& infAdic) {
  const bool hasLists = !infAdic.obsCont.empty() || !infAdic.obsFisco.empty() || !infAdic.procRef.empty();
  if (!hasLists && !AnyFilled(infAdic.infAdFisco, infAdic.infCpl)) return;
  Group group(out, "infAdic", "Z01");
  out.wCampo({tcStr, "Z02", "infAdFisco", 1, 2000, kOptional, "Informações adicionais de interesse do Fisco"},
             infAdic.infAdFisco);
  out.wCampo({tcStr, "Z03", "infCpl", 1, 5000, kOptional, "Informações complementares de interesse do contribuinte"},
             infAdic.infCpl);
  WriteObservations(out, kObsCont, infAdic.obsCont);
  WriteObservations(out, kObsFisco, infAdic.obsFisco);
  WriteProcRef(out, infAdic.procRef);
}

// The layout version decides which pair of properties is read. From 3.10 on, UFembarq and
// xLocEmbarq are ignored, and before it the other three are. One filled member of the pair opens
// the group, and the empty one still goes through as a required field. A filled xLocDespacho alone
// does not open it.
void WriteExporta(const Context& context, const TExporta& exporta) {
  constexpr Field kUF{
      tcStr, "ZA02", "UFSaidaPais", 2, 2, kRequired, "Sigla da UF onde ocorrerá o embarque dos produtos"};
  // Shared by both branches: the older one changes the element name through Named and keeps the
  // ID, limits and description.
  constexpr Field kPlace{tcStr, "ZA03", "xLocExporta", 1, 60, kRequired, "Local onde ocorrerá o embarque dos produtos"};
  TGerador& out = context.out;
  if (context.From(3.10) && AnyFilled(exporta.UFSaidaPais, exporta.xLocExporta)) {
    Group group(out, "exporta", "ZA01");
    WriteSigla(out, kUF, exporta.UFSaidaPais);
    out.wCampo(kPlace, exporta.xLocExporta);
    out.wCampo({tcStr, "ZA04", "xLocDespacho", 1, 60, kOptional, "Local de Despacho"}, exporta.xLocDespacho);
  } else if (context.Before(3.10) && AnyFilled(exporta.UFembarq, exporta.xLocEmbarq)) {
    Group group(out, "exporta", "ZA01");
    WriteSigla(out, kUF.Named("UFEmbarq"), exporta.UFembarq);
    out.wCampo(kPlace.Named("xLocEmbarq"), exporta.xLocEmbarq);
  }
}

void WriteCompra(TGerador& out, const TCompra& compra) {
  if (!AnyFilled(compra.xNEmp, compra.xPed, compra.xCont)) return;
  Group group(out, "compra", "ZB01");
  out.wCampo({tcStr, "ZB02", "xNEmp", 1, 22, kOptional, "Nota de Empenho"}, compra.xNEmp);
  out.wCampo({tcStr, "ZB03", "xPed", 1, 60, kOptional, "Pedido"}, compra.xPed);
  out.wCampo({tcStr, "ZB04", "xCont", 1, 60, kOptional, "Contrato"}, compra.xCont);
}

// Only the harvest, the reference month and the two lists decide whether the group appears; totals
// without any of them are dropped. The daily supplies must come before the quantity totals and the
// deductions before the values. The totals are written as the caller set them, with no comparison
// against the lists.
void WriteCana(TGerador& out, const TCana& cana) {
  if (!AnyFilled(cana.safra, cana.ref) && cana.fordia.empty() && cana.deduc.empty()) return;
  Group group(out, "cana", "ZC01");
  out.wCampo({tcStr, "ZC02", "safra", 4, 9, kOptional, "Identificação da safra"}, cana.safra);
  out.wCampo({tcStr, "ZC03", "ref", 4, 9, kOptional, "Mês e ano de referência"}, cana.ref);
  WriteForDia(out, cana.fordia);
  out.wCampo({tcDe10, "ZC07", "qTotMes", 1, 21, kRequired, "Quantidade Total do Mês"}, cana.qTotMes);
  out.wCampo({tcDe10, "ZC08", "qTotAnt", 1, 21, kRequired, "Quantidade Total Anterior"}, cana.qTotAnt);
  out.wCampo({tcDe10, "ZC09", "qTotGer", 1, 21, kRequired, "Quantidade Total Geral"}, cana.qTotGer);
  WriteDeduc(out, cana.deduc);
  out.wCampo(Amount("ZC13", "vFor", kRequired, "Valor dos Fornecimentos"), cana.vFor);
  out.wCampo(Amount("ZC14", "vTotDed", kRequired, "Valor Total da Dedução"), cana.vTotDed);
  out.wCampo(Amount("ZC15", "vLiqFor", kRequired, "Valor Líquido dos Fornecimentos"), cana.vLiqFor);
}

// The CNPJ decides on the whole group: without it the contact data are not written either.
void WriteInfRespTec(TGerador& out, const TinfRespTec& respTec, int idCSRT, std::string_view hashCSRT) {
  if (respTec.CNPJ.empty()) return;
  Group group(out, "infRespTec", "#081");
  out.wCampoCNPJ("#82", respTec.CNPJ, kBrazilCountryCode, kRequired);
  out.wCampo({tcStr, "#083", "xContato", 2, 60, kRequired, "Nome do Contato"}, respTec.xContato);
  out.wCampo({tcStr, "#084", "email", 6, 60, kRequired, kDescEmail}, respTec.email);
  out.wCampo({tcStr, "#085", "fone", 7, 12, kRequired, "Telefone"}, respTec.fone);
  // The identifier and the hash go together, so a missing one suppresses both. In the TXT form the
  // ZD07 record then has no field filled, and Finish leaves it out while ZD01 remains.
  if (idCSRT == 0 || hashCSRT.empty()) return;
  out.wCampo(
      {tcInt, "#086", "idCSRT", 2, 2, kRequired, "Identificador CSRT - Código de Segurança do Responsável Técnico"},
      idCSRT);
  out.wCampo(
      {tcStr, "#087", "hashCSRT", 28, 28, kRequired, "Hash do CSRT - Código de Segurança do Responsável Técnico"},
      hashCSRT);
}

}  // namespace orsel::writer
