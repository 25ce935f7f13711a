/*
 * Links the tax authority's services with their names and schemas, and converts the codes carried
 * by their messages. Most functions pass one constant table to the shared lookups. kServices does
 * more: its rows hold a layout, a service name and a schema, so the name lookups and
 * LayOutToSchemaNFe draw on the same row. StrToSchemaDFe stands apart, as it first trims a schema
 * file name down to the bare name and throws when that is unknown, where the other conversions
 * from text report through ok.
 */
#include "document/codes/service_codes.h"

#include <fmt/format.h>

#include <stdexcept>

#include "document/codes/code_table.h"

namespace orsel {
namespace {

using enum TSchemaNFe;
// Read only from member to name. The letter case is uneven, as in "EnvEPEC" beside "envEvento", so
// compare these names with care.
constexpr CodeEntry<TSchemaNFe> kSchemaNFe[] = {{schErro, "Erro"},
                                                {schNfe, "Nfe"},
                                                {schcancNFe, "cancNFe"},
                                                {schInutNFe, "InutNFe"},
                                                {schEnvCCe, "EnvCCe"},
                                                {schEnvEventoCancNFe, "EnvEventoCancNFe"},
                                                {schEnvConfRecebto, "EnvConfRecebto"},
                                                {schEnvEPEC, "EnvEPEC"},
                                                {schconsReciNFe, "consReciNFe"},
                                                {schconsSitNFe, "consSitNFe"},
                                                {schconsStatServ, "consStatServ"},
                                                {schconsCad, "consCad"},
                                                {schenvEvento, "envEvento"},
                                                {schconsNFeDest, "consNFeDest"},
                                                {schdownloadNFe, "downloadNFe"},
                                                {schretEnviNFe, "retEnviNFe"},
                                                {schadmCscNFCe, "admCscNFCe"},
                                                {schdistDFeInt, "distDFeInt"},
                                                {scheventoEPEC, "eventoEPEC"}};

// A row of kServices. It goes to the same lookups as a CodeEntry, so member and code are names
// those lookups rely on; schema is read only by LayOutToSchemaNFe.
struct Service {
  TLayOut member;
  std::string_view code;
  TSchemaNFe schema;
};

using enum TLayOut;
// Each of the 17 layouts has one row, but names and schemas may repeat: three layouts share
// "RecepcaoEvento" with schenvEvento, and LayNfeRecepcao and LayNfeAutorizacao share schNfe. A
// layout can therefore not be recovered from its schema.
constexpr Service kServices[] = {{LayNfeRecepcao, "NfeRecepcao", schNfe},
                                 {LayNfeRetRecepcao, "NfeRetRecepcao", schconsReciNFe},
                                 {LayNfeCancelamento, "NfeCancelamento", schcancNFe},
                                 {LayNfeInutilizacao, "NfeInutilizacao", schInutNFe},
                                 {LayNfeConsulta, "NfeConsultaProtocolo", schconsSitNFe},
                                 {LayNfeStatusServico, "NfeStatusServico", schconsStatServ},
                                 {LayNfeCadastro, "NfeConsultaCadastro", schconsCad},
                                 {LayNFeCCe, "RecepcaoEvento", schenvEvento},
                                 {LayNFeEvento, "RecepcaoEvento", schenvEvento},
                                 {LayNFeEventoAN, "RecepcaoEvento", schenvEvento},
                                 {LayNFeConsNFeDest, "NfeConsultaDest", schconsNFeDest},
                                 {LayNFeDownloadNFe, "NfeDownloadNF", schdownloadNFe},
                                 {LayNfeAutorizacao, "NfeAutorizacao", schNfe},
                                 {LayNfeRetAutorizacao, "NfeRetAutorizacao", schretEnviNFe},
                                 {LayAdministrarCSCNFCe, "AdministrarCSCNFCe", schadmCscNFCe},
                                 {LayDistDFeInt, "NFeDistribuicaoDFe", schdistDFeInt},
                                 {LayNFCeEPEC, "EventoEPEC", scheventoEPEC}};

using enum TzdlTipoAutor;
// The codes skip "4", so taFisco at position 3 has "5".
constexpr CodeEntry<TzdlTipoAutor> kTipoAutor[] = {
    {taEmpresaEmitente, "1"}, {taEmpresaDestinataria, "2"}, {taEmpresa, "3"}, {taFisco, "5"}, {taRFB, "6"},
    {taOutros, "9"}};

using enum TzdlIndOperacao;
constexpr CodeEntry<TzdlIndOperacao> kIndOperacao[] = {{ioConsultaCSC, "1"}, {ioNovoCSC, "2"}, {ioRevogaCSC, "3"}};

using enum TSituacaoDFe;
constexpr CodeEntry<TSituacaoDFe> kSituacaoDFe[] = {
    {snAutorizado, "1"}, {snDenegado, "2"}, {snCancelado, "3"}, {snEncerrado, "4"}};

using enum TqevmModal;
// Two-digit codes with a leading zero: "1" has no row.
constexpr CodeEntry<TqevmModal> kModal[] = {{mdRodoviario, "01"},  {mdAereo, "02"},      {mdAquaviario, "03"},
                                            {mdFerroviario, "04"}, {mdDutoviario, "05"}, {mdMultimodal, "06"}};

using enum TSchemaDFe;
// The names carry neither the "sch" prefix nor a version; StrToSchemaDFe strips both before it
// searches here.
constexpr CodeEntry<TSchemaDFe> kSchemaDFe[] = {{schresNFe, "resNFe"},
                                                {schresEvento, "resEvento"},
                                                {schprocNFe, "procNFe"},
                                                {schprocEventoNFe, "procEventoNFe"},
                                                {schresCTe, "resCTe"},
                                                {schprocCTe, "procCTe"},
                                                {schprocCTeOS, "procCTeOS"},
                                                {schprocEventoCTe, "procEventoCTe"},
                                                {schresMDFe, "resMDFe"},
                                                {schprocMDFe, "procMDFe"},
                                                {schprocEventoMDFe, "procEventoMDFe"},
                                                {schresBPe, "resBPe"},
                                                {schprocBPe, "procBPe"},
                                                {schprocEventoBPe, "procEventoBPe"}};

}  // namespace

std::string_view SchemaNFeToStr(TSchemaNFe member) { return LookupCodeByEnum(member, kSchemaNFe); }

std::string_view LayOutToServiceName(TLayOut member) { return LookupCodeByEnum(member, kServices); }
// Not an exact inverse of LayOutToServiceName: LayNFeCCe gives "RecepcaoEvento", which comes back
// as LayNFeEventoAN, the last of the three rows with that name. Keep the layout itself when the
// kind of event matters, and check the lookup before moving those rows.
TLayOut ServiceNameToLayOut(std::string_view code, bool* ok) { return LookupEnumByCode(code, kServices, ok); }

// Searches by hand because the shared lookup returns the code field and not the schema.
// LayNfeConsulta, for instance, stops at the fifth row and gives schconsSitNFe.
TSchemaNFe LayOutToSchemaNFe(TLayOut layout) {
  for (const Service& service : kServices) {
    if (service.member == layout) return service.schema;
  }
  // Reached only by a value without a row, such as a layout newly added to the enum but not to
  // kServices. No exception is raised, so a caller has to test for schErro.
  return schErro;
}

std::string_view TipoAutorToStr(TzdlTipoAutor member) { return LookupCodeByEnum(member, kTipoAutor); }
TzdlTipoAutor StrToTipoAutor(std::string_view code, bool* ok) { return LookupEnumByCode(code, kTipoAutor, ok); }

std::string_view IndOperacaoToStr(TzdlIndOperacao member) { return LookupCodeByEnum(member, kIndOperacao); }
TzdlIndOperacao StrToIndOperacao(std::string_view code, bool* ok) { return LookupEnumByCode(code, kIndOperacao, ok); }

std::string_view SituacaoDFeToStr(TSituacaoDFe member) { return LookupCodeByEnum(member, kSituacaoDFe); }
TSituacaoDFe StrToSituacaoDFe(std::string_view code, bool* ok) { return LookupEnumByCode(code, kSituacaoDFe, ok); }

// Unlike the enums around it, this one is only read; there is no function from member to code.
TqevmModal StrToModal(std::string_view code, bool* ok) { return LookupEnumByCode(code, kModal, ok); }

std::string_view SchemaDFeToStr(TSchemaDFe member) { return LookupCodeByEnum(member, kSchemaDFe); }

// Takes a file name or a bare name. "resNFe_v1.01.xsd" is cut to "resNFe" and gives schresNFe;
// "schresNFe" gives the same member. A name such as "resNFe.xsd" keeps its ending, for want of an
// underscore, and matches no row.
TSchemaDFe StrToSchemaDFe(std::string_view schema) {
  constexpr std::string_view kPrefix = "sch";
  // Without an underscore find returns npos, and substr then takes the whole text. An empty text
  // is also fine here, since position 0 is within range; name stays a view into the caller's text.
  std::string_view name = schema.substr(0, schema.find('_'));
  if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());

  // The lookup returns a member even on a miss, so ok has to be tested before the member is used.
  bool ok = false;
  const TSchemaDFe member = LookupEnumByCode(name, kSchemaDFe, &ok);
  // Puts the prefix back so that the message shows the member's form: "abc_v1.00.xsd" is reported
  // as "schabc", and "schabc" isn't doubled to "schschabc". The version is already cut off and
  // doesn't appear.
  if (!ok) throw std::runtime_error(fmt::format("\"{}{}\" não é um valor TSchemaDFe válido.", kPrefix, name));
  return member;
}

}  // namespace orsel
