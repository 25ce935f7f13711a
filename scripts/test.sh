#!/usr/bin/env bash
# Installs what is missing, builds, and runs the Linux tests.
#
#   scripts/test.sh [release | debug | sanitize | thread | i386] [ctest options]
#
# i386 builds the library and its tests as 32-bit x86 programs, with the floating-point and stack options of the 32-bit
# DLL, and runs them under emulation through scripts/i386.sh; the tools and peers that the tests start run natively.
# Set ORSEL_NFE_TEST_SCHEMAS to the authority's schema package to run the conformance tests too.
source "$(dirname "$0")/common.sh"

preset=release
if [[ ${1:--} != -* ]]; then
  preset=$1
  shift
fi

# Tests that cannot run in 32-bit code, each with the reason.
i386_skipped=(
  # It builds a host of the installed library with the machine's own compiler, which makes 64-bit programs.
  Installation.AHostBuildsThroughPkgConfigAndThroughCMake
  # QEMU runs the vfork of posix_spawn as a fork, so a reader that is missing looks like one that failed.
  ReportOutput.PreviewWaitsForAReaderOrSaysThatNothingWasShown
  # It compares the OpenSSL that the library runs on with the machine's openssl tool, and Debian's i386 OpenSSL may be
  # a newer update than the one installed.
  Ead.NamesTheOpenSslItRunsOn
)

if [ "$preset" != i386 ]; then
  install_packages build demo test
  build "$preset"
  ctest --preset "$preset" --parallel "$(nproc)" "$@"
  exit
fi

install_packages build demo test i386
ORSEL_I386_ROOT=$(scripts/i386.sh --root)
export ORSEL_I386_ROOT
build i386
echo "Not run in 32-bit code: ${i386_skipped[*]}"
skipped=$(IFS='|' && echo "${i386_skipped[*]//./\\.}")
scripts/i386.sh ctest --preset i386 --parallel "$(nproc)" --exclude-regex "^($skipped)\$" "$@"
