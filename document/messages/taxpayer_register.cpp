/*
 * Writes a query to a state's register of taxpayers and reads the answer with its list of records.
 * The answer's own fields are read from infCons first, then each infCad inside it becomes one item
 * of InfCad. The answer and its records share the reading of the identity fields, which restores
 * zeros lost at the front.
 */
#include "document/messages/taxpayer_register.h"

#include "document/messages/message_parts.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using enum TzdlTipoCampo;

// Some registers drop the leading zeros.
std::string ReadPadded(const TLeitor& leitor, std::string_view tag, int width) {
  std::string number = leitor.rCampoStr(tag);
  // An absent number stays empty instead of becoming a row of zeros. A CNPJ that came with 13
  // digits gains one zero to make 14.
  return number.empty() || NativeLength(number) >= width ? number : FillLeft(number, width, '0');
}

template <class Taxpayer>
void ReadIdentity(const TLeitor& leitor, Taxpayer& taxpayer) {
  taxpayer.CNPJ = ReadPadded(leitor, "CNPJ", 14);
  taxpayer.CPF = ReadPadded(leitor, "CPF", 11);
  taxpayer.IE = leitor.rCampoStr("IE");
  taxpayer.UF = leitor.rCampoStr("UF");
}

void ReadRecord(const TLeitor& leitor, TInfCadCollectionItem& record) {
  ReadIdentity(leitor, record);
  record.cSit = leitor.rCampoInt("cSit");
  record.indCredNFe = leitor.rCampoInt("indCredNFe");
  record.indCredCTe = leitor.rCampoInt("indCredCTe");
  record.xNome = leitor.rCampoStr("xNome");
  record.xFant = leitor.rCampoStr("xFant");
  record.xRegApur = leitor.rCampoStr("xRegApur");
  record.CNAE = leitor.rCampoInt("CNAE");
  record.dIniAtiv = leitor.rCampoDat("dIniAtiv");
  record.dUltSit = leitor.rCampoDat("dUltSit");
  record.dBaixa = leitor.rCampoDat("dBaixa");
  record.IEUnica = leitor.rCampoStr("IEUnica");
  record.IEAtual = leitor.rCampoStr("IEAtual");
  record.xLgr = leitor.rCampoStr("xLgr");
  record.nro = leitor.rCampoStr("nro");
  record.xCpl = leitor.rCampoStr("xCpl");
  record.xBairro = leitor.rCampoStr("xBairro");
  record.cMun = leitor.rCampoInt("cMun");
  record.xMun = leitor.rCampoStr("xMun");
  record.CEP = leitor.rCampoInt("CEP");
}

}  // namespace

bool TConsCad::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Group root(Gerador, VersionedTag("ConsCad", Versao));
  Group query(Gerador, "infCons");
  WriteServiceName(Gerador, "GP04", "CONS-CAD");
  Gerador.wCampo({tcStr, "GP05", "UF", 2, 2, kRequired, "Sigla da UF"}, UF);
  // With all three empty the query carries the state alone, and no alert is raised here for it.
  if (!IE.empty()) {
    Gerador.wCampo({tcStr, "GP06", "IE", 2, 14, kRequired, "Inscrição Estadual"}, IE);
  } else if (!CNPJ.empty()) {
    Gerador.wCampoCNPJCPF("GP07", "CNPJ", CNPJ);
  } else if (!CPF.empty()) {
    Gerador.wCampoCNPJCPF("GP08", "CPF", CPF);
  }
  return Gerador.ListaDeAlertas.empty();
}

bool TRetConsCad::LerXML() {
  return ReadOrFalse([this] {
    // Makes the whole text the current group, so the version can be read whatever the root element
    // is called.
    Leitor.SetGrupo(Leitor.Arquivo());
    versao = Leitor.rAtributo("versao");
    if (!Leitor.Enter(1, "infCons")) return false;
    ReadIdentity(Leitor, *this);
    verAplic = Leitor.rCampoStr("verAplic");
    cStat = Leitor.rCampoInt("cStat");
    xMotivo = Leitor.rCampoStr("xMotivo");
    dhCons = Leitor.rCampoDatHor("dhCons");
    cUF = Leitor.rCampoInt("cUF");

    for (int n = 1; Leitor.Enter(2, "infCad", n); ++n) ReadRecord(Leitor, InfCad.New());
    // Code that looks at the first record finds one even when the register returned none, so a
    // count of one does not prove that a taxpayer was found.
    if (InfCad.empty()) InfCad.New();
    return true;
  });
}

}  // namespace orsel
