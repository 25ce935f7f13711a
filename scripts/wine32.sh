#!/usr/bin/env bash
# Runs a 32-bit Windows program on a machine whose kernel runs no 32-bit code, as `wine` would: Debian's i386 Wine is
# unpacked into ${XDG_CACHE_HOME:-~/.cache}/orsel-nfe and emulated by QEMU. Nothing is installed or registered on the
# machine. The first call downloads some 250 MB, and a new WINEPREFIX takes a quarter of an hour.
#
#   WINEPREFIX=FOLDER scripts/wine32.sh PROGRAM [ARGUMENT...]
#
# The program sees the current folder, the repository, WINEPREFIX and /tmp at their usual paths.
folder=$PWD
source "$(dirname "$0")/common.sh"

cache=${XDG_CACHE_HOME:-$HOME/.cache}/orsel-nfe/wine32
root=$cache/root

# apt for an i386 machine on which nothing is installed yet.
i386_apt() {
  apt-get -qq -o APT::Architecture=i386 -o APT::Architectures::=i386 -o Dir::State::status=/dev/null \
    -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt" -o Debug::NoLocking=true \
    -o APT::Sandbox::User="$(id -un)" -o Dir::Etc::Parts=/nonexistent "$@"
}

unpack_wine() {
  local archive
  mkdir -p "$cache/apt/lists/partial" "$cache/apt/archives/partial" "$root"
  i386_apt update
  i386_apt install --download-only --no-install-recommends -y wine32 dash libc-bin # the last has the UTF-8 locale
  (cd "$cache/apt/archives" && apt-get -qq -o APT::Sandbox::User="$(id -un)" download qemu-user-static)
  for archive in "$cache"/apt/archives/*.deb; do dpkg-deb -x "$archive" "$root"; done
  # What libwine's post-install script does: Wine loads only a zlib1.dll that carries its own mark.
  local zlib=$root/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll
  cp "$root/usr/i686-w64-mingw32/lib/zlib1.dll" "$zlib"
  { printf 'Wine builtin DLL' && head -c 16 /dev/zero; } | dd of="$zlib" bs=1 seek=64 conv=notrunc status=none
  cp /etc/{hosts,passwd} "$root/etc"
  rm -r "$cache/apt"
  touch "$cache/complete"
}

if [ -z "${ORSEL_WINE32_INSIDE:-}" ]; then
  [ -f "$cache/complete" ] || unpack_wine >&2
  mkdir -p "$WINEPREFIX"
  script=$PWD/scripts/wine32.sh
  cd "$folder"
  ORSEL_WINE32_INSIDE=1 exec unshare --user --map-root-user --mount "$script" "$@"
fi

for path in /dev /proc /tmp "$PWD" "$folder" "$WINEPREFIX"; do
  mkdir -p "$root$path"
  mount --rbind "$path" "$root$path"
done
# A binfmt_misc of this user namespace alone; the pattern is the ELF header of an i386 program.
mkdir -p "$cache/binfmt"
mount -t binfmt_misc none "$cache/binfmt"
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
printf ':i386:M::%s:%s:%s:F' "$magic" "$mask" "$root/usr/bin/qemu-i386-static" >"$cache/binfmt/register"

export WINEARCH=win32 WINESERVER=/usr/lib/wine/wineserver32 WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe="
enter=(unshare --root="$root" --wd="$folder")

# Under emulation each process takes a minute to start, so Wine gives up waiting for its own set-up, which goes on.
if [ ! -f "$WINEPREFIX/complete" ]; then
  "${enter[@]}" /usr/lib/wine/wine cmd /c ver >/dev/null 2>&1 || true
  "${enter[@]}" "$WINESERVER" --wait
  touch "$WINEPREFIX/complete"
fi
# A server that lingers for a minute spares the next call the start of Wine's services. It may be running already.
"${enter[@]}" "$WINESERVER" --persistent=60 >/dev/null 2>&1 || true
exec "${enter[@]}" /usr/lib/wine/wine "$@"
