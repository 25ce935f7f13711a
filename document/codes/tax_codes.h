// Codes of IPI, PIS, COFINS and ISSQN. The conversions follow codes.h.
#pragma once

#include <string_view>

namespace orsel {

// CST of IPI; the four taxed situations come first.
enum class TzdlCstIpi {
  // The values are positions, not codes: ipi49 is 1 and ipi50 is 2. A cast to int therefore does
  // not give the CST; CstIpiToStr does.
  ipi00,
  ipi49,
  ipi50,
  ipi99,
  // The numbering goes on from the four above, so ipi01 has the value 4 and ipi51 the value 9.
  ipi01,
  ipi02,
  ipi03,
  ipi04,
  ipi05,
  ipi51,
  ipi52,
  ipi53,
  ipi54,
  ipi55
};
std::string_view CstIpiToStr(TzdlCstIpi member);
TzdlCstIpi StrToCstIpi(std::string_view code, bool* ok = nullptr);

// CST of PIS
enum class TzdlCstPis {
  // Here too the value is a position: pis01 is 0, pis49 is 9 and pis99 is 32.
  pis01,
  pis02,
  pis03,
  pis04,
  pis05,
  pis06,
  pis07,
  pis08,
  pis09,
  pis49,
  pis50,
  pis51,
  pis52,
  pis53,
  pis54,
  pis55,
  pis56,
  pis60,
  pis61,
  pis62,
  pis63,
  pis64,
  pis65,
  pis66,
  pis67,
  pis70,
  pis71,
  pis72,
  pis73,
  pis74,
  pis75,
  pis98,
  pis99
};
std::string_view CstPisToStr(TzdlCstPis member);
TzdlCstPis StrToCstPis(std::string_view code, bool* ok = nullptr);

// CST of COFINS
enum class TzdlCstCofins {
  // The members run parallel to those of TzdlCstPis, code for code. Keep the two lists and their
  // tables in step when a code is added.
  cof01,
  cof02,
  cof03,
  cof04,
  cof05,
  cof06,
  cof07,
  cof08,
  cof09,
  cof49,
  cof50,
  cof51,
  cof52,
  cof53,
  cof54,
  cof55,
  cof56,
  cof60,
  cof61,
  cof62,
  cof63,
  cof64,
  cof65,
  cof66,
  cof67,
  cof70,
  cof71,
  cof72,
  cof73,
  cof74,
  cof75,
  cof98,
  cof99
};
std::string_view CstCofinsToStr(TzdlCstCofins member);
TzdlCstCofins StrToCstCofins(std::string_view code, bool* ok = nullptr);

// cSitTrib
enum class TzdlISSQNcSitTrib {
  // This is the zero value, so a value-initialised field holds it.
  ISSQNcSitTribVazio,
  ISSQNcSitTribNORMAL,
  ISSQNcSitTribRETIDA,
  ISSQNcSitTribSUBSTITUTA,
  ISSQNcSitTribISENTA
};
std::string_view ISSQNcSitTribToStr(TzdlISSQNcSitTrib member);
TzdlISSQNcSitTrib StrToISSQNcSitTrib(std::string_view code, bool* ok = nullptr);

// indISS
enum class TzdlindISS {
  iiExigivel,
  iiNaoIncidencia,
  iiIsencao,
  iiExportacao,
  iiImunidade,
  iiExigSuspDecisaoJudicial,
  iiExigSuspProcessoAdm
};
std::string_view IndISSToStr(TzdlindISS member);
TzdlindISS StrToIndISS(std::string_view code, bool* ok = nullptr);

// indIncentivo
enum class TzdlindIncentivo { iiSim, iiNao };
std::string_view IndIncentivoToStr(TzdlindIncentivo member);
TzdlindIncentivo StrToIndIncentivo(std::string_view code, bool* ok = nullptr);

// indISSRet
enum class TzdlindISSRet { iirSim, iirNao };

// cRegTrib. An unknown code reads as RTISSNenhum.
enum class TzdlRegTribISSQN {
  // This is the zero value, so a value-initialised field means a municipal micro-company and not
  // "none". Set RTISSNenhum explicitly where no regime applies.
  RTISSMicroempresaMunicipal,
  RTISSEstimativa,
  RTISSSociedadeProfissionais,
  RTISSCooperativa,
  RTISSMEI,
  RTISSMEEPP,
  // Its value is 6 but its code is "0".
  RTISSNenhum
};
std::string_view RegTribISSQNToStr(TzdlRegTribISSQN member);
TzdlRegTribISSQN StrToRegTribISSQN(std::string_view code, bool* ok = nullptr);

}  // namespace orsel
