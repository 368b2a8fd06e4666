#!/usr/bin/env bash
# Runs fuzz targets for real with libFuzzer, built with clang and the address and undefined
# behaviour sanitizers in build-fuzz/.
#
#   scripts/fuzz.sh TARGET [MINUTES] [WORKERS]
#
# TARGET is form, script, png, jpeg, picture or all (each in turn); MINUTES (default 10) is
# the time per target; WORKERS (default 1) runs that many fuzzing processes side by side.
# New inputs that reach new code go to build-fuzz/corpus/TARGET; crashes, leaks, timeouts and
# faults go to build-fuzz/findings/TARGET/ as files that reproduce them:
#   build-fuzz/fuzz/fuzz_TARGET FILE        (or build/fuzz/fuzz_TARGET FILE without clang)
# A finding worth keeping belongs in fuzz/regressions/TARGET/, where ./test replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

all="form roundtrip script png jpeg picture"
target=${1:-}
minutes=${2:-10}
workers=${3:-1}
if [ -z "$target" ] || { [ "$target" != all ] && ! [[ " $all " == *" $target "* ]]; } ||
   ! [[ "$minutes" =~ ^[0-9]+$ ]] || ! [[ "$workers" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh form|roundtrip|script|png|jpeg|picture|all [MINUTES] [WORKERS]" >&2
  exit 2
fi
[ "$target" = all ] && targets=$all || targets=$target

scripts/deps.sh fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DGLASS_FUZZ=ON -DGLASS_BUILD_GTK=OFF >/dev/null
for t in $targets; do cmake --build build-fuzz --target "fuzz_$t"; done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export G_SLICE=always-malloc
for t in $targets; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  echo "== fuzzing $t for $minutes minutes with $workers worker(s)"
  parallel=()
  [ "$workers" -gt 1 ] && parallel=(-fork="$workers" -ignore_crashes=1)
  # The round trip reads form descriptions: it shares the form target's seeds and dictionary.
  seeds=$t
  [ "$t" = roundtrip ] && seeds=form
  # The first directory takes the new inputs; the others are read only.
  "build-fuzz/fuzz/fuzz_$t" -max_total_time=$((minutes * 60)) -timeout=30 -rss_limit_mb=4096 \
    -dict="fuzz/dict/$seeds.dict" -artifact_prefix="build-fuzz/findings/$t/" "${parallel[@]}" \
    "build-fuzz/corpus/$t" "fuzz/corpus/$seeds" "fuzz/regressions/$t"
done
echo "== findings (empty if none):"
find build-fuzz/findings -type f | sort
