// The layout version, the identification and the referenced documents.

#include "fiscal/ini/groups.h"
#include "foundation/text.h"

namespace orsel::ini {
namespace {

// Shared by the invoice itself, the paper invoice and the producer invoice. Modelo comes last, so
// it wins over mod when a section holds both, and it is also the name that gets written.
constexpr IniNames kModelKeys = IniNames("mod", "Modelo").WrittenAs("Modelo");

// The version passes through a local because the model offers it as a getter and a setter. An
// absent or unreadable Versao gives the configured one; the ID is only written, so reading leaves
// the member as it was.
void MapVersion(const IniSection& s, TInfNFe& infNFe, TzdlVersaoDF configured) {
  s.Write("ID", infNFe.ID);
  double versao = infNFe.Versao();
  s.Field("Versao", versao, VersaoDFToFloat(configured));
  infNFe.SetVersao(versao);
}

// The fallback of a code stands in for an absent key only: a key that is present but empty hands
// empty text to the conversion. While writing, the fallbacks play no part.
void MapIde(const IniSection& s, TIde& ide, const InvoiceIniDefaults& defaults) {
  s.Write("cUF", std::to_string(ide.cUF));  // read from the issuer's section, like cMunFG
  s.Field(IniNames("cNF", "Codigo").WrittenAs("Codigo"), ide.cNF);
  s.Field({"natOp", "NaturezaOperacao"}, ide.natOp);
  s.Code({"indPag", "FormaPag"}, ide.indPag, IndicadorPagamentoToStr, StrToIndicadorPagamento, "0");
  s.Field(kModelKeys, ide.modelo, 65);
  s.Field("Serie", ide.serie, 1);
  s.Field({"nNF", "Numero"}, ide.nNF);
  // The last name present is the one parsed, so with both dhEmi and Emissao in the section,
  // Emissao counts.
  s.Field(IniNames("dhEmi", "dEmi", "Emissao").WrittenAs("dEmi"), ide.dEmi);
  s.Field(IniNames("dhSaiEnt", "dSaiEnt", "Saida").WrittenAs("dSaiEnt"), ide.dSaiEnt);
  // A time that is not set gets no key, whereas reading assigns the member whether or not the key
  // is there.
  if (s.Reading() || !ide.hSaiEnt.IsEmpty()) s.Field("hSaiEnt", ide.hSaiEnt);
  s.Code({"tpNF", "Tipo"}, ide.tpNF, TipoNFeToStr, StrToTipoNFe, "1");
  s.Code("idDest", ide.idDest, DestinoOperacaoToStr, StrToDestinoOperacao, "1");
  s.Write("cMunFG", std::to_string(ide.cMunFG));
  s.Code("tpAmb", ide.tpAmb, TipoAmbienteToStr, StrToTipoAmbiente, TipoAmbienteToStr(defaults.tpAmb));
  s.Code("tpImp", ide.tpImp, TipoImpressaoToStr, StrToTipoImpressao, "1");
  s.Code("tpemis", ide.tpEmis, TipoEmissaoToStr, StrToTipoEmissao, TipoEmissaoToStr(defaults.tpEmis));
  s.Code({"finNFe", "Finalidade"}, ide.finNFe, FinalidadeNFeToStr, StrToFinalidadeNFe, "1");
  s.Code("indFinal", ide.indFinal, ConsumidorFinalToStr, StrToConsumidorFinal, "0");
  s.Code("indPres", ide.indPres, PresencaCompradorToStr, StrToPresencaComprador, "0");
  s.Code("procEmi", ide.procEmi, ProcessoEmissaoToStr, StrToProcessoEmissao, "0");
  s.Field("verProc", ide.verProc, "VuroNFe");
  s.Field("dhCont", ide.dhCont);
  s.Field("xJust", ide.xJust);
}

// The kind of document a section refers to, declared or told by its keys; empty for none.
std::string_view KindInSection(const IniSection& s) {
  // A declared kind wins. An empty Tipo or the end mark is passed over, and the keys below decide.
  if (s.Has("Tipo")) return s.Text("Tipo");
  if (s.HasAnyText("refNFe")) return "NFe";
  if (s.HasAnyText("refCTe")) return "CTe";
  if (s.HasAnyText("nECF")) return "ECF";
  // IE has to be tested before CNPJ: a producer's section can hold both, and would otherwise be
  // taken for NF.
  if (s.HasAnyText("IE")) return "NFP";
  if (s.HasAnyText("CNPJ")) return "NF";
  return {};
}

// The writing counterpart of KindInSection. One leading member stands for each kind, blanks count
// as empty, and the first match wins, so a reference with both refNFe and refCTe filled is written
// as NFe alone.
std::string_view KindInModel(const TNFrefCollectionItem& reference) {
  if (!Trim(reference.refNFe).empty()) return "NFe";
  if (!Trim(reference.RefNF.CNPJ).empty()) return "NF";
  if (!Trim(reference.RefNFP.CNPJCPF).empty()) return "NFP";
  if (!Trim(reference.refCTe).empty()) return "CTe";
  if (!Trim(reference.RefECF.nCOO).empty()) return "ECF";
  return {};
}

void MapPaperInvoice(const IniSection& s, TRefNF& nf) {
  s.Field("cUF", nf.cUF);
  s.Field("AAMM", nf.AAMM);
  s.Field("CNPJ", nf.CNPJ);
  s.Field(kModelKeys, nf.modelo);
  s.Field("Serie", nf.serie);
  s.Field("nNF", nf.nNF);
}

void MapProducerInvoice(const IniSection& s, TRefNFP& nfp) {
  s.Field("cUF", nfp.cUF);
  s.Field("AAMM", nfp.AAMM);
  // A CPF is written under CNPJ as well, the name that wins on reading.
  s.Field(IniNames("CNPJCPF", "CPF", "CNPJ").WrittenAs("CNPJ"), nfp.CNPJCPF);
  s.Field("IE", nfp.IE);
  s.Field(kModelKeys, nfp.modelo);
  s.Field("Serie", nfp.serie);
  s.Field("nNF", nfp.nNF);
}

void MapCoupon(const IniSection& s, TRefECF& ecf) {
  // The model code is written under two names, but only mod and ModECF are read back.
  s.Write("modelo", ECFModRefToStr(ecf.modelo));
  s.Code(IniNames("mod", "ModECF").WrittenAs("ModECF"), ecf.modelo, ECFModRefToStr, StrToECFModRef);
  s.Field("nECF", ecf.nECF);
  s.Field("nCOO", ecf.nCOO);
}

void MapReference(const IniSection& s, TNFrefCollectionItem& reference) {
  // The kind is settled once and written as Tipo, so reading back does not depend on which keys
  // are filled. The comparisons take the whole word, so at most one branch runs; a declared kind
  // that matches none still leaves an entry, with nothing filled in.
  const std::string_view kind = s.Reading() ? KindInSection(s) : KindInModel(reference);
  s.Write("Tipo", kind);
  if (EqualsNoCase(kind, "NFe")) s.Field("refNFe", reference.refNFe);
  if (EqualsNoCase(kind, "NF")) MapPaperInvoice(s, reference.RefNF);
  if (EqualsNoCase(kind, "NFP")) MapProducerInvoice(s, reference.RefNFP);
  if (EqualsNoCase(kind, "CTe")) s.Field("refCTe", reference.refCTe);
  if (EqualsNoCase(kind, "ECF")) MapCoupon(s, reference.RefECF);
}

}  // namespace

void MapIdentification(const IniSection& root, TNFe& nfe, const InvoiceIniDefaults& defaults) {
  MapVersion(root.Open("infNFe"), nfe.infNFe, defaults.versao);
  MapIde(root.Open({"Identificacao", "ide"}), nfe.Ide, defaults);
  // Reading stops at the first section without a kind, so after [NFRef001] a lone [NFRef003] is
  // not reached. Writing leaves out references without a kind, which would end the list in the
  // same way.
  root.List(
      "NFRef", nfe.Ide.NFref, [](const IniSection& s) { return !KindInSection(s).empty(); }, MapReference,
      [](const TNFrefCollectionItem& reference) { return KindInModel(reference).empty(); });
}

}  // namespace orsel::ini
