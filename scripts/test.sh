#!/usr/bin/env bash
# Builds the client and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (build/asan) and runs every test there; beside
# the tests it builds the client and the stand-in optimised as scripts/run.sh
# does (build/release). A compiler warning in either build fails the run
# (-DCARDRPG_WERROR=ON). CTest runs
# each test binary (the slow ones in shards) with its cases shuffled and the
# binary prints the seed of its order ("Test order shuffled: ..."); run the
# binary with that --gtest_random_seed to repeat a failure. Last, every fuzz
# target (build/fuzz, clang) runs for 20 seconds (tools/fuzz.sh).
# `ctest -L s2` (platform, s1 ... s13) runs one subsystem's tests. With
# CARDRPG_PLAYTHROUGH_SHOTS naming a folder, the playthrough tests keep there a
# picture of every page they reach (build/playthrough-shots/ unless it names
# another).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
export TZ=Asia/Tokyo
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Each phase line names the phase; when the next one starts (or the run ends)
# a line says what the phase took, and the last one the whole run.
started=$SECONDS
phase_name=""
phase_started=$SECONDS
took() { echo "$(( $1 / 60 )) min $(( $1 % 60 )) s"; }
end_phase() {
  [ -n "$phase_name" ] && echo "== $phase_name took $(took $(( SECONDS - phase_started )))"
  phase_name=""
}
phase() {
  end_phase
  phase_name="$1"
  phase_started=$SECONDS
  echo "== $1"
}

phase "packages"
"$root/scripts/deps.sh"

# Line tables are all a sanitizer report needs.
phase "sanitizer build"
configure() {
  cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCARDRPG_SANITIZE=ON -DCARDRPG_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCARDRPG_WERROR=ON "$@" >/dev/null
}
configure
# Without a compiler launcher the build compiles each target's sources in
# batches and precompiles the most included headers (cmake/UnityBuild.cmake,
# cmake/PrecompiledHeaders.cmake). Should that build fail where one source at
# a time would not (two sources of a batch clashing in a way the batching did
# not foresee), it is built again with both off, and says so; a warning fails
# the run at once.
build_log="$root/build/asan-build.log"
if ! cmake --build "$root/build/asan" -j "$jobs" 2>&1 | tee "$build_log"; then
  if grep -q -- "-Werror" "$build_log"; then
    exit 1
  elif grep -Eq "^CARDRPG_(UNITY|PCH):BOOL=ON" "$root/build/asan/CMakeCache.txt"; then
    echo "== the batched build failed (above); building again one source at a time (-DCARDRPG_UNITY=OFF -DCARDRPG_PCH=OFF)"
    configure -DCARDRPG_UNITY=OFF -DCARDRPG_PCH=OFF
    cmake --build "$root/build/asan" -j "$jobs"
  else
    exit 1
  fi
fi

cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCARDRPG_BENCH=OFF \
  -DCARDRPG_WERROR=ON >/dev/null

export CARDRPG_PLAYTHROUGH_SHOTS="${CARDRPG_PLAYTHROUGH_SHOTS:-$root/build/playthrough-shots}"
mkdir -p "$CARDRPG_PLAYTHROUGH_SHOTS"
# The tests' folders live in memory when /dev/shm takes them (the tests
# write and sync many small files, which a disk makes slow), unless TMPDIR
# names a folder.
tmp_dir=""
xvfb_pid=""
fuzz_build_pid=""
release_build_pid=""
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  tmp_dir="$(mktemp -d /dev/shm/cardrpg-tests.XXXXXX)"
fi
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$fuzz_build_pid" ] && kill "$fuzz_build_pid" 2>/dev/null
  [ -n "$release_build_pid" ] && kill "$release_build_pid" 2>/dev/null
  [ -n "$tmp_dir" ] && rm -rf "$tmp_dir"
  true
}
trap cleanup EXIT
# Window tests need an X server; start a private one when none is given.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1024x1280x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  sleep 1
fi

status=0
phase "tests"
# The release build and the fuzz build (clang, build/fuzz) run beside the
# tests at the lowest priority and with a quarter of the cores each, on the
# time the tests leave idle; each is finished (or its fault shown) in a phase
# of its own after them.
side_jobs="$(( (jobs + 3) / 4 ))"
nice -n 19 ninja -C "$root/build/release" -j "$side_jobs" cardrpg devserver >/dev/null 2>&1 &
release_build_pid=$!
FUZZ_BUILD_ONLY=1 FUZZ_BUILD_JOBS="$side_jobs" nice -n 19 "$root/tools/fuzz.sh" 20 \
  >"$root/build/fuzz-build.log" 2>&1 &
fuzz_build_pid=$!
(cd "$root/build/asan" && TMPDIR="${tmp_dir:-${TMPDIR:-/tmp}}" ctest --output-on-failure -j "$jobs") || status=1
# What the release build has left is built with every core; a warning (or
# any other fault) is shown here, where the build stops on it.
phase "release build"
kill "$release_build_pid" 2>/dev/null || true
wait "$release_build_pid" || true
release_build_pid=""
cmake --build "$root/build/release" -j "$jobs" --target cardrpg devserver || status=1
phase "fuzz build"
wait "$fuzz_build_pid" || true
fuzz_build_pid=""
# Every fuzz target a short while on its seed corpus, nothing else running;
# the long runs are `tools/fuzz.sh SECONDS` by hand.
phase "fuzz targets"
FUZZ_BUILD_JOBS="$jobs" FUZZ_JOBS="$jobs" "$root/tools/fuzz.sh" 20 || status=1
end_phase
echo "== all took $(took $(( SECONDS - started )))"
exit $status
