#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and prints the table of docs/speed.md. Fails when a row is over its
# limit. With --build-only it measures nothing.
#
# Set ORSEL_NFE_TEST_SCHEMAS to the authority's schema package: the project's own schemas check far less.
source "$(dirname "$0")/common.sh"

install_packages build demo test bench
cmake --preset release --log-level=WARNING -DORSEL_BUILD_TESTS=ON -DORSEL_BUILD_BENCHMARKS=ON
cmake --build --preset release --target speed_bench memory_bench
[ "${1:-}" != --build-only ] || exit 0

start_local_authority build/bench
enter_host_folder build/bench memory_bench

echo
status=0
../release/bin/speed_bench || status=$?
./memory_bench "$demo_serial" "$demo_password" || status=$?
rm -rf NFe ./*.pdf
exit "$status"
