/*
 * Checks the tables that convert between enum members and the codes written in documents, in both
 * directions. Read calls a converter and returns the member together with its success flag;
 * CodesUpTo writes out a whole enum, so that one string fixes the order and code of its members.
 * Several tables are deliberately not inverses of each other, and those cases are spelled out. The
 * remaining tests cover lookups that go by service name, version number or schema name.
 */
#include "document/codes/codes.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "tests/support/environment.h"

namespace orsel {
namespace {

template <class Enum>
std::pair<Enum, bool> Read(Enum (*convert)(std::string_view, bool*), std::string_view code) {
  // Starting from false means that a converter must set the flag itself for a code to count as
  // known.
  bool ok = false;
  const Enum member = convert(code, &ok);
  return {member, ok};
}

// The codes of the members in their order, each followed by a space.
template <class Enum>
std::string CodesUpTo(Enum last, std::string_view (*convert)(Enum)) {
  std::string codes;
  // Needs members numbered from 0 without gaps. A member with an empty code leaves only its space,
  // so two spaces in a row in an expected string mark such a member.
  for (int i = 0; i <= static_cast<int>(last); ++i) codes.append(convert(static_cast<Enum>(i))).append(" ");
  return codes;
}

TEST(Codes, IgnoreLetterCaseButNotBlanks) {
  EXPECT_EQ(Read(StrToECFModRef, "2c"), std::pair(TzdlECFModRef::ECFModRef2C, true));
  EXPECT_EQ(Read(StrToTipoAmbiente, "2"), std::pair(TzdlTipoAmbiente::taHomologacao, true));
  EXPECT_EQ(Read(StrToTipoAmbiente, " 2"), std::pair(TzdlTipoAmbiente::taProducao, false));
  // Here the code needs its leading zero. The member returned looks like a hit, and only the flag
  // tells that it is the fallback.
  EXPECT_EQ(Read(StrToModal, "1"), std::pair(TqevmModal::mdRodoviario, false));
}

TEST(Codes, AnUnknownCodeGivesTheFirstEntryWhichNeedNotBeTheFirstMember) {
  // This member stands second in its enum, as its place in "1 0 " below shows, but its entry comes
  // first in the table.
  EXPECT_EQ(Read(StrToIndicadorTotal, "7"), std::pair(TzdlIndicadorTotal::itNaoSomaTotalNFe, false));
  EXPECT_EQ(Read(StrToRegTribISSQN, "9"), std::pair(TzdlRegTribISSQN::RTISSNenhum, false));
  EXPECT_EQ(Read(StrToCRT, "4"), std::pair(TzdlCRT::crtRegimeNormal, false));
  EXPECT_EQ(Read(StrToCSTIcms, "45"), std::pair(TzdlCSTIcms::cst00, false));
}

TEST(Codes, TheEmptyTextIsACodeOnlyWhereATableHasIt) {
  EXPECT_EQ(Read(StrToIndicadorPagamento, ""), std::pair(TzdlIndicadorPagamento::ipNenhum, true));
  EXPECT_EQ(Read(StrToCRT, ""), std::pair(TzdlCRT::crtRegimeNormal, true));
  EXPECT_EQ(Read(StrToCSOSNIcms, ""), std::pair(TzdlCSOSNIcms::csosnVazio, true));
  // csosnVazio is written as "0" but read from the empty text, so writing and reading back does
  // not return to it.
  EXPECT_EQ(Read(StrToCSOSNIcms, "0"), std::pair(TzdlCSOSNIcms::csosnVazio, false));
  EXPECT_EQ(Read(StrToFinalidadeNFe, ""), std::pair(TzdlFinalidadeNFe::fnNormal, false));
}

TEST(Codes, TheLastOfSeveralEntriesWins) {
  // This member has an entry for the empty text and one for "3"; writing takes the later one.
  EXPECT_EQ(CRTToStr(TzdlCRT::crtRegimeNormal), "3");
  EXPECT_EQ(Read(ServiceNameToLayOut, "recepcaoevento"), std::pair(TLayOut::LayNFeEventoAN, true));
}

// Hosts pass members by position, so the order is part of the interface.
TEST(Codes, PositionsThatDifferFromTheOrderOfTheCodes) {
  EXPECT_EQ(CodesUpTo(TzdlIndicadorTotal::itNaoSomaTotalNFe, IndicadorTotalToStr), "1 0 ");
  // The member with code 0 stands last here, so a position must not be taken for a code.
  EXPECT_EQ(CodesUpTo(TzdlTipoOperacao::toOutros, TipoOperacaoToStr), "1 2 3 0 ");
  EXPECT_EQ(CodesUpTo(TzdlRegTribISSQN::RTISSNenhum, RegTribISSQNToStr), "1 2 3 4 5 6 0 ");
  EXPECT_EQ(CodesUpTo(TzdlCstIpi::ipi55, CstIpiToStr), "00 49 50 99 01 02 03 04 05 51 52 53 54 55 ");
}

TEST(Codes, IcmsSituationsAreWrittenAndReadByDifferentTables) {
  using enum TzdlCSTIcms;
  // Codes 10, 41, 60 and 90 each appear more than once, so a written code does not always identify
  // its member. Reading "90" gives the plain cst90, while the partial situation has to be read
  // from "10PART".
  EXPECT_EQ(CodesUpTo(cstRep60, CSTIcmsToStr), "00 10 20 30 40 41  50 51 60 70 80 81 90 10 90 41  90 SN 60 ");
  EXPECT_EQ(CodesUpTo(cstRep60, CSTIcmsToTxtRecord), "02 03 04 05 06 06  06 07 08 09 10 11 10 10a 10a 10b    10b ");
  EXPECT_EQ(StrToCSTIcms("90"), cst90);
  EXPECT_EQ(StrToCSTIcms("91"), cstICMSOutraUF);
  EXPECT_EQ(StrToCSTIcms("10PART"), cstPart10);

  constexpr TzdlCSOSNIcms kLast = TzdlCSOSNIcms::csosn900;
  EXPECT_EQ(CodesUpTo(kLast, CSOSNIcmsToStr), "0 101 102 103 201 202 203 300 400 500 900 ");
  // Codes that share a group get its suffix: 103, 300 and 400 fall under 102, and 203 under 202.
  // The text record in the next line groups them by its own letters.
  EXPECT_EQ(CodesUpTo(kLast, CSOSNIcmsToGroupSuffix), " 101 102 102 201 202 202 102 102 500 900 ");
  EXPECT_EQ(CodesUpTo(kLast, CSOSNIcmsToTxtRecord), " 10c 10d 10d 10e 10f 10f 10d 10d 10g 10h ");
}

TEST(Codes, AServiceNameLeadsToItsSchema) {
  const auto schemaOf = [](std::string_view service) {
    // Two tables are chained, from service name to layout and from layout to schema, so an error
    // in either shows here.
    return SchemaNFeToStr(LayOutToSchemaNFe(ServiceNameToLayOut(service)));
  };
  EXPECT_EQ(schemaOf("NfeAutorizacao"), "Nfe");
  EXPECT_EQ(schemaOf("NfeRetAutorizacao"), "retEnviNFe");
  EXPECT_EQ(schemaOf("NfeRetRecepcao"), "consReciNFe");
  EXPECT_EQ(schemaOf("RecepcaoEvento"), "envEvento");
  // A value outside the enum must end in the error member, not in a neighbouring schema.
  EXPECT_EQ(LayOutToSchemaNFe(static_cast<TLayOut>(99)), TSchemaNFe::schErro);
}

TEST(Codes, AVersionNumberFallsToTheLayoutAtOrBelowIt) {
  // Below the lowest layout the lowest is used, so 0 gives 2.00, and above the highest the
  // highest, so 5 gives 4.00. The value 3.1 has to reach 3.10 exactly and not slip to 3.00 through
  // rounding.
  const std::pair<double, std::string_view> cases[] = {{0, "2.00"},   {2.5, "2.00"},  {3, "3.00"}, {3.09, "3.00"},
                                                       {3.1, "3.10"}, {3.99, "3.10"}, {4, "4.00"}, {5, "4.00"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(VersaoDFToStr(FloatToVersaoDF(number)), text) << number;
}

TEST(Codes, TheNationalEnvironmentIsNoState) {
  EXPECT_EQ(UFSiglaFromCode(35), "SP");
  // Code 91 is used in place of a state's code but has no abbreviation, so the result is empty.
  EXPECT_EQ(UFSiglaFromCode(91), "");
}

TEST(Codes, TheSchemaOfADistributedDocumentIsItsNameWithoutTheVersion) {
  // The part from "_v" on is dropped, and "sch" is put in front if it is not there yet.
  EXPECT_EQ(StrToSchemaDFe("procEventoNFe_v1.00.xsd"), TSchemaDFe::schprocEventoNFe);
  EXPECT_EQ(StrToSchemaDFe("schprocNFe"), TSchemaDFe::schprocNFe);
  EXPECT_EQ(StrToSchemaDFe("RESEVENTO"), TSchemaDFe::schresEvento);
  // The prefix is recognised in lower case only, so a second one is added and the name matches
  // nothing, although the name itself is compared without regard to case, as RESEVENTO shows.
  EXPECT_THAT([] { StrToSchemaDFe("SCHresNFe_v1"); },
              testing::ThrowsMessage<std::runtime_error>("\"schSCHresNFe\" não é um valor TSchemaDFe válido."));
}

}  // namespace
}  // namespace orsel
