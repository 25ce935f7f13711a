# Sourced by the other scripts: moves to the root of the repository and offers what they share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages GROUP...: installs the missing packages of those groups of scripts/packages.txt.
install_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "Not a Debian system: assuming that the equivalents of scripts/packages.txt ($*) are installed." >&2
    return
  fi
  local package missing=()
  for package in $(awk -v groups=" $* " '
      /^\[/ { wanted = index(groups, " " substr($1, 2, length($1) - 2) " "); next }
      wanted && /^[a-z]/ { print $1 }' scripts/packages.txt); do
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# build PRESET [TARGET...]: with targets named, the tests are left out and their packages are not needed.
build() {
  local preset=$1 tests=ON
  shift
  [ $# = 0 ] || tests=OFF
  cmake --preset "$preset" --log-level=WARNING -DORSEL_BUILD_TESTS=$tests
  cmake --build --preset "$preset" ${1:+--target "$@"}
}

# The client certificate of tests/support/make_certificates.sh.
demo_serial=1A2B3C4D5E6F7081
demo_password=senha-de-teste

# start_local_authority FOLDER: makes FOLDER afresh as the working folder of a host program placed in it, with
# throw-away certificates in pki/, the schemas, and an address table that leads to a local imitation of the tax
# authority. That runs until the script ends.
start_local_authority() {
  local folder=$PWD/$1 port
  rm -rf "$folder"
  mkdir -p "$folder/Schemas/NFe"
  cp "${ORSEL_NFE_TEST_SCHEMAS:-tests/support/schemas}"/*.xsd "$folder/Schemas/NFe"
  tests/support/make_certificates.sh "$folder/pki"
  read -r port < <(exec python3 tests/support/authority --certificates "$folder/pki" --schemas "$folder/Schemas/NFe" \
    --address-table "$folder/VuroNFeServicos.ini")
  authority_pid=$!
  trap 'kill "$authority_pid"' EXIT
  echo "A LOCAL IMITATION of the tax authority listens on 127.0.0.1:$port. Nothing issued here has fiscal value."
}

# enter_host_folder FOLDER PROGRAM: moves to a folder of start_local_authority, with the environment that a host needs
# there. The library looks for its address table beside the host program, so PROGRAM of the release build is copied in.
enter_host_folder() {
  cp "build/release/bin/$2" "$1"
  cd "$1"
  install -D pki/client.pfx certificates/My/client.pfx
  export ORSEL_NFE_CERT_DIR=$PWD/certificates ORSEL_NFE_CA_FILE=$PWD/pki/root.pem
  export TZ='<-03>3'  # a host runs in the issuer's time zone
}
