/*
 * Writes the query to the distribution service. A fixed head names the environment and the party,
 * and exactly one of three groups then says what is wanted. GerarXML returns false once an alert
 * has been recorded, though the text is still built.
 */
#include "document/messages/distribution.h"

#include <optional>

#include "document/access_key.h"
#include "document/messages/message_parts.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using enum TzdlTipoCampo;

// Fifteen digits; zeros for a text that is no such number.
std::string NsuText(std::string_view nsu) {
  constexpr int64_t kLargest = 999'999'999'999'999;
  const int64_t number = TextToInt64Or(nsu, 0);
  // "123" becomes "000000000000123"; a negative number or one of sixteen digits becomes all zeros.
  return IntToZeroFilled(number < 0 || number > kLargest ? 0 : number, 15);
}

}  // namespace

bool TDistDFeInt::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  // Declared before `root` because locals are destroyed in reverse order: the inner element has to
  // close before the outer one.
  std::optional<Group> outer;
  if (!FtagGrupoMsg.empty()) outer.emplace(Gerador, FtagGrupoMsg);
  Group root(Gerador, VersionedTag("distDFeInt", FVersao, FNameSpace));
  Gerador.wCampo(kTpAmb.WithID("A03"), TipoAmbienteToStr(tpAmb));
  if (FGerarcUFAutor) Gerador.wCampo({tcInt, "A04", "cUFAutor", 2, 2, kOptional, "Sigla da UF"}, cUFAutor);
  Gerador.wCampoCNPJCPF("A05", "A06", CNPJCPF);
  WriteQuery();
  return Gerador.ListaDeAlertas.empty();
}

void TDistDFeInt::WriteQuery() {
  if (!NSU.empty()) {
    Group group(Gerador, "consNSU");
    Gerador.wCampo({tcStr, "A10", "NSU", 1, 15, kRequired, "NSU específico"}, NsuText(NSU));
  } else if (!Chave.empty()) {
    Group group(Gerador, FtagconsChDFe);
    Gerador.wCampo({tcStr, "A12", FtagchDFe, 44, 44, kRequired, "Chave do DFe"}, Chave);
    // The key is written all the same; the alert is what makes GerarXML return false.
    if (!IsValidAccessKey(Chave)) Gerador.wAlerta("A12", FtagchDFe, "", "Chave do DFe inválida");
  } else {
    Group group(Gerador, "distNSU");
    Gerador.wCampo({tcStr, "A08", "ultNSU", 1, 15, kRequired, "Último NSU recebido pela Empresa"}, NsuText(ultNSU));
  }
}

std::string TDistDFeInt::ObterNomeArquivo() const { return TimestampedFileName("-con-dist-dfe.xml"); }

}  // namespace orsel
