# scripts/packages.txt lists the Debian packages that provide these.
if(WIN32)
  set(OPENSSL_USE_STATIC_LIBS ON)
endif()
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(LibXml2 REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(minizip REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(qrencode REQUIRED IMPORTED_TARGET libqrencode)

# Declares Orsel::<name> for a library that ships neither CMake nor pkg-config files.
function(orsel_find_library name header)
  find_path(${name}_INCLUDE_DIR ${header} REQUIRED)
  find_library(${name}_LIBRARY ${name} REQUIRED)
  add_library(Orsel::${name} UNKNOWN IMPORTED)
  set_target_properties(Orsel::${name} PROPERTIES
    IMPORTED_LOCATION "${${name}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${${name}_INCLUDE_DIR}")
endfunction()

orsel_find_library(hpdf hpdf.h)
orsel_find_library(stb stb/stb_image.h)
if(NOT WIN32)
  find_package(CURL REQUIRED)
  orsel_find_library(cups cups/cups.h)
endif()
