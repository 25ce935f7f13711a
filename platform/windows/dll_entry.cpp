// The DLL's entry point, in front of the C run-time's.
//
// Windows runs a DLL's exit handlers under the loader lock, and at the end of the process only after it has killed the
// other threads wherever they were. Ours would join send workers, release smart-card providers and take OpenSSL's
// locks, any of which can then hang the host. So they never run: the DLL stays loaded until the process ends, which
// also keeps the code of a worker that is still running, and the system takes everything back. Nothing is lost by
// that, because every file is complete when the call that writes it returns.
#include <openssl/crypto.h>

#include "platform/windows/win32.h"

extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE module, DWORD reason, void* reserved);

// The label spares the linker's --entry the decoration that 32-bit names have.
BOOL WINAPI DllEntry(HINSTANCE module, DWORD reason, void* reserved) __asm__("orsel_dll_entry");

BOOL WINAPI DllEntry(HINSTANCE module, DWORD reason, void* reserved) {
  if (reason == DLL_PROCESS_DETACH) return TRUE;
  if (reason == DLL_THREAD_DETACH) OPENSSL_thread_stop();  // a static OpenSSL does not notice that a thread ends
  if (!DllMainCRTStartup(module, reason, reserved)) return FALSE;
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  // OpenSSL would register its handler with msvcrt.dll itself, out of this function's reach. This copy is ours alone.
  if (!OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr)) return FALSE;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<const wchar_t*>(module), &module);
}
