#!/usr/bin/env bash
# Installs the build into a scratch prefix, and builds the C example against it as a user would: once through
# pkg-config and once through CMake.
#
#   install_test.sh <build folder> <example source>
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$1" --prefix "$scratch/prefix"
cd "$scratch"

# Without arguments the example prints its usage, once the loader has found the library.
shows_usage() { [[ $("$@" 2>&1) == usage:* ]]; }

export PKG_CONFIG_PATH=$(dirname "$(find prefix -name orsel-nfe.pc)")
cc -std=c99 -Wall -Wpedantic -Werror "$2" $(pkg-config --cflags --libs orsel-nfe) -o through_pkg_config
shows_usage env LD_LIBRARY_PATH="$(pkg-config --variable=libdir orsel-nfe)" ./through_pkg_config

cat >CMakeLists.txt <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Host C)
find_package(OrselNFe 1 REQUIRED)
add_executable(through_cmake "$2")
target_link_libraries(through_cmake Orsel::NFe)
CMAKE
cmake -S . -B out -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix"
cmake --build out
shows_usage out/through_cmake
