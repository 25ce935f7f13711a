/*
 * Checks how the base receipt class words a payment from its type, brand and authorisation, and
 * that it raises an error when asked to print.
 */
#include "danfe/danfce.h"

#include <gtest/gtest.h>

#include "tests/support/issuer.h"

namespace orsel {
namespace {

TEST(DanfceBase, DescribesAPaymentByTheChosenParts) {
  using enum TDescricaoPagamento;
  using enum TzdlFormaPagamento;
  using enum TtpIntegra;
  TVuroNFeDANFCEClass danfe;
  const auto describe = [&](TzdlFormaPagamento type, TtpIntegra terminal) {
    // No brand is given, so the "Visa" expected below is the field's default.
    return danfe.ManterDescricaoPagamentos({.tPag = type, .tpIntegra = terminal, .cAut = "A1"});
  };
  EXPECT_EQ(describe(fpCartaoCredito, tiPagIntegrado), "Cartão de Crédito Visa ");
  EXPECT_EQ(describe(fpDinheiro, tiPagIntegrado), "Dinheiro  ");

  danfe.DescricaoPagamentos = {icaTipo, icaBandeira, icaAutorizacao};
  EXPECT_EQ(describe(fpCartaoDebito, tiPagIntegrado), "Cartão de Débito Visa - Aut: A1");
  // Without an integrated terminal both brand and authorisation are left out even though they were
  // chosen; only the spaces remain.
  EXPECT_EQ(describe(fpCartaoDebito, tiPagNaoIntegrado), "Cartão de Débito  ");
  danfe.DescricaoPagamentos = {icaAutorizacao};
  EXPECT_EQ(describe(fpCartaoCredito, tiPagIntegrado), "- Aut: A1");
  danfe.DescricaoPagamentos = {};
  EXPECT_EQ(describe(fpCartaoCredito, tiPagIntegrado), "");
}

TEST(DanfceBase, PrintsNothing) {
  EXPECT_EQ(test::FailureOf([] { TVuroNFeDANFCEClass().ImprimirDANFE(nullptr); }),
            "ImprimirDANFE não implementado em: TVuroNFeDANFCEClass");
}

}  // namespace
}  // namespace orsel
