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
cd build/demo
install -D pki/client.pfx certificates/My/client.pfx
export ORSEL_NFE_CERT_DIR=$PWD/certificates ORSEL_NFE_CA_FILE=$PWD/pki/root.pem
export TZ='<-03>3'  # a host runs in the issuer's time zone

# The library looks for its address table beside the host program, so the hosts run from copies in this folder.
echo
cp ../release/bin/issue_nfce .
./issue_nfce "$demo_serial" "$demo_password"

if [ "${1:-}" = --python ]; then
  echo
  cp -L /usr/bin/python3 .
  ./python3 "$examples/issue_and_cancel_nfe.py" "$library" "$demo_serial" "$demo_password"
fi

echo
echo "Files:"
find "$PWD" -type f \( -name '*-nfe.*' -o -name '*-procEventoNFe.xml' \) | sort | sed 's/^/  /'
