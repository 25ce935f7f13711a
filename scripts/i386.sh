#!/usr/bin/env bash
# Runs the Linux library built for 32-bit x86 on a machine whose kernel runs no 32-bit code. The i386 builds of
# Debian's libraries that it needs are unpacked into ${XDG_CACHE_HOME:-~/.cache}/orsel-nfe, and QEMU emulates each
# i386 program, which finds its libraries there; every other program runs natively. Nothing is installed or registered
# on the machine.
#
#   scripts/i386.sh --root                   prepares that folder, and prints it
#   scripts/i386.sh COMMAND [ARGUMENT...]    runs COMMAND in the current folder, i386 programs emulated
folder=$PWD
source "$(dirname "$0")/common.sh"

cache=${XDG_CACHE_HOME:-$HOME/.cache}/orsel-nfe/i386
root=$cache/root
qemu=$cache/qemu/usr/bin/qemu-i386

unpack() {
  local archive
  rm -rf "$cache"
  mkdir -p "$root"
  # Called after ||, where set -e does not hold, so each step says itself that it failed.
  i386_apt "$cache" update || return
  # shellcheck disable=SC2046
  i386_apt "$cache" install --download-only --no-install-recommends -y $(package_list i386-libraries) || return
  for archive in "$cache"/apt/archives/*.deb; do dpkg-deb -x "$archive" "$root" || return; done
  # QEMU takes a path that exists in this folder before the machine's, so the folder keeps libraries and headers
  # alone: an emulated test that starts a tool or reads a setting gets the machine's.
  rm -rf "${root:?}"/{bin,sbin,etc,var,usr/bin,usr/sbin,usr/libexec,usr/share/{doc,man,perl5}} "$cache/apt"
  next_qemu "$cache/qemu" >/dev/null || return
  [ -x "$qemu" ] && [ -f "$root/lib/i386-linux-gnu/libc.so.6" ]
}

# The folder stays at one path, which the build keeps, and is made again when what it holds would change.
version=$( (package_list i386-libraries && declare -f unpack next_qemu) | sha256sum)
if [ "$(cat "$cache/version" 2>/dev/null)" != "$version" ]; then
  unpack >&2 || { echo "Retrying the download of the i386 libraries." >&2 && unpack >&2; } ||
    fail "The i386 libraries or QEMU could not be downloaded into $cache."
  echo "$version" >"$cache/version"
fi
if [ "${1:-}" = --root ]; then
  echo "$root"
elif [ -z "${ORSEL_I386_INSIDE:-}" ]; then
  script=$PWD/scripts/i386.sh
  cd "$folder"
  ORSEL_I386_INSIDE=1 in_user_namespace "$script" "$@"
else
  emulate_i386 "$qemu" "$cache/binfmt"
  export QEMU_LD_PREFIX=$root
  cd "$folder"
  exec "$@"
fi
