#!/usr/bin/env bash
# Installs what is missing, builds, and runs the Linux tests.
#
#   scripts/test.sh [release | debug | sanitize | thread] [ctest options]
#
# Set ORSEL_NFE_TEST_SCHEMAS to the authority's schema package to run the conformance tests too.
source "$(dirname "$0")/common.sh"

preset=release
if [[ ${1:--} != -* ]]; then
  preset=$1
  shift
fi

install_packages build demo test
build "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"
