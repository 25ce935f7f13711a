# Sourced by the other scripts: moves to the root of the repository and offers what they share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

fail() {
  echo "$*" >&2
  exit 1
}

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
  for package in $(package_list "$@"); do
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# package_list GROUP...: the packages of those groups of scripts/packages.txt.
package_list() {
  awk -v groups=" $* " '
    /^\[/ { wanted = index(groups, " " substr($1, 2, length($1) - 2) " "); next }
    wanted && /^[a-z]/ { print $1 }' scripts/packages.txt
}

# root_apt CACHE ARGUMENT...: apt for a folder to unpack packages into, as for a machine on which nothing is installed
# yet, with its state in CACHE/apt. A CACHE/sources.list replaces the machine's sources.
root_apt() {
  local cache=$1 sources=()
  shift
  [ ! -f "$cache/sources.list" ] ||
    sources=(-o Dir::Etc::SourceList="$cache/sources.list" -o Dir::Etc::SourceParts=/nonexistent)
  mkdir -p "$cache/apt/lists/partial" "$cache/apt/archives/partial"
  apt-get -qq -o Dir::State::status=/dev/null -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt" \
    -o Debug::NoLocking=true -o APT::Sandbox::User="$(id -un)" -o Dir::Etc::Parts=/nonexistent "${sources[@]}" "$@"
}

# i386_apt CACHE ARGUMENT...: root_apt for an i386 machine.
i386_apt() {
  root_apt "$1" -o APT::Architecture=i386 -o APT::Architectures::=i386 "${@:2}"
}

# release_sources CACHE RELEASE: makes root_apt and i386_apt in CACHE use that Debian release, on the machine's mirror.
release_sources() {
  mkdir -p "$1"
  apt-get update --print-uris | sed -nE "s#^'(.*)/dists/bookworm/InRelease'.*#deb \1 $2 main#p" | sort -u \
    >"$1/sources.list"
}

# next_qemu FOLDER: unpacks into FOLDER the QEMU of Debian's next release, which emulates more of the kernel's calls
# than Debian 12's (the serial line's settings, for one), and prints the path of its i386 emulator.
next_qemu() {
  local cache=$1/apt-next
  release_sources "$cache" trixie || return
  root_apt "$cache" update || return
  (cd "$cache" && root_apt "$cache" download qemu-user && dpkg-deb --fsys-tarfile qemu-user_*.deb |
    tar -x -C "$1" ./usr/bin/qemu-i386) || return
  rm -r "$cache"
  echo "$1/usr/bin/qemu-i386"
}

# in_user_namespace COMMAND [ARGUMENT...]: runs COMMAND in a user and mount namespace of its own, as root there. Root
# outside keeps every user there, so that a test can still take another user's identity.
in_user_namespace() {
  if [ "$(id -u)" != 0 ]; then
    unshare --user --map-root-user --mount "$@"
    return
  fi
  # unshare maps a range of users only through a helper that may be missing; root may write the map itself. The
  # command is started again once it is mapped, and so gets root's capabilities there.
  unshare --user --mount bash -c 'until grep -q . /proc/self/uid_map; do sleep 0.05; done; exec "$@"' - "$@" &
  local pid=$! outside
  outside=$(readlink /proc/self/ns/user)
  while [ "$(readlink "/proc/$pid/ns/user")" = "$outside" ]; do sleep 0.05; done
  echo '0 0 4294967295' >"/proc/$pid/gid_map"
  echo '0 0 4294967295' >"/proc/$pid/uid_map"
  wait "$pid"
}

# emulate_i386 QEMU FOLDER: inside in_user_namespace or `unshare --user --map-root-user --mount`, makes the kernel run
# every i386 program through QEMU, by a binfmt_misc of this user namespace alone, mounted on FOLDER. Other programs run
# natively.
emulate_i386() {
  # The pattern is the ELF header of an i386 program.
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  mkdir -p "$2"
  if ! mount -t binfmt_misc none "$2"; then
    echo "This kernel gives a user namespace no binfmt_misc of its own; Linux 6.7 and later do." >&2
    return 1
  fi
  printf ':i386:M::%s:%s:%s:F' "$magic" "$mask" "$1" >"$2/register"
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
