// The group ide and its referenced documents.
#include "document/access_key.h"
#include "document/code_validity.h"
#include "document/states.h"
#include "document/time_zone.h"
#include "document/writer/fields.h"
#include "document/writer/groups.h"
#include "document/xml/xml_filters.h"

namespace orsel::writer {
namespace {

// These three constants serve ide itself and the references to older documents, which swap the ID
// through WithID. A change to a limit here therefore reaches ide, refNF and refNFP together.
constexpr Field kMod{tcInt, "B06", "mod", 2, 2, kRequired, "Modelo"};
constexpr Field kSerie{tcInt, "B07", "serie", 1, 3, kRequired, "Série do Documento Fiscal"};
constexpr Field kNNF{tcInt, "B08", "nNF", 1, 9, kRequired, "Número do Documento Fiscal"};

// For fields that hold a one-character code, where only the ID, tag and description differ.
constexpr Field Code(std::string_view id, std::string_view tag, std::string_view description) {
  return {tcStr, id, tag, 1, 1, kRequired, description};
}

// The offset is looked up for the state in cUF and for the moment itself, so each date needs its
// own call; an offset found for one date must not be reused for another.
std::string WithOffset(const TIde& ide, DateTime moment) {
  return DateTimeToXmlTextTZ(TimeZoneOffset(UFCodeToSigla(ide.cUF), moment), moment);
}

void WriteCUF(TGerador& out, std::string_view id, int cUF) {
  WriteChecked(out, {tcInt, id, "cUF", 2, 2, kRequired, "Código do UF (Unidade da Federação)"}, cUF,
               IsValidUFCode(cUF));
}

void WriteAAMM(TGerador& out, std::string_view id, std::string_view aamm) {
  WriteChecked(out, {tcEsp, id, "AAMM", 4, 4, kRequired, "Ano e Mês"}, aamm, IsValidAAMM(aamm), "Periodo inválido");
}

void WriteRefNF(const Context& context, const TRefNF& ref) {
  TGerador& out = context.out;
  Group group(out, "refNF", "B14");
  WriteCUF(out, "B15", ref.cUF);
  WriteAAMM(out, "B16", ref.AAMM);
  out.wCampoCNPJCPF("B17", "B17", ref.CNPJ);
  // Which models may be referenced depends on the layout version, which is why this function takes
  // the whole context and WriteRefNFP only the output.
  WriteChecked(out, kMod.WithID("B18"), ref.modelo, IsValidRefModel(ref.modelo, context.versao),
               "Modelo de documento inválido");
  out.wCampo(kSerie.WithID("B19"), ref.serie);
  out.wCampo(kNNF.WithID("B20"), ref.nNF);
}

void WriteRefNFP(TGerador& out, const TRefNFP& ref) {
  Group group(out, "refNFP", "B20a");
  WriteCUF(out, "B20b", ref.cUF);
  WriteAAMM(out, "B20c", ref.AAMM);
  out.wCampoCNPJCPF("B20d", "B20e", ref.CNPJCPF);
  out.wCampo({tcStr, "B20f", "IE", 1, 14, kRequired, kDescIE}, ref.IE);
  out.wCampo(kMod.WithID("B20f"), ref.modelo);
  out.wCampo(kSerie.WithID("B20g"), ref.serie);
  out.wCampo(kNNF.WithID("B20h"), ref.nNF);
}

void WriteRefECF(TGerador& out, const TRefECF& ref) {
  Group group(out, "refECF", "B20j");
  out.wCampo({tcStr, "B20k", "mod", 2, 2, kRequired, "Modelo"}, ECFModRefToStr(ref.modelo));
  out.wCampo({tcInt, "B20l", "nECF", 3, 3, kRequired, "Número de ordem seqüencial do ECF"}, ref.nECF);
  out.wCampo({tcInt, "B20m", "nCOO", 6, 6, kRequired, "Número do Contador de Ordem de Operação - COO"}, ref.nCOO);
}

// One NFref group is opened per item, and the filled fields decide what goes into it: the two keys
// by their text, RefNF and RefNFP by a number above 0, RefECF by its nCOO. An item with only
// RefNF.nNF = 123 gives a refNF alone. The tests are independent, so an item with two kinds filled
// puts both into one group.
void WriteNFref(const Context& context, const TNFrefCollection& references) {
  TGerador& out = context.out;
  for (const TNFrefCollectionItem& ref : references) {
    Group group(out, "NFref", "B12a");
    if (!ref.refNFe.empty()) WriteAccessKey(out, "B13", "refNFe", kDescRefKey, ref.refNFe);
    if (ref.RefNF.nNF > 0) WriteRefNF(context, ref.RefNF);
    if (ref.RefNFP.nNF > 0) WriteRefNFP(out, ref.RefNFP);
    if (!ref.refCTe.empty()) WriteAccessKey(out, "B20i", "refCTe", "Chave de acesso do CT-e referenciado", ref.refCTe);
    if (!ref.RefECF.nCOO.empty()) WriteRefECF(out, ref.RefECF);
  }
  // The count is checked after the loop, so a 501st reference is still written and the limit is
  // judged on the full collection.
  CheckOccurrences(out, references.Count(), {"B12a", "NFref", 500, "Quantidade de Documento Fiscal"});
}

void WriteDates(const Context& context, const TIde& ide) {
  constexpr std::string_view kIssue = "Data de emissão";
  constexpr std::string_view kDeparture = "Data de saída ou entrada da mercadoria/produto";
  TGerador& out = context.out;
  // From 3.00 date and time travel in one field with an offset. The exit date is added just for an
  // NF-e that has one.
  if (context.From(3.00)) {
    out.wCampo({tcStr, "B09", "dhEmi", 25, 25, kRequired, kIssue}, WithOffset(ide, ide.dEmi));
    if (context.IsNFe() && !ide.dSaiEnt.IsEmpty()) {
      out.wCampo({tcStr, "B10", "dhSaiEnt", 25, 25, kOptional, kDeparture}, WithOffset(ide, ide.dSaiEnt));
    }
    // Without this return a 3.00 document would also get the older dEmi and dSaiEnt.
    return;
  }
  out.wCampo(Date("B09", "dEmi", kRequired, kIssue), ide.dEmi);
  out.wCampo(Date("B10", "dSaiEnt", kOptional, kDeparture), ide.dSaiEnt);
  // The older layouts keep the hour in a field of its own, which has no meaning without a date; a
  // default DateTime counts as no date.
  if (ide.dSaiEnt > DateTime()) {
    out.wCampo({tcHor, "B10a", "hSaiEnt", 8, 8, kOptional, "Hora de saída ou entrada da mercadoria/produto"},
               ide.hSaiEnt);
  }
}

void WriteContingency(const Context& context, const TIde& ide) {
  // Either value alone is enough to write both fields, and both are required then. A reason
  // without a date thus still brings dhCont, so the gap is not passed over silently.
  if (ide.dhCont <= DateTime() && ide.xJust.empty()) return;
  const bool hasOffset = context.From(3.00);
  // A text such as 2024-05-10T14:30:00 has 19 characters, and an offset such as -03:00 adds 6,
  // which makes 25. The size must change together with the choice of text below.
  const int size = hasOffset ? 25 : 19;
  context.out.wCampo({tcStr, "B28", "dhCont", size, size, kRequired, "Data e Hora de entrada em contingencia"},
                     hasOffset ? WithOffset(ide, ide.dhCont) : DateTimeToXmlText(ide.dhCont));
  context.out.wCampo({tcStr, "B29", "xJust", 1, 256, kRequired, "Justificativa de entrada em contingencia"}, ide.xJust);
}

}  // namespace

// The calls stand in the order of the elements in the output, so moving a line moves its tag. The
// access key must be in infNFe.ID before this runs.
void WriteIde(const Context& context, const TIde& ide) {
  TGerador& out = context.out;
  Group group(out, "ide", "B01");
  WriteCUF(out, "B02", ide.cUF);
  // The code is taken from the key and not from ide.cNF, which may hold kZeroNumericCode in place
  // of a zero. A code of 1234 in the key is written as 00001234.
  out.wCampo({tcStr, "B03", "cNF", 8, 8, kRequired, "Número da Nota Fiscal Eletrônica"},
             IntToZeroPadded(AccessKeyCNF(context.nfe.infNFe.ID), 8));
  out.wCampo({tcStr, "B04", "natOp", 1, 60, kRequired, "Descrição da Natureza da Operação"}, ide.natOp);
  // From 4.00 this indicator is written for each payment instead, in WritePayments.
  if (context.Before(4.00)) {
    out.wCampo(Code("B05", "indPag", "Indicador da forma de pagamento"), IndicadorPagamentoToStr(ide.indPag));
  }
  out.wCampo(kMod, ide.modelo);
  out.wCampo(kSerie, ide.serie);
  out.wCampo(kNNF, ide.nNF);
  WriteDates(context, ide);
  out.wCampo(Code("B11", "tpNF", "Tipo do Documento Fiscal"), TipoNFeToStr(ide.tpNF));
  if (context.From(3.00)) out.wCampo(Code("B11a", "idDest", "Destino da Operação"), DestinoOperacaoToStr(ide.idDest));
  WriteMunicipalityCode(out, {tcInt, "B12", "cMunFG", 7, 7, kRequired, kDescMunFG}, ide.cMunFG);
  // The references have two possible places: here before 3.00, and at the end of the group from
  // 3.00 on. The two conditions exclude each other, so the list is written once.
  if (context.Before(3.00)) WriteNFref(context, ide.NFref);
  out.wCampo(Code("B21", "tpImp", "Formato de Impressão do Documento Auxiliar"), TipoImpressaoToStr(ide.tpImp));
  out.wCampo(Code("B22", "tpEmis", "Forma de Emissão do DF-e"), TipoEmissaoToStr(ide.tpEmis));
  // AssignAccessKey took this digit from the same key that stands in the Id attribute, so the two
  // agree.
  out.wCampo({tcInt, "B23", "cDV", 1, 1, kRequired, "Digito Verificador"}, ide.cDV);
  out.wCampo(Code("B24", "tpAmb", "Identificação do Ambiente"), TipoAmbienteToStr(ide.tpAmb));
  out.wCampo(Code("B25", "finNFe", "Finalidade de emissão da NFe"), FinalidadeNFeToStr(ide.finNFe));
  if (context.From(3.00)) {
    out.wCampo(Code("B25a", "indFinal", "Indicador de Operação com Consumidor Final"),
               ConsumidorFinalToStr(ide.indFinal));
    out.wCampo(Code("B25b", "indPres", "Indicador de Presença do Consumidor Final"),
               PresencaCompradorToStr(ide.indPres));
  }
  out.wCampo(Code("B26", "procEmi", "Processo de emissão do DF-e"), ProcessoEmissaoToStr(ide.procEmi));
  out.wCampo({tcStr, "B27", "verProc", 1, 20, kRequired, "Versão do Processo de emissão do DF-e"}, ide.verProc);
  WriteContingency(context, ide);
  if (context.From(3.00)) WriteNFref(context, ide.NFref);
}

}  // namespace orsel::writer
