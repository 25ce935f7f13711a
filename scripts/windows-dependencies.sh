#!/usr/bin/env bash
# Builds the static libraries that the Windows DLL needs, from Debian's source packages, and prints the folder that
# holds them. They are kept in ${XDG_CACHE_HOME:-~/.cache}/orsel-nfe until this script changes.
#
#   scripts/windows-dependencies.sh i686-w64-mingw32 | x86_64-w64-mingw32
source "$(dirname "$0")/common.sh"

triplet=$1
toolchain=$PWD/cmake/MinGW.cmake
cache=${XDG_CACHE_HOME:-$HOME/.cache}/orsel-nfe
prefix=$cache/$triplet-$(sha256sum <scripts/windows-dependencies.sh | cut -c1-12)
cc=$triplet-gcc-posix
export CFLAGS="-O2 -ffunction-sections -fdata-sections"

# apt with source lists of its own, derived from the machine's, so that the machine's configuration stays as it is.
private_apt() {
  apt-get -qq -o Dir::Etc::SourceList="$cache/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt" -o APT::Sandbox::User="$(id -un)" "$@"
}

update_source_lists() {
  mkdir -p "$cache/apt/lists/partial"
  apt-get update --print-uris | sed -nE "s#^'(.*)/dists/(bookworm(-security)?)/InRelease'.*#deb-src \1 \2 main#p" |
    sort -u >"$cache/apt/sources.list"
  private_apt update
}

# download PACKAGE PATTERN: prints the path of that file of the source package, checked against the signed index.
download() {
  local uri name hash
  read -r uri name _ hash < <(private_apt source --print-uris --only-source "$1" | grep -E "$2") || return
  [ -f "$cache/sources/$name" ] ||
    /usr/lib/apt/apt-helper download-file "${uri//\'/}" "$cache/sources/$name" "$hash" >&2 || return
  echo "$cache/sources/$name"
}

# unpack PACKAGE: enters a fresh copy of its upstream source. A mirror may lack the newest security update.
unpack() {
  local archive pattern='\.orig\.tar\.(gz|xz|bz2) '
  archive=$(download "$1" "$pattern" || download "$1/bookworm" "$pattern")
  mkdir "$work/$1"
  cd "$work/$1"
  tar -xf "$archive" --strip-components=1
}

# apply_debian_patches PACKAGE
apply_debian_patches() {
  local archive name
  if ! archive=$(download "$1" '\.debian\.tar\.'); then
    echo "Warning: $1 is built without Debian's patches, which could not be downloaded." >&4
    return
  fi
  tar -xf "$archive"
  for name in $(grep -v '^#' debian/patches/series); do patch -p1 --silent <"debian/patches/$name"; done
}

cmake_install() {
  cmake -S . -B out -G Ninja --toolchain "$toolchain" -DORSEL_TRIPLET="$triplet" -DORSEL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_BUILD_TYPE=None -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build out --target install
}

# static_library NAME [compiler arguments]
static_library() {
  local name=$1
  shift
  $cc $CFLAGS -I"$prefix/include" -c "$@"
  "$triplet-ar" rcs "$prefix/lib/lib$name.a" ./*.o
}

build_zlib() {
  cp "/usr/$triplet/include/"{zlib,zconf}.h "$prefix/include"
  cp "/usr/$triplet/lib/libz.a" "$prefix/lib"
}

build_minizip() {
  unpack minizip
  apply_debian_patches minizip
  static_library minizip ioapi.c unzip.c
  install -D -t "$prefix/include/minizip" ioapi.h unzip.h
  printf 'Name: minizip\nDescription: zip archives\nVersion: 1.1\nLibs: -L%s/lib -lminizip -lz\nCflags: -I%s/include\n' \
    "$prefix" "$prefix" >"$prefix/lib/pkgconfig/minizip.pc"
}

# With no-module the legacy provider is part of libcrypto. Nothing is ever loaded from the build machine's paths.
build_openssl() {
  unpack openssl
  local target=mingw64
  [ "$triplet" = x86_64-w64-mingw32 ] || target=mingw
  ./Configure $target --cross-compile-prefix="$triplet-" CC=gcc-posix --prefix="$prefix" --libdir=lib \
    --openssldir='C:/Program Files/Common Files/SSL' no-shared no-module no-dso no-engine no-tests no-autoload-config
  make -j"$(nproc)" build_libs
  make install_dev
}

# Without LIBXML_STATIC it would bring a DllMain, and its functions would become exports of our DLL.
build_libxml2() {
  unpack libxml2
  apply_debian_patches libxml2
  CFLAGS="$CFLAGS -DLIBXML_STATIC" \
    cmake_install -DLIBXML2_WITH_{FTP,HTTP,ICONV,LZMA,MODULES,PROGRAMS,PYTHON,TESTS,ZLIB,CATALOG,DEBUG}=OFF
}

build_libharu() {
  unpack libharu
  printf '#define LIBHPDF_HAVE_NOPNGLIB\n#define LIBHPDF_HAVE_LIBZ\n' >include/hpdf_config.h
  static_library hpdf -Iinclude src/hpdf*.c
  cp include/*.h "$prefix/include"
}

build_qrencode() {
  unpack qrencode
  cmake_install -DWITH_TOOLS=OFF -DWITHOUT_PNG=ON
}

build_fmt() {
  unpack fmtlib
  CXXFLAGS=$CFLAGS cmake_install -DFMT_TEST=OFF -DFMT_DOC=OFF
}

build_stb() {
  mkdir "$work/stb"
  cd "$work/stb"
  install -D -t "$prefix/include/stb" /usr/include/stb/stb_image.h
  static_library stb -DSTB_IMAGE_IMPLEMENTATION -x c "$prefix/include/stb/stb_image.h"
}

if [ ! -f "$prefix/complete" ]; then
  install_packages build windows >&2
  mkdir -p "$cache/sources" "$prefix/include" "$prefix/lib/pkgconfig"
  work=$(mktemp -d)
  exec 4>&2
  trap '[ $? = 0 ] || tail -n 40 "$work/log" >&4; rm -rf "$work"' EXIT
  update_source_lists >"$work/log" 2>&1
  for library in zlib minizip openssl libxml2 libharu qrencode fmt stb; do
    [ ! -f "$prefix/built-$library" ] || continue
    echo "Building $library for $triplet" >&2
    "build_$library" >"$work/log" 2>&1
    touch "$prefix/built-$library"
  done
  touch "$prefix/complete"
fi
echo "$prefix"
