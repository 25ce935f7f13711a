#include "api/library_state.h"

#include <openssl/crypto.h>

namespace orsel::api {

TVuroNFe& LibraryState::EnsureComponent() {
  if (!FComponent) {
    FComponent = std::make_unique<TVuroNFe>();
    // No line is marked handled, so every error that the component logs is also raised.
    FComponent->OnGerarLog = [this](const std::string& line, bool& handled) {
      lastLogLine = line;
      handled = false;
    };
  }
  return *FComponent;
}

TVuroNFe& LibraryState::Component() {
  if (!FComponent) throw EVuroNFeException("Biblioteca não inicializada.");
  return *FComponent;
}

NotaFiscal& LibraryState::CurrentInvoice() {
  if (!FCurrentInvoice) throw EVuroNFeException(kNoCurrentInvoice);
  return *FCurrentInvoice;
}

void LibraryState::StartInvoice() {
  DiscardInvoices();
  FCurrentInvoice = &FComponent->NotasFiscais.Add();
}

void LibraryState::DiscardInvoices() {
  FCurrentInvoice = nullptr;
  Component().NotasFiscais.Clear();
}

LibraryState& State() {
  // OpenSSL starts first so that its exit handler runs after the state has released its certificate and key.
  [[maybe_unused]] static const int openSslStarted = OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
  static LibraryState state;
  return state;
}

}  // namespace orsel::api
