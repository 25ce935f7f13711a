#!/usr/bin/env bash
# Runs clang-tidy over the library's Linux sources.
source "$(dirname "$0")/common.sh"

install_packages build demo test lint
cmake --preset debug --log-level=WARNING
git ls-files -z {platform,foundation,document,security,fiscal,danfe,api}/'*.cpp' ':!platform/windows' |
  xargs -0 -n 4 -P "$(nproc)" clang-tidy -p build/debug --quiet
