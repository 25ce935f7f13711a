/*
 * Writes the status query and reads its answer. The suffix given to each constructor completes the
 * root element's name, so a query and its answer need the same one.
 */
#include "document/messages/service_status.h"

#include "document/messages/message_parts.h"

namespace orsel {

bool TConsStatServ::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Group root(Gerador, VersionedTag("consStatServ" + FtagGrupoMsg, FVersao, FNameSpace));
  Gerador.wCampo(kTpAmb.WithID("FP03"), TipoAmbienteToStr(tpAmb));
  if (FGerarcUF) Gerador.wCampo(kCUF.WithID("FP04"), cUF);
  WriteServiceName(Gerador, "FP05", "STATUS");
  return Gerador.ListaDeAlertas.empty();
}

std::string TConsStatServ::ObterNomeArquivo() const { return TimestampedFileName("-ped-sta.xml"); }

bool TRetConsStatServ::LerXml() {
  return ReadOrFalse([this] {
    // The suffix is part of the match: an answer under another root gives false and leaves the
    // fields untouched.
    if (!Leitor.Enter(1, "retConsStatServ" + FtagGrupoMsg)) return false;
    versao = Leitor.rAtributo("versao");
    ReadStatus(Leitor, *this);
    cUF = Leitor.rCampoInt("cUF");
    dhRecbto = Leitor.rCampoDatHor("dhRecbto");
    tMed = Leitor.rCampoInt("tMed");
    dhRetorno = Leitor.rCampoDatHor("dhRetorno");
    xObs = Leitor.rCampoStr("xObs");
    return true;
  });
}

}  // namespace orsel
