/*
 * Converts the tax situation codes of IPI, PIS, COFINS and ISSQN between enum members and the
 * short texts that stand for them in a document. Each family has one constant table that serves
 * both directions, so a member and its code are paired in a single place. The public functions
 * hold no logic of their own: they pass their table to the shared lookups, and the reading ones
 * hand on the caller's `ok` as well. A new member needs an entry in its table too, since the
 * compiler does not notice a missing one.
 */
#include "document/codes/tax_codes.h"

#include "document/codes/code_table.h"

namespace orsel {
namespace {

using enum TzdlCstIpi;
// A code is text with its leading zero: ipi01 pairs with "01", not with "1". The pairs are
// explicit because the enum's values are positions, so the code cannot be computed from the
// member.
constexpr CodeEntry<TzdlCstIpi> kCstIpi[] = {{ipi00, "00"}, {ipi49, "49"}, {ipi50, "50"}, {ipi99, "99"}, {ipi01, "01"},
                                             {ipi02, "02"}, {ipi03, "03"}, {ipi04, "04"}, {ipi05, "05"}, {ipi51, "51"},
                                             {ipi52, "52"}, {ipi53, "53"}, {ipi54, "54"}, {ipi55, "55"}};

using enum TzdlCstPis;
// The `using enum` lines of all these tables share one scope, so enumerator names must differ
// between the enums. That is why the prefix differs for the same number: pis01 here and cof01
// below.
constexpr CodeEntry<TzdlCstPis> kCstPis[] = {
    {pis01, "01"}, {pis02, "02"}, {pis03, "03"}, {pis04, "04"}, {pis05, "05"}, {pis06, "06"}, {pis07, "07"},
    {pis08, "08"}, {pis09, "09"}, {pis49, "49"}, {pis50, "50"}, {pis51, "51"}, {pis52, "52"}, {pis53, "53"},
    {pis54, "54"}, {pis55, "55"}, {pis56, "56"}, {pis60, "60"}, {pis61, "61"}, {pis62, "62"}, {pis63, "63"},
    {pis64, "64"}, {pis65, "65"}, {pis66, "66"}, {pis67, "67"}, {pis70, "70"}, {pis71, "71"}, {pis72, "72"},
    {pis73, "73"}, {pis74, "74"}, {pis75, "75"}, {pis98, "98"}, {pis99, "99"}};

using enum TzdlCstCofins;
// Holds the same codes in the same order as kCstPis, but for a type of its own, so a PIS member
// cannot be passed for a COFINS one by mistake.
constexpr CodeEntry<TzdlCstCofins> kCstCofins[] = {
    {cof01, "01"}, {cof02, "02"}, {cof03, "03"}, {cof04, "04"}, {cof05, "05"}, {cof06, "06"}, {cof07, "07"},
    {cof08, "08"}, {cof09, "09"}, {cof49, "49"}, {cof50, "50"}, {cof51, "51"}, {cof52, "52"}, {cof53, "53"},
    {cof54, "54"}, {cof55, "55"}, {cof56, "56"}, {cof60, "60"}, {cof61, "61"}, {cof62, "62"}, {cof63, "63"},
    {cof64, "64"}, {cof65, "65"}, {cof66, "66"}, {cof67, "67"}, {cof70, "70"}, {cof71, "71"}, {cof72, "72"},
    {cof73, "73"}, {cof74, "74"}, {cof75, "75"}, {cof98, "98"}, {cof99, "99"}};

using enum TzdlISSQNcSitTrib;
// The situations are coded by letters here, not by digits as in the other tables.
constexpr CodeEntry<TzdlISSQNcSitTrib> kISSQNcSitTrib[] = {{ISSQNcSitTribVazio, ""},
                                                           {ISSQNcSitTribNORMAL, "N"},
                                                           {ISSQNcSitTribRETIDA, "R"},
                                                           {ISSQNcSitTribSUBSTITUTA, "S"},
                                                           {ISSQNcSitTribISENTA, "I"}};

using enum TzdlindISS;
// The codes start at 1 and the enum's values at 0: iiExigivel has the value 0 and the code "1".
constexpr CodeEntry<TzdlindISS> kIndISS[] = {
    {iiExigivel, "1"},           {iiNaoIncidencia, "2"}, {iiIsencao, "3"},
    {iiExportacao, "4"},         {iiImunidade, "5"},     {iiExigSuspDecisaoJudicial, "6"},
    {iiExigSuspProcessoAdm, "7"}};

using enum TzdlindIncentivo;
// No is "2" here, not "0".
constexpr CodeEntry<TzdlindIncentivo> kIndIncentivo[] = {{iiSim, "1"}, {iiNao, "2"}};

using enum TzdlRegTribISSQN;
// RTISSNenhum leads this table although it is the last member of the enum. StrToRegTribISSQN adds
// no fallback of its own, so what the header promises for an unknown code rests on the lookup and
// this table: keep the entry first.
constexpr CodeEntry<TzdlRegTribISSQN> kRegTribISSQN[] = {{RTISSNenhum, "0"},      {RTISSMicroempresaMunicipal, "1"},
                                                         {RTISSEstimativa, "2"},  {RTISSSociedadeProfissionais, "3"},
                                                         {RTISSCooperativa, "4"}, {RTISSMEI, "5"},
                                                         {RTISSMEEPP, "6"}};

}  // namespace

std::string_view CstIpiToStr(TzdlCstIpi member) { return LookupCodeByEnum(member, kCstIpi); }
TzdlCstIpi StrToCstIpi(std::string_view code, bool* ok) { return LookupEnumByCode(code, kCstIpi, ok); }

std::string_view CstPisToStr(TzdlCstPis member) { return LookupCodeByEnum(member, kCstPis); }
TzdlCstPis StrToCstPis(std::string_view code, bool* ok) { return LookupEnumByCode(code, kCstPis, ok); }

std::string_view CstCofinsToStr(TzdlCstCofins member) { return LookupCodeByEnum(member, kCstCofins); }
TzdlCstCofins StrToCstCofins(std::string_view code, bool* ok) { return LookupEnumByCode(code, kCstCofins, ok); }

std::string_view ISSQNcSitTribToStr(TzdlISSQNcSitTrib member) { return LookupCodeByEnum(member, kISSQNcSitTrib); }
TzdlISSQNcSitTrib StrToISSQNcSitTrib(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kISSQNcSitTrib, ok);
}

std::string_view IndISSToStr(TzdlindISS member) { return LookupCodeByEnum(member, kIndISS); }
TzdlindISS StrToIndISS(std::string_view code, bool* ok) { return LookupEnumByCode(code, kIndISS, ok); }

std::string_view IndIncentivoToStr(TzdlindIncentivo member) { return LookupCodeByEnum(member, kIndIncentivo); }
TzdlindIncentivo StrToIndIncentivo(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kIndIncentivo, ok);
}

std::string_view RegTribISSQNToStr(TzdlRegTribISSQN member) { return LookupCodeByEnum(member, kRegTribISSQN); }
TzdlRegTribISSQN StrToRegTribISSQN(std::string_view code, bool* ok) {
  return LookupEnumByCode(code, kRegTribISSQN, ok);
}

}  // namespace orsel
