/* Linked with the example, makes it one of the many Windows programs whose run-time traps floating-point faults. */
#include <float.h>

__attribute__((constructor)) static void TrapFloatingPointFaults(void) {
  _controlfp(_EM_INEXACT | _EM_UNDERFLOW | _EM_DENORMAL, _MCW_EM);
}
