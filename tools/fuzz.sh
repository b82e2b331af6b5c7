#!/usr/bin/env bash
# Builds the fuzzing build (build/fuzz: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every target in fuzz/ for SECONDS, a
# few at a time, each from its seed corpus in fuzz/corpus/<target>/. Prints
# per target its executions and whether it found anything; exits non-zero
# when any target found a fault (the input is kept in build/fuzz/finds/).
#
#   tools/fuzz.sh SECONDS [TARGET...]
#
# FUZZ_JOBS (default 4) targets run at once; FUZZ_BUILD_JOBS (default 2)
# compile jobs build them. With FUZZ_BUILD_ONLY=1 it builds and runs nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: tools/fuzz.sh SECONDS [TARGET...]}"
shift
case "$seconds" in '' | *[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 2 ;; esac
jobs="${FUZZ_JOBS:-4}"
build="$root/build/fuzz"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCARDRPG_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
if [ "$#" -gt 0 ]; then
  targets=("$@")
  # Only the targets named (every target otherwise).
  cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-2}" --target "${targets[@]/#/fuzz_}"
else
  cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-2}" --target fuzz_all
  targets=()
  for src in "$root"/fuzz/*.cpp; do
    name="$(basename "$src" .cpp)"
    [ "$name" = FuzzSupport ] || targets+=("$name")
  done
fi

[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0

runs="$build/fuzz-runs"
finds="$build/finds"
rm -rf "$runs"
mkdir -p "$runs" "$finds"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TZ=Asia/Tokyo CARDRPG_ASSETS="$root/assets"

# One target: a scratch corpus seeded from the shipped one (the shipped seeds
# stay as they are), one process, stopped after SECONDS.
run_one() {
  local name="$1" work="$runs/$1"
  mkdir -p "$work/corpus"
  cp -r "$root/fuzz/corpus/$name/." "$work/corpus/" 2>/dev/null || true
  local rc=0
  (cd "$work" && "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
     -max_len=65536 -print_final_stats=1 -artifact_prefix="$finds/$name-" corpus >"$work/log" 2>&1) || rc=$?
  echo "$rc" >"$work/status"
}

running=0
for name in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$name" ]; then echo "fuzz.sh: no target $name" >&2; exit 2; fi
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

status=0
printf '%-14s %14s  %s\n' target executions result
for name in "${targets[@]}"; do
  work="$runs/$name"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)"
  rc="$(cat "$work/status" 2>/dev/null || echo 1)"
  if [ "$rc" = 0 ]; then
    result="clean"
  else
    status=1
    artifact="$(sed -n 's/.*Test unit written to //p' "$work/log" | tail -n 1)"
    result="FOUND (exit $rc) ${artifact:-see $work/log}"
    grep -m 3 -E "^SUMMARY|ERROR: " "$work/log" | sed 's/^/    /' >&2 || true
  fi
  printf '%-14s %14s  %s\n' "$name" "${execs:-?}" "$result"
done
exit $status
