#!/usr/bin/env bash
# Makes a throw-away certificate hierarchy for the tests and the demo. Nothing outside them trusts it.
#
#   root.pem, root.key                   the root; give root.pem to ORSEL_NFE_CA_FILE
#   intermediate.pem, intermediate.key   issues the two certificates below
#   chain.pem                            intermediate and root
#   server.pem, server.key               for localhost and 127.0.0.1; server-chain.pem adds the intermediate
#   client.pem, client.key               an ICP-Brasil style e-CNPJ A1; client-chain.pem adds the intermediate
#   client.pfx                           the same with its key and chain, behind the password below
#   store/My/client.pfx                  the same without a password; give store/ to ORSEL_NFE_CERT_DIR
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 <folder>" >&2
  exit 2
fi

# test_pki.h states the same values.
company="EMPRESA DE TESTE LTDA"
cnpj=11222333000181
client_serial=1A2B3C4D5E6F7081
password=senha-de-teste

mkdir -p "$1/store/My"
cd "$1"

cat >extensions.cnf <<CONFIG
[req]
distinguished_name = name
[name]

[authority]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash

[server]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost, IP:127.0.0.1

[client]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth, emailProtection
certificatePolicies = 2.16.76.1.2.1.1
subjectAltName = @holder

# DOC-ICP-04: the responsible person's birth date, CPF, NIS and RG; that person's name; the CNPJ; the CEI.
[holder]
otherName.1 = 2.16.76.1.3.4;OCTETSTRING:010119805299822472500000000000000000000000000
otherName.2 = 2.16.76.1.3.2;OCTETSTRING:FULANO DE TAL
otherName.3 = 2.16.76.1.3.3;OCTETSTRING:$cnpj
otherName.4 = 2.16.76.1.3.7;OCTETSTRING:000000000000
email = fiscal@example.com
CONFIG

# Wine's PFX import garbles a key in which one of the numbers is a byte short of its full length, so those are redrawn.
make_key() {
  while
    openssl genpkey -quiet -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$1" || return
    [[ $(openssl pkey -in "$1" -traditional | openssl asn1parse) =~ l=\ (12[0-7]|25[0-5])\ prim ]]
  do :; done
}

# The keys take nearly all the time, so they are made side by side.
jobs=()
for name in root intermediate server client; do
  make_key "$name.key" &
  jobs+=($!)
done
for job in "${jobs[@]}"; do wait "$job"; done

# certify <name> <extensions> <serial> <subject> [<issuer>]
certify() {
  openssl req -x509 -config extensions.cnf -extensions "$2" -set_serial "0x$3" -subj "$4" -days 3650 \
    -key "$1.key" -out "$1.pem" ${5:+-CA "$5.pem" -CAkey "$5.key"}
}

certify root authority 01 "/C=BR/O=ICP-Brasil/CN=AC Raiz de Teste"
certify intermediate authority 02 "/C=BR/O=ICP-Brasil/CN=AC de Teste" root
certify server server 03 "/C=BR/O=Secretaria da Fazenda de Teste/CN=localhost" intermediate
certify client client "$client_serial" "/C=BR/O=ICP-Brasil/OU=RFB e-CNPJ A1/CN=$company:$cnpj" intermediate

cat intermediate.pem root.pem >chain.pem
cat server.pem intermediate.pem >server-chain.pem
cat client.pem intermediate.pem >client-chain.pem
openssl pkcs12 -export -inkey client.key -in client.pem -certfile chain.pem -passout "pass:$password" -out client.pfx
openssl pkcs12 -export -inkey client.key -in client.pem -certfile chain.pem -passout pass: -out store/My/client.pfx
rm extensions.cnf
