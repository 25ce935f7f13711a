#!/usr/bin/env bash
# Runs a 32-bit Windows program on a machine whose kernel runs no 32-bit code, as `wine` would: Debian's i386 Wine is
# unpacked into ${XDG_CACHE_HOME:-~/.cache}/orsel-nfe and emulated by QEMU. Nothing is installed or registered on the
# machine. The first call downloads some 200 MB, and a new WINEPREFIX takes a minute or two.
#
#   WINEPREFIX=FOLDER scripts/wine32.sh PROGRAM [ARGUMENT...]
#
# The program sees the current folder, the repository, WINEPREFIX and /tmp at their usual paths.
folder=$PWD
source "$(dirname "$0")/common.sh"

# Debian's next release, reached through the machine's mirror, has a steadier Wine; ORSEL_WINE32_RELEASE=bookworm takes
# Debian 12's, with its QEMU.
release=${ORSEL_WINE32_RELEASE:-trixie}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/orsel-nfe/wine32-$release
root=$cache/root
qemu=$cache/qemu/usr/bin/qemu-i386
[ "$release" != bookworm ] || qemu+=-static

unpack_wine() {
  local archive link
  mkdir -p "$root"
  # Called after ||, where set -e does not hold, so each step says itself that it failed.
  release_sources "$cache" "$release" || return
  i386_apt "$cache" update || return
  # libc-bin has the UTF-8 locale.
  i386_apt "$cache" install --download-only --no-install-recommends -y wine32 dash libc-bin || return
  if [ "$release" = bookworm ]; then
    (cd "$cache" && root_apt "$cache" download qemu-user-static && dpkg-deb -x qemu-user-static_*.deb qemu) || return
  else
    next_qemu "$cache/qemu" >/dev/null || return
  fi
  for archive in "$cache"/apt/archives/*.deb; do dpkg-deb -x "$archive" "$root" || return; done
  # Since Debian 13 the folders at the top are links into /usr, which a package that is not unpacked here makes.
  for link in bin lib sbin; do [ -e "$root/$link" ] || ln -s "usr/$link" "$root/$link"; done
  # What libwine's post-install script does: Wine loads only a zlib1.dll that carries its own mark.
  local zlib=$root/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll
  cp "$root/usr/i686-w64-mingw32/lib/zlib1.dll" "$zlib" || return
  { printf 'Wine builtin DLL' && head -c 16 /dev/zero; } | dd of="$zlib" bs=1 seek=64 conv=notrunc status=none
  cp /etc/{hosts,passwd} "$root/etc"
  rm -r "$cache/apt"
  [ -x "$qemu" ] && touch "$cache/complete"
}

if [ -z "${ORSEL_WINE32_INSIDE:-}" ]; then
  [ -f "$cache/complete" ] || unpack_wine >&2 || fail "Wine or QEMU could not be downloaded into $cache."
  mkdir -p "$WINEPREFIX"
  script=$PWD/scripts/wine32.sh
  cd "$folder"
  ORSEL_WINE32_INSIDE=1 exec unshare --user --map-root-user --mount "$script" "$@"
fi

for path in /dev /proc /tmp "$PWD" "$folder" "$WINEPREFIX"; do
  mkdir -p "$root$path"
  mount --rbind "$path" "$root$path"
done
emulate_i386 "$qemu" "$cache/binfmt"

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
