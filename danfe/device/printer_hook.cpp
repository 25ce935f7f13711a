/*
 * Tracks whether a printer hook is initialised and connected, and on which port. Init and Shutdown
 * bracket the life of the library, Open and Close that of the connection. Writing and reading here
 * only check the connection, and the transfer itself is left to descendants.
 */
#include "danfe/device/printer_hook.h"

#include "danfe/device/device.h"
#include "platform/module.h"

namespace orsel {

TVuroPosPrinterHook::~TVuroPosPrinterHook() { TVuroPosPrinterHook::Shutdown(); }

void TVuroPosPrinterHook::Init() {
  if (FInitialized) return;
  LoadHookLibrary();
  FInitialized = true;
  FConnected = false;
  FPort.clear();
}

void TVuroPosPrinterHook::Shutdown() {
  if (!FInitialized) return;
  Close();
  UnloadHookLibrary();
  // Falls last, because UnloadHookLibrary unloads nothing once this flag is down.
  FInitialized = false;
}

void TVuroPosPrinterHook::Open(std::string_view port) {
  // An open hook keeps its first port, even when another one is asked for.
  if (Connected()) return;
  CheckInitialized();
  FPort = IsHookPort(port) ? "USB" : port;
  FConnected = true;
}

void TVuroPosPrinterHook::Close() {
  FPort.clear();
  FConnected = false;
}

void TVuroPosPrinterHook::WriteData(BytesView) { CheckConnected(); }

Bytes TVuroPosPrinterHook::ReadData(int, int) {
  CheckConnected();
  return {};
}

void TVuroPosPrinterHook::CheckInitialized() const {
  if (!Initialized()) throw EVuroPosPrinterHook(ClassName() + " não foi inicializada");
}

void TVuroPosPrinterHook::CheckConnected() const {
  if (!Connected()) throw EVuroPosPrinterHook("Não conectado a impressora " + FPrinterName);
}

bool TVuroPosPrinterHook::UnloadHookLibrary() { return FInitialized && UnloadModuleByName(FLibName); }

std::vector<TVuroPosPrinterHookClass>& PosPrinterHooks() {
  static std::vector<TVuroPosPrinterHookClass> hooks;
  return hooks;
}

}  // namespace orsel
