/*
 * Turns one invoice into XML text that grows in Gerador.ArquivoFormatoXML. GerarXml clears the
 * alerts, fixes the access key and empties the buffers, and then the group writers append their
 * elements through the shared Gerador, guided by a Context with the options and the layout
 * version. The key has to come first, because the Id attribute, cNF, the signature's URI and the
 * CSRT hash are derived from it. An invoice with a protocol number is wrapped in nfeProc, with
 * protNFe after the NFe. Problems in the data collect as alerts, and an empty list is what makes
 * the result true.
 */
#include "document/writer/nfe_writer.h"

#include <fmt/format.h>

#include <utility>

#include "document/access_key.h"
#include "document/states.h"
#include "document/time_zone.h"
#include "document/txt/txt_layout.h"
#include "document/writer/fields.h"
#include "document/writer/groups.h"
#include "document/xml/namespaces.h"
#include "document/xml/xml_filters.h"
#include "foundation/numbers.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

using namespace writer;

// Generous guesses, so that the text seldom has to move while it grows.
constexpr size_t kBytesWithoutItems = 4096;
// An invoice with 10 items reserves 4096 + 10 * 1024 = 14336 bytes.
constexpr size_t kBytesPerItem = 1024;

void WriteInfNFeSupl(TGerador& out, const TNFe& nfe) {
  constexpr Field kQrCode{tcStr, "ZX02", "qrCode", 100, 600, kRequired, "Texto com o QR-Code impresso no DANFE NFC-e."};
  constexpr Field kUrlChave{tcStr,
                            "ZX03",
                            "urlChave",
                            21,
                            85,
                            kRequired,
                            "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e"};
  const TinfNFeSupl& supl = nfe.infNFeSupl;
  // The QR code decides for the whole group: without it a filled urlChave is not written either.
  if (supl.qrCode.empty()) return;

  Group group(out, "infNFeSupl");
  // A "]]>" would end the section, so it is split over two.
  out.wCampo(kQrCode.Unfiltered(), "<![CDATA[" + ReplaceAll(supl.qrCode, "]]>", "]]]]><![CDATA[>") + "]]>");
  if (nfe.infNFe.Versao() >= 4.00) out.wCampo(kUrlChave.OnlyEscaped(), supl.urlChave);
}

void WriteSignature(TGerador& out, TNFe& nfe) {
  TSignature& signature = nfe.signature;
  // One missing part is enough to leave the signature out.
  if (signature.DigestValue.empty() || signature.SignatureValue.empty() || signature.X509Certificate.empty()) return;
  // The URI has to name the Id attribute of infNFe, so it is rebuilt from the current ID and
  // overwrites what the invoice held.
  signature.URI = "#NFe" + DigitsOnly(nfe.infNFe.ID);
  signature.AppendTo(out);
}

}  // namespace

bool HasRecipientGroup(const TNFe& nfe) {
  const TDest& dest = nfe.Dest;
  // Any model but the NFC-e has the group. On an NFC-e a name alone is not enough: it takes a
  // document, a foreign ID or an address abroad.
  return nfe.Ide.modelo != kModelNFCe || !dest.CNPJCPF.empty() || !dest.idEstrangeiro.empty() ||
         dest.EnderDest.UF == kSiglaAbroad;
}

// The authority's own words: they are escaped, but neither filtered nor checked.
std::string ProtocolElement(const TNFe& nfe) {
  std::string content;
  const auto element = [&content](std::string_view tag, std::string_view text) {
    content += fmt::format("<{0}>{1}</{0}>", tag, EscapeXmlContent(text));
  };
  const TProcNFe& protocol = nfe.procNFe;
  const std::string offset =
      nfe.infNFe.Versao() >= 3.10 ? TimeZoneOffset(UFCodeToSigla(nfe.Ide.cUF), protocol.dhRecbto) : "";

  element("tpAmb", TipoAmbienteToStr(protocol.tpAmb));
  element("verAplic", protocol.verAplic);
  element("chNFe", protocol.chNFe);
  element("dhRecbto", DateTimeToXmlTextTZ(offset, protocol.dhRecbto));
  element("nProt", protocol.nProt);
  element("digVal", protocol.digVal);
  element("cStat", std::to_string(protocol.cStat));
  element("xMotivo", protocol.xMotivo);
  // The two message fields go together: if xMsg is filled and cMsg is 0, cMsg is written as 0.
  if (protocol.cMsg > 0 || !protocol.xMsg.empty()) {
    element("cMsg", std::to_string(protocol.cMsg));
    element("xMsg", protocol.xMsg);
  }
  return fmt::format("<protNFe {}><infProt>{}</infProt></protNFe>", nfe.infNFe.VersaoStr(), content);
}

TNFeW::TNFeW(TNFe& nfe) : NFe(nfe) {
  Gerador.IgnorarTagNivel = "|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|";
}

std::string TNFeW::ObterNomeArquivo() const { return DigitsOnly(NFe.infNFe.ID) + "-nfe.xml"; }

