// A component that is ready to issue: the test certificate, schemas, a security code and a scratch folder.
#pragma once

#include <cstdint>
#include <string>

#include "fiscal/vuro_nfe.h"
#include "tests/support/environment.h"

namespace orsel::test {

inline constexpr int kCscId = 1;
inline constexpr char kCsc[] = "0123456789ABCDEF0123456789ABCDEF";

void ConfigureIssuer(TConfiguracoesNFe& settings, const std::string& folder);

class IssuerTest : public testing::Test {
 protected:
  IssuerTest();

  // Loads a copy of the invoice under that number.
  NotaFiscal& AddInvoice(const TNFe& nfe, int32_t number = 1);

  TempFolder folder;
  TVuroNFe component;
  TConfiguracoesNFe& settings = component.Configuracoes;
  TNotasFiscais& invoices = component.NotasFiscais;
};

// The message of the exception that `action` raises; empty when it raises none.
template <class Action>
std::string FailureOf(Action action) {
  try {
    action();
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return {};
}

}  // namespace orsel::test
