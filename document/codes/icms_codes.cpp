/*
 * Converts the ICMS enumerations to their codes and back, each through constant tables that the
 * two lookups of code_table.h scan. Where one table can't serve both directions, or a second text
 * is needed, an enumeration has several tables: CST has one for writing, one for reading and one
 * for the TXT record. The order of entries matters in the tables used for reading, because an
 * unknown code gives the member of the first entry and a repeated member or code is settled by the
 * last.
 */
#include "document/codes/icms_codes.h"

#include "document/codes/code_table.h"

namespace orsel {
namespace {

using enum TzdlCRT;
// crtRegimeNormal stands twice on purpose. Its first entry makes it the result for unknown codes
// and makes the empty code a known one; its last entry is the one used for writing, so it is
// written as "3".
constexpr CodeEntry<TzdlCRT> kCRT[] = {
    {crtRegimeNormal, ""}, {crtSimplesNacional, "1"}, {crtSimplesExcessoReceita, "2"}, {crtRegimeNormal, "3"}};

using enum TzdlOrigemMercadoria;
constexpr CodeEntry<TzdlOrigemMercadoria> kOrigemMercadoria[] = {{oeNacional, "0"},
                                                                 {oeEstrangeiraImportacaoDireta, "1"},
                                                                 {oeEstrangeiraAdquiridaBrasil, "2"},
                                                                 {oeNacionalConteudoImportacaoSuperior40, "3"},
                                                                 {oeNacionalProcessosBasicos, "4"},
                                                                 {oeNacionalConteudoImportacaoInferiorIgual40, "5"},
                                                                 {oeEstrangeiraImportacaoDiretaSemSimilar, "6"},
                                                                 {oeEstrangeiraAdquiridaBrasilSemSimilar, "7"},
                                                                 {oeNacionalConteudoImportacaoSuperior70, "8"}};

using enum TzdlCSTIcms;
// Used for writing alone, because its codes repeat. Reading "10" from it would give cstPart10
// instead of cst10, since the last match wins. The members cst45 and cstVazio have no entry and
// give an empty text.
constexpr CodeEntry<TzdlCSTIcms> kCSTIcmsWritten[] = {
    {cst00, "00"},     {cst10, "10"},     {cst20, "20"},    {cst30, "30"},          {cst40, "40"},
    {cst41, "41"},     {cst50, "50"},     {cst51, "51"},    {cst60, "60"},          {cst70, "70"},
    {cst80, "80"},     {cst81, "81"},     {cst90, "90"},    {cstICMSOutraUF, "90"}, {cstICMSSN, "SN"},
    {cstPart10, "10"}, {cstPart90, "90"}, {cstRep41, "41"}, {cstRep60, "60"}};
// Every code here is different, so this table works in both directions. The endings "part" and
// "rep" keep the special situations apart from the plain ones, and "91" does so for
// cstICMSOutraUF, which is written as "90".
constexpr CodeEntry<TzdlCSTIcms> kCSTIcmsRead[] = {
    {cst00, "00"},         {cst10, "10"},         {cst20, "20"},       {cst30, "30"},          {cst40, "40"},
    {cst41, "41"},         {cst50, "50"},         {cst51, "51"},       {cst60, "60"},          {cst70, "70"},
    {cst80, "80"},         {cst81, "81"},         {cst90, "90"},       {cstICMSOutraUF, "91"}, {cstICMSSN, "SN"},
    {cstPart10, "10part"}, {cstPart90, "90part"}, {cstRep41, "41rep"}, {cstRep60, "60rep"}};
// Several members share a record, for example cst40, cst41 and cst50 with "06", so a record can't
// be turned back into one member. cstICMSOutraUF and cstICMSSN have no entry and give an empty
// text.
constexpr CodeEntry<TzdlCSTIcms> kCSTIcmsTxtRecord[] = {
    {cst00, "02"}, {cst10, "03"},      {cst20, "04"},      {cst30, "05"},     {cst40, "06"},    {cst41, "06"},
    {cst50, "06"}, {cst51, "07"},      {cst60, "08"},      {cst70, "09"},     {cst80, "10"},    {cst81, "11"},
    {cst90, "10"}, {cstPart10, "10a"}, {cstPart90, "10a"}, {cstRep41, "10b"}, {cstRep60, "10b"}};

using enum TzdlCSOSNIcms;
constexpr CodeEntry<TzdlCSOSNIcms> kCSOSNIcms[] = {
    {csosnVazio, ""},  {csosn101, "101"}, {csosn102, "102"}, {csosn103, "103"}, {csosn201, "201"}, {csosn202, "202"},
    {csosn203, "203"}, {csosn300, "300"}, {csosn400, "400"}, {csosn500, "500"}, {csosn900, "900"}};
// Members that share a group carry the suffix of one of them: 103, 300 and 400 go with "102", and
// 203 goes with "202". csosnVazio has no group, so its suffix is empty.
constexpr CodeEntry<TzdlCSOSNIcms> kCSOSNIcmsGroupSuffix[] = {
    {csosn101, "101"}, {csosn102, "102"}, {csosn103, "102"}, {csosn201, "201"}, {csosn202, "202"},
    {csosn203, "202"}, {csosn300, "102"}, {csosn400, "102"}, {csosn500, "500"}, {csosn900, "900"}};
// The grouping matches that of the suffix table: the members with suffix "102" all have "10d", and
// those with "202" have "10f". A change to one table needs the same change in the other.
constexpr CodeEntry<TzdlCSOSNIcms> kCSOSNIcmsTxtRecord[] = {
    {csosn101, "10c"}, {csosn102, "10d"}, {csosn103, "10d"}, {csosn201, "10e"}, {csosn202, "10f"},
    {csosn203, "10f"}, {csosn300, "10d"}, {csosn400, "10d"}, {csosn500, "10g"}, {csosn900, "10h"}};

using enum TzdlDeterminacaoBaseIcms;
// The empty code is known and gives dbiNenhum, but an unknown one such as "7" gives
// dbiMargemValorAgregado, the first entry, with `*ok` false.
constexpr CodeEntry<TzdlDeterminacaoBaseIcms> kDeterminacaoBaseIcms[] = {
    {dbiMargemValorAgregado, "0"}, {dbiPauta, "1"}, {dbiPrecoTabelado, "2"}, {dbiValorOperacao, "3"}, {dbiNenhum, ""}};

using enum TzdlDeterminacaoBaseIcmsST;
// There is no entry for an empty code, so it counts as unknown and reads as dbisPrecoTabelado. The
// flag is what tells it from a real "0".
constexpr CodeEntry<TzdlDeterminacaoBaseIcmsST> kDeterminacaoBaseIcmsST[] = {
    {dbisPrecoTabelado, "0"}, {dbisListaNegativa, "1"},       {dbisListaPositiva, "2"},
    {dbisListaNeutra, "3"},   {dbisMargemValorAgregado, "4"}, {dbisPauta, "5"}};

using enum TzdlMotivoDesoneracaoICMS;
// The codes jump from 12 to 16 and then to 90, so they can't be computed from a member's position.
constexpr CodeEntry<TzdlMotivoDesoneracaoICMS> kMotivoDesoneracaoICMS[] = {{mdiTaxi, "1"},
                                                                           {mdiDeficienteFisico, "2"},
                                                                           {mdiProdutorAgropecuario, "3"},
                                                                           {mdiFrotistaLocadora, "4"},
                                                                           {mdiDiplomaticoConsular, "5"},
                                                                           {mdiAmazoniaLivreComercio, "6"},
                                                                           {mdiSuframa, "7"},
                                                                           {mdiVendaOrgaosPublicos, "8"},
                                                                           {mdiOutros, "9"},
                                                                           {mdiDeficienteCondutor, "10"},
                                                                           {mdiDeficienteNaoCondutor, "11"},
                                                                           {mdiOrgaoFomento, "12"},
                                                                           {mdiOlimpiadaRio2016, "16"},
                                                                           {mdiSolicitadoFisco, "90"}};

}  // namespace

std::string_view CRTToStr(TzdlCRT member) { return LookupCodeByEnum(member, kCRT); }
TzdlCRT StrToCRT(std::string_view code, bool* ok) { return LookupEnumByCode(code, kCRT, ok); }

std::string_view OrigemMercadoriaToStr(TzdlOrigemMercadoria member) {
  return LookupCodeByEnum(member, kOrigemMercadoria);
}
TzdlOrigemMercadoria StrToOrigemMercadoria(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kOrigemMercadoria, ok);
}