bool TNFeW::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  FVersao = FormatFixed(NFe.infNFe.Versao(), 2);
  // This can raise, and it stands before the buffers are cleared, so after an exception they still
  // hold the text of the previous run.
  AssignAccessKey();

  Gerador.SetLayoutArquivoTXT(Opcoes.GerarTXTSimultaneamente ? LayoutTXTDaVersao(FVersao) : "");
  Gerador.ArquivoFormatoTXT.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ArquivoFormatoXML.reserve(kBytesWithoutItems + kBytesPerItem * NFe.Det.Count());

  if (NFe.procNFe.nProt.empty()) {
    WriteNFe();
  } else {
    Group group(Gerador, fmt::format("nfeProc {} {}", NFe.infNFe.VersaoStr(), kNFeNamespaceAttribute));
    WriteNFe();
    // The element is finished and escaped text, so it goes in through wTexto and not through
    // wCampo.
    Gerador.wTexto(ProtocolElement(NFe));
  }
  Gerador.gtAjustarRegistros(NFe.infNFe.ID);
  return Gerador.ListaDeAlertas.empty();
}

std::string TNFeW::GerarInfNFeSupl() {
  // The group writer can only append to Gerador's buffer. The document is moved aside, the group
  // is written into the empty buffer, and the last line puts the document back while it returns
  // the group.
  std::string document = std::exchange(Gerador.ArquivoFormatoXML, {});
  WriteInfNFeSupl(Gerador, NFe);
  return std::exchange(Gerador.ArquivoFormatoXML, std::move(document));
}

void TNFeW::AssignAccessKey() {
  TIde& ide = NFe.Ide;
  // An invoice issued by an authority carries that body's CNPJ in its key, not the CNPJ of the
  // issuer in emit.
  const std::string& issuer = AnyFilled(NFe.Avulsa.CNPJ) ? NFe.Avulsa.CNPJ : NFe.Emit.CNPJCPF;
  FChaveNFe = BuildAccessKey(ide.cUF, ide.dEmi, issuer, ide.modelo, ide.serie, ide.nNF,
                             TextToInt(TipoEmissaoToStr(ide.tpEmis)), ide.cNF);

  // The comparison needs the old ID, so it must stay above the line that replaces it.
  if (DigitsOnly(NFe.infNFe.ID) != FChaveNFe) NFe.infRespTec.hashCSRT.clear();  // it covers the key
  NFe.infNFe.ID = "NFe" + FChaveNFe;
  ide.cDV = AccessKeyDV(FChaveNFe);
  // The code is read back from the finished key, so that the invoice holds the code in use and the
  // next run builds the same key. A code of zero is stored as kZeroNumericCode.
  const int code = AccessKeyCNF(FChaveNFe);
  ide.cNF = code == 0 ? kZeroNumericCode : code;
}

void TNFeW::WriteNFe() {
  Group group(Gerador, fmt::format("NFe {}", kNFeNamespaceAttribute));
  // The supplement and the signature follow infNFe as its siblings. The signature refers to infNFe
  // by its Id, which is why GerarInfNFeSupl can deliver the supplement for a text that is signed
  // already.
  WriteInfNFe();
  WriteInfNFeSupl(Gerador, NFe);
  WriteSignature(Gerador, NFe);
}

void TNFeW::WriteInfNFe() {
  const Context context{Gerador, NFe, Opcoes, NFe.infNFe.Versao()};
  Group group(Gerador, fmt::format(R"(infNFe {} Id="{}")", NFe.infNFe.VersaoStr(), NFe.infNFe.ID));
  WriteIde(context, NFe.Ide);
  WriteEmit(context, NFe.Emit);
  WriteAvulsa(Gerador, NFe.Avulsa);
  if (HasRecipientGroup(NFe)) WriteDest(context, NFe.Dest);
  WriteRetirada(context, NFe.Retirada);
  WriteEntrega(context, NFe.Entrega);
  WriteAutXML(Gerador, NFe.autXML);
  WriteDet(context, NFe.Det);
  WriteTotal(context, NFe.Total);
  WriteTransp(context, NFe.Transp);
  WriteCobr(context, NFe.Cobr);
  // An NF-e has payments from 4.00, the other model from 3.00: at 3.10 an NFC-e gets pag and an
  // NF-e does not.
  if (context.From(context.IsNFe() ? 4.00 : 3.00)) WritePag(context, NFe.pag);
  WriteInfAdic(Gerador, NFe.InfAdic);
  WriteExporta(context, NFe.exporta);
  WriteCompra(Gerador, NFe.compra);
  WriteCana(Gerador, NFe.cana);
  if (context.Before(4.00)) return;

  // Without a code of its own, the writer passes on the hash that came with the invoice.
  const TinfRespTec& respTec = NFe.infRespTec;
  if (IdCSRT != 0 && !CSRT.empty()) {
    // FChaveNFe was set in this run, so the hash matches the Id written above.
    WriteInfRespTec(Gerador, respTec, IdCSRT, CalcHashCSRT(CSRT, FChaveNFe));
  } else {
    // AssignAccessKey has already emptied this hash if the invoice arrived with a different key.
    WriteInfRespTec(Gerador, respTec, respTec.idCSRT, respTec.hashCSRT);
  }
}

}  // namespace orsel
