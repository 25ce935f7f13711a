/*
 * Walks the event types by position and checks that codes, names and the two reverse lookups
 * agree, and that a text which is no code is reported as unmapped.
 */
#include "document/codes/event_type.h"

#include "tests/support/environment.h"

namespace orsel {
namespace {

using enum TzdlTpEvento;

TEST(EventType, EveryCodeReadsBackExceptTheSharedOne) {
  for (int position = 0; position <= static_cast<int>(teAlteracaoPoltrona); ++position) {
    const auto member = static_cast<TzdlTpEvento>(position);
    const std::string_view code = TpEventoToStr(member);
    bool ok = false;
    // teCancSubst and teEncerramento share one code: this lookup settles on teEncerramento,
    // StrToTpEventoNFe below on teCancSubst.
    EXPECT_EQ(StrToTpEvento(code, &ok), member == teCancSubst ? teEncerramento : member) << code;
    EXPECT_TRUE(ok && code.size() == 6 && !TpEventoToName(member).empty()) << position;
    EXPECT_EQ(StrToTpEventoNFe(code), member == teEncerramento ? teCancSubst : member) << code;
  }
  EXPECT_EQ(TpEventoToName(teCancSubst), "CancelamentoPorSubstituicao");
}

TEST(EventType, AnUnknownCodeIsUnmapped) {
  for (const char* code : {"999999", "", " 110110"}) {
    bool ok = true;
    EXPECT_EQ(StrToTpEvento(code, &ok), teNaoMapeado);
    EXPECT_FALSE(ok) << code;
  }
}

}  // namespace
}  // namespace orsel
