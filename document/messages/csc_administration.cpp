/*
 * Writes the request that lists, asks for or revokes an issuer's CSC, and reads the codes that
 * come back. The operation in indOP shapes the request: a revocation alone carries the code
 * concerned.
 */
#include "document/messages/csc_administration.h"

#include <fmt/format.h>

#include "document/messages/message_parts.h"

namespace orsel {

bool TAdmCSCNFCe::GerarXML() {
  using enum TzdlTipoCampo;
  Gerador.ArquivoFormatoXML.clear();
  Group root(Gerador, VersionedTag("admCscNFCe", Versao));
  Gerador.wCampo(kTpAmb.WithID("AP03"), TipoAmbienteToStr(tpAmb));
  Gerador.wCampo({tcStr, "AP04", "indOp", 1, 1, kRequired, "Indicador de Operação"}, IndOperacaoToStr(indOP));
  Gerador.wCampo({tcStr, "AP05", "raizCNPJ", 8, 8, kRequired, "Raiz do CNPJ"}, raizCNPJ);
  if (indOP == TzdlIndOperacao::ioRevogaCSC) {
    Group code(Gerador, "dadosCsc");
    // Pads to six digits: 1 becomes "000001". The width is a minimum, so a number above 999999
    // comes out longer than the field allows.
    Gerador.wCampo({tcStr, "AP07", "idCsc", 6, 6, kRequired, "Identificador do CSC"}, fmt::format("{:06}", idCsc));
    Gerador.wCampo(Field{tcStr, "AP08", "codigoCsc", 16, 16, kRequired, "Código do CSC"}.Secret(), codigoCsc);
  }
  return Gerador.ListaDeAlertas.empty();
}

std::string TAdmCSCNFCe::ObterNomeArquivo() const { return TimestampedFileName("-ped-csc.xml"); }

bool TRetAdmCSCNFCe::LerXml() {
  return ReadOrFalse([this] {
    if (!Leitor.Enter(1, "retAdmCscNFCe")) return false;
    versao = Leitor.rAtributo("versao");
    // The fields are read one by one because this type has no verAplic, which the types given to
    // ReadStatus have.
    tpAmb = StrToTipoAmbiente(Leitor.rCampoStr("tpAmb"));
    indOP = StrToIndOperacao(Leitor.rCampoStr("indOp"));
    cStat = Leitor.rCampoInt("cStat");
    xMotivo = Leitor.rCampoStr("xMotivo");

    for (int n = 1; Leitor.Enter(2, "dadosCsc", n); ++n) {
      dadosCsc.New() = {.idCsc = Leitor.rCampoInt("idCsc"), .codigoCsc = Leitor.rCampoStr("codigoCsc")};
    }
    // Callers can thus read the first item without a check, but a size of 1 does not prove that a
    // code came: look for an empty codigoCsc.
    if (dadosCsc.empty()) dadosCsc.New();
    return true;
  });
}

}  // namespace orsel
