set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The layers end up inside one shared library that exports the C interface alone.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# Designated initialisers name the fields that differ from their defaults and leave the rest out.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)  # GCC bug 105329: false alarms on std::string
endif()
if(ORSEL_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

if(WIN32)
  # Windows 7 and later. Everything but Windows' own libraries is linked in, the compiler's run-time included.
  add_compile_definitions(_WIN32_WINNT=0x0601 NOMINMAX LIBXML_STATIC)
  add_compile_options(-ffunction-sections)
  add_link_options(-static LINKER:--gc-sections)
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # The x87's extra precision would round some amounts differently from the other builds, and Windows hosts align the
  # stack to four bytes only. The 32-bit Linux build takes the same options, so that it computes what the DLL does.
  add_compile_options(-msse2 -mfpmath=sse -mstackrealign)
endif()

if(ORSEL_SANITIZERS)
  add_compile_options(-fsanitize=${ORSEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ORSEL_SANITIZERS})
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()
