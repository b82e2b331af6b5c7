#!/usr/bin/env bash
# Builds the client and the game-server stand-in (release) and runs the
# client on the embedded offline default.
# Extra arguments go to cardrpg (see: scripts/run.sh --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCARDRPG_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target cardrpg devserver
exec "$root/build/release/apps/cardrpg" "$@"