std::string_view CSTIcmsToStr(TzdlCSTIcms member) { return LookupCodeByEnum(member, kCSTIcmsWritten); }
// Plain "10" gives cst10 here. An empty code isn't in the table and gives cst00 with `*ok` false.
TzdlCSTIcms StrToCSTIcms(std::string_view code, bool* ok) { return LookupEnumByCode(code, kCSTIcmsRead, ok); }
// Uses the reading table backwards, which is what makes the result readable by StrToCSTIcms.
std::string_view CSTIcmsToDistinctCode(TzdlCSTIcms member) { return LookupCodeByEnum(member, kCSTIcmsRead); }
std::string_view CSTIcmsToTxtRecord(TzdlCSTIcms member) { return LookupCodeByEnum(member, kCSTIcmsTxtRecord); }

std::string_view CSOSNIcmsToStr(TzdlCSOSNIcms member) {
  // The table's own code for csosnVazio is empty, so "0" has to be supplied here. Read back, "0"
  // is unknown: it still gives csosnVazio, the first entry, but with `*ok` false.
  return member == csosnVazio ? "0" : LookupCodeByEnum(member, kCSOSNIcms);
}
TzdlCSOSNIcms StrToCSOSNIcms(std::string_view code, bool* ok) { return LookupEnumByCode(code, kCSOSNIcms, ok); }
std::string_view CSOSNIcmsToGroupSuffix(TzdlCSOSNIcms member) {
  return LookupCodeByEnum(member, kCSOSNIcmsGroupSuffix);
}
std::string_view CSOSNIcmsToTxtRecord(TzdlCSOSNIcms member) { return LookupCodeByEnum(member, kCSOSNIcmsTxtRecord); }

std::string_view DeterminacaoBaseIcmsToStr(TzdlDeterminacaoBaseIcms member) {
  return LookupCodeByEnum(member, kDeterminacaoBaseIcms);
}
TzdlDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kDeterminacaoBaseIcms, ok);
}

std::string_view DeterminacaoBaseIcmsSTToStr(TzdlDeterminacaoBaseIcmsST member) {
  return LookupCodeByEnum(member, kDeterminacaoBaseIcmsST);
}
TzdlDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kDeterminacaoBaseIcmsST, ok);
}

std::string_view MotivoDesoneracaoICMSToStr(TzdlMotivoDesoneracaoICMS member) {
  return LookupCodeByEnum(member, kMotivoDesoneracaoICMS);
}
// An unknown code, "13" for example, reads as mdiTaxi, so a caller that must not take it for a
// real "1" has to look at the flag.
TzdlMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kMotivoDesoneracaoICMS, ok);
}

}  // namespace orsel
