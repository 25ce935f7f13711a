# Toolchain for building the Linux library and its tests as 32-bit x86 programs. ORSEL_I386_ROOT is the folder that
# `scripts/i386.sh --root` filled with Debian's i386 libraries.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORSEL_I386_ROOT)

if(NOT EXISTS "${ORSEL_I386_ROOT}/usr/lib/i386-linux-gnu")
  message(FATAL_ERROR "ORSEL_I386_ROOT names no folder of i386 libraries: run scripts/test.sh i386.")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

set(CMAKE_SYSROOT "${ORSEL_I386_ROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${ORSEL_I386_ROOT}/usr/lib/i386-linux-gnu/pkgconfig:${ORSEL_I386_ROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ORSEL_I386_ROOT}")

# The libraries' own dependencies. A program runs as on an i386 machine, scripts/i386.sh having QEMU take its loader
# and libraries from ORSEL_I386_ROOT.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT
      "-Wl,-rpath-link,${ORSEL_I386_ROOT}/lib/i386-linux-gnu:${ORSEL_I386_ROOT}/usr/lib/i386-linux-gnu")
endforeach()
