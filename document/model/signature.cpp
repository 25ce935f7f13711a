/*
 * Copies, reads and writes the four values of an XML signature. GerarXML rebuilds the element in
 * the object's own writer, with Group objects that close their elements as they leave scope, and
 * AppendTo runs it and passes the finished text to the document's writer. ReadFrom searches the
 * reader's current group, so the caller has to select that group first.
 */
#include "document/model/signature.h"

#include <fmt/format.h>

#include "document/xml/leitor.h"
#include "document/xml/namespaces.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

// A self-closing element raises the indentation like any other; each of these takes one such step back.
constexpr char kOutdentedTags[] =
    R"(|Reference URI|SignatureMethod|Transform Algorithm="http://www.w3.org/TR|/Transforms|/Reference|)";

// The slash at the end of the name makes the element close itself, so no Group is needed to end
// it.
void WriteAlgorithm(TGerador& out, std::string_view tag, std::string_view id, std::string_view algorithm) {
  out.wGrupo(fmt::format(R"({} Algorithm="{}"/)", tag, algorithm), id);
}

// A value read back from a signed text is decoded, so it is escaped again like the URI.
void WriteBase64(TGerador& out, std::string_view tag, std::string_view id, std::string_view description,
                 std::string_view value) {
  out.wCampo(Field{TzdlTipoCampo::tcStr, id, tag, 0, 999, kRequired, description}.OnlyEscaped(), value);
}

// SignatureValue is computed over this element, so a change in its order, names or algorithms
// makes existing signatures fail.
void WriteSignedInfo(TGerador& out, std::string_view uri, std::string_view digestValue) {
  const std::string dsig = kXmlDsigNamespace;
  Group signedInfo(out, "SignedInfo", "XS02");
  WriteAlgorithm(out, "CanonicalizationMethod", "XS03", kCanonicalXmlAlgorithm);
  WriteAlgorithm(out, "SignatureMethod", "XS05", dsig + "rsa-sha1");
  // The URI is placed in the tag by hand, so a quote or ampersand in it must be escaped here.
  Group reference(out, fmt::format(R"(Reference URI="{}")", EscapeXml(uri)), "XS07");
  {
    // The braces end Transforms before DigestMethod, its sibling within Reference.
    Group transforms(out, "Transforms", "XS10");
    WriteAlgorithm(out, "Transform", "SX12", dsig + "enveloped-signature");
    WriteAlgorithm(out, "Transform", "SX12", kCanonicalXmlAlgorithm);
  }
  WriteAlgorithm(out, "DigestMethod", "XS15", dsig + "sha1");
  WriteBase64(out, "DigestValue", "XS17", "Digest Value", digestValue);
}

}  // namespace

void TSignature::Clear() { Assign({}); }

// Gerador is left out, so the target keeps its own writer with its text and options; Clear relies
// on this too.
void TSignature::Assign(const TSignature& source) {
  URI = source.URI;
  DigestValue = source.DigestValue;
  SignatureValue = source.SignatureValue;
  X509Certificate = source.X509Certificate;
}

void TSignature::ReadFrom(const TLeitor& leitor) {
  // White space of any kind may stand between the element's name and the attribute.
  URI = Contains(leitor.Grupo(), "<Reference") ? leitor.rAtributo("URI=", "<Reference") : "";
  DigestValue = leitor.rCampoStr("DigestValue");
  SignatureValue = leitor.rCampoStr("SignatureValue");
  X509Certificate = leitor.rCampoStr("X509Certificate");
}

bool TSignature::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
  Gerador.IgnorarTagIdentacao = kOutdentedTags;

  Group signature(Gerador, fmt::format(R"(Signature xmlns="{}")", kXmlDsigNamespace), "XS01");
  WriteSignedInfo(Gerador, URI, DigestValue);
  WriteBase64(Gerador, "SignatureValue", "XS18", "Signature Value", SignatureValue);
  Group keyInfo(Gerador, "KeyInfo", "XS19");
  Group x509Data(Gerador, "X509Data", "XS20");
  WriteBase64(Gerador, "X509Certificate", "XS21", "X509 Certificate", X509Certificate);
  return Gerador.ListaDeAlertas.empty();
}

void TSignature::AppendTo(TGerador& document) {
  // Copied before GerarXML, which lays the text out as it writes.
  Gerador.Opcoes.IdentarXML = document.Opcoes.IdentarXML;
  GerarXML();
  document.wTexto(Gerador.ArquivoFormatoXML);
}

}  // namespace orsel
