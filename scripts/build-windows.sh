#!/usr/bin/env bash
# Installs what is missing, cross-builds build/win32/bin/Orsel.NFe.dll and build/win64/bin/Orsel.NFe.dll, checks what
# they export and import, and runs the 64-bit one under Wine against a local imitation of the tax authority.
#
#   scripts/build-windows.sh [--run-32]
#
# --run-32 runs the 32-bit DLL too, through scripts/wine32.sh, which is emulated: a minute or two. There a process of
# Wine's own may crash, so each step has a time limit and one retry.
source "$(dirname "$0")/common.sh"

repository=$PWD
declare -A triplets=([32]=i686-w64-mingw32 [64]=x86_64-w64-mingw32)
system_dlls='advapi32|bcrypt|comdlg32|crypt32|gdi32|kernel32|msvcrt|ncrypt|oleaut32|user32|winhttp|winspool|ws2_32'

# Each function below takes the word size, 32 or 64.

cross_build() {
  local prefix
  prefix=$(scripts/windows-dependencies.sh "${triplets[$1]}")
  # CMake keeps the paths that it has found.
  grep -qsx "ORSEL_PREFIX:.*=$prefix" "build/win$1/CMakeCache.txt" || rm -rf "build/win$1"
  cmake -S . -B "build/win$1" -G Ninja --log-level=WARNING --no-warn-unused-cli --toolchain cmake/MinGW.cmake \
    -DORSEL_TRIPLET="${triplets[$1]}" -DORSEL_PREFIX="$prefix" -DORSEL_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
  cmake --build "build/win$1"
}

# Prints "Name@N" for each export.
expected_exports() {
  awk '!/^#/ { print $1 "@" $2 }' tests/windows/stack_bytes.txt
}

check_dll() {
  local dll=build/win$1/bin/Orsel.NFe.dll headers
  headers=$("${triplets[$1]}-objdump" -p "$dll")
  diff <(expected_exports | cut -d@ -f1 | sort) \
    <(sed -nE '/Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]+\] //p' <<<"$headers" | sort) ||
    fail "$dll exports other names (>) than its callers use (<)."
  ! sed -n 's/^\s*DLL Name: //p' <<<"$headers" | grep -viEx "($system_dlls)\.(dll|drv)" ||
    fail "$dll needs a library that is not part of Windows."
  # The import library keeps the compiler's own Name@N, where N is what the function pops.
  [ "$1" = 64 ] || diff <(expected_exports | sort) \
    <("${triplets[$1]}-nm" build/win32/api/*.dll.a | sed -n 's/.* T _//p' | sort) ||
    fail "$dll pops other stack sizes (>) than its callers push (<)."
  echo "$dll: $(expected_exports | wc -l) exports as expected, and only Windows' own imports."
}

# attempt SECONDS COMMAND [ARGUMENT...]: runs one step of a run under Wine. Emulated, a step may stall, so it is given
# that time limit there, and one retry when it ran out of it; any other failure is the step's own.
attempt() {
  local limit=$1 status=0
  shift
  [ "$bits" = 32 ] || { "$@"; return; }
  timeout --kill-after=10 "$limit" "$@" || status=$?
  [ "$status" = 124 ] || [ "$status" = 137 ] || return "$status"
  echo "Retrying after $limit s without an end: $*" >&2
  timeout --kill-after=10 "$limit" "$@"
}

run_under_wine() (
  local wine=/usr/lib/wine/wine64 bits=$1
  [ "$1" = 64 ] || wine=$repository/scripts/wine32.sh
  export WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/orsel-nfe/wine-win$1 WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe=" LC_ALL=C.UTF-8

  start_local_authority "build/win$1/run"
  cd "build/win$1/run"
  sed -i s/127.0.0.1/localhost/ VuroNFeServicos.ini # Wine matches no address against a server's certificate
  cp ../bin/*.{dll,exe} .
  attempt 600 "$wine" cmd /c ver >/dev/null # a new WINEPREFIX takes long under emulation
  attempt 300 "$wine" prepare_user.exe "$demo_password"
  attempt 300 "$wine" issue_nfce.exe "$demo_serial" ""

  local proof pdf
  proof=$(find NFe/Autorizados -name '*-nfe.xml' | head -1)
  grep -q '<cStat>100</cStat>' "$proof" || fail "No proof of authorisation was stored."
  grep -q 'Sao Paulo' "$proof" || fail "$proof shows that ANSI text was misread."
  xmlsec1 --verify --id-attr:Id infNFe --trusted-pem pki/root.pem --untrusted-pem pki/intermediate.pem "$proof"
  pdf=$(find . -name '*.pdf' | head -1)
  [[ $(pdftotext "$pdf" -) == *'Pão de queijo'* ]] || fail "No readable DANFE was stored."
  attempt 300 "$wine" trapping_host.exe "$demo_serial" "" 2 >/dev/null
  mkdir -p "$WINEPREFIX/dosdevices/unc/servidor"
  ln -sfn "$PWD" "$WINEPREFIX/dosdevices/unc/servidor/loja" # this folder as the network share \\servidor\loja
  attempt 300 "$wine" windows_tests.exe --gtest_brief=1
  echo "The $1-bit DLL has issued, stored and printed an invoice under Wine."
)

install_packages build demo windows
for bits in 32 64; do
  cross_build $bits
  check_dll $bits
done
run_under_wine 64
[ "${1:-}" != --run-32 ] || run_under_wine 32
