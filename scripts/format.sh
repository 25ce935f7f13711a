#!/usr/bin/env bash
# Formats the sources; with --check, only reports those that need it.
source "$(dirname "$0")/common.sh"

install_packages lint
mode=(-i)
[ "${1:-}" != --check ] || mode=(--dry-run --Werror)
git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 -n 32 -P "$(nproc)" clang-format "${mode[@]}"
