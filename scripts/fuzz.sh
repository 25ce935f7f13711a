#!/usr/bin/env bash
# Installs what is missing, builds the fuzzer, and runs the targets of fuzz/ side by side under the sanitizers.
#
#   scripts/fuzz.sh [seconds, 600 by default] [target...]
#
# Fails when something is found. In build/fuzz/work/, findings/<target>/ has the inputs and <target>.log the reports;
# corpus/ lets the next run go on from this one. To see one input fail again:
#
#   ORSEL_FUZZ_TARGET=<target> build/fuzz/bin/fuzzer <input>
#
# Once the fault is gone, keep the input in fuzz/regressions/<target>/, where the tests replay it.
source "$(dirname "$0")/common.sh"

seconds=600
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

install_packages build demo test fuzz
build fuzz

work=build/fuzz/work
rm -rf $work/seeds $work/findings
build/fuzz/bin/write_seeds $work/seeds
targets=${*:-$(ls $work/seeds)}
for target in $targets; do
  [ -d "$work/seeds/$target" ] || { echo "No target $target. There are:" $(ls $work/seeds) >&2; exit 2; }
done

# Fork mode carries on after a finding.
for target in $targets; do
  mkdir -p "$work/corpus/$target" "$work/findings/$target"
  arguments=("$work/corpus/$target" "$work/seeds/$target")
  [ ! -d "fuzz/regressions/$target" ] || arguments+=("fuzz/regressions/$target")
  [ ! -f "fuzz/dictionaries/$target.dict" ] || arguments+=("-dict=fuzz/dictionaries/$target.dict")
  ORSEL_FUZZ_TARGET=$target nice build/fuzz/bin/fuzzer -fork=1 -ignore_crashes=1 -max_total_time="$seconds" \
    -timeout=20 -malloc_limit_mb=256 -max_len=20000 -artifact_prefix="$work/findings/$target/" "${arguments[@]}" \
    >"$work/$target.log" 2>&1 &
done
wait

status=0
for target in $targets; do
  executions=$(sed -n 's/^#\([0-9]*\): cov.*/\1/p' "$work/$target.log" | tail -n 1)
  findings=$(find "$work/findings/$target" -type f ! -name 'slow-unit-*' | wc -l)
  printf '%-14s %10s executions, %s findings\n' "$target" "${executions:-no}" "$findings"
  [ -n "$executions" ] && [ "$findings" = 0 ] || status=1
done
exit $status
