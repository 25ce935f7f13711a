// A hook reaches a printer through its vendor's library, for the ports "USB", "DLL" and "USB:<brand>". The library
// ships none: such a port fails until a hook class is registered.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

namespace orsel {

class EVuroPosPrinterHook : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Init, Open, then WriteData and ReadData, Close, Shutdown. A step that is already done does nothing. The base keeps
// the state and reaches no library.
class TVuroPosPrinterHook {
 public:
  TVuroPosPrinterHook() = default;
  // Cannot reach a descendant's overrides any more: an owner calls Shutdown first, as the POS printer does.
  virtual ~TVuroPosPrinterHook();
  TVuroPosPrinterHook(const TVuroPosPrinterHook&) = delete;
  TVuroPosPrinterHook& operator=(const TVuroPosPrinterHook&) = delete;

  // A descendant declares its own two: whether its library is usable on this machine, and its brand in capitals.
  static bool CanInitilize() { return true; }
  static std::string Brand() { return "NONE"; }
  virtual std::string ClassName() const { return "TVuroPosPrinterHook"; }

  virtual bool Initialized() const { return FInitialized; }
  virtual bool Connected() const { return FConnected; }
  const std::string& PrinterName() const { return FPrinterName; }
  const std::string& LibName() const { return FLibName; }
  // The ordinal of the TVuroPosPrinterModelo that the POS printer switches to.
  int PosPrinterModel() const { return FPosPrinterModel; }

  virtual void Init();
  virtual void Shutdown();
  virtual void Open(std::string_view port);
  virtual void Close();
  virtual void WriteData(BytesView data);
  virtual Bytes ReadData(int count, int timeoutMs);

 protected:
  // Both raise EVuroPosPrinterHook.
  virtual void CheckInitialized() const;
  virtual void CheckConnected() const;
  virtual void LoadHookLibrary() {}
  virtual bool UnloadHookLibrary();

  std::string FPrinterName = "NONE";
  std::string FLibName;
  int FPosPrinterModel = 1;
  std::string FPort;  // while connected

 private:
  bool FInitialized = false;
  bool FConnected = false;
};

// What can be asked of a hook class without making one.
struct TVuroPosPrinterHookClass {
  std::string Brand;
  std::function<bool()> CanInitilize;
  std::function<std::unique_ptr<TVuroPosPrinterHook>()> Create;
};

// In the order of registration, which is the order of preference.
std::vector<TVuroPosPrinterHookClass>& PosPrinterHooks();

template <class Hook>
void RegisterPosPrinterHook() {
  PosPrinterHooks().push_back({Hook::Brand(), Hook::CanInitilize, [] { return std::make_unique<Hook>(); }});
}

}  // namespace orsel
