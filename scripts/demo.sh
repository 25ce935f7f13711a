#!/usr/bin/env bash
# Installs what is missing, builds, and issues a sample NFC-e against a local imitation of the tax authority. Needs no
# certificate, schema package or network. With --python, the Python example also issues and cancels an NF-e.
source "$(dirname "$0")/common.sh"

install_packages build demo
build release issue_nfce

echo
start_local_authority build/demo
library=$PWD/build/release/lib/libOrsel.NFe.so
examples=$PWD/examples
enter_host_folder build/demo issue_nfce

echo
./issue_nfce "$demo_serial" "$demo_password"

if [ "${1:-}" = --python ]; then
  echo
  cp -L /usr/bin/python3 .
  ./python3 "$examples/issue_and_cancel_nfe.py" "$library" "$demo_serial" "$demo_password"
fi

echo
echo "Files:"
find "$PWD" -type f \( -name '*-nfe.*' -o -name '*-procEventoNFe.xml' \) | sort | sed 's/^/  /'
