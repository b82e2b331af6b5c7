#!/usr/bin/env bash
# Installs the Debian packages the client and its tests need, only those missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libssl-dev libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev libsimdjson-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfreetype-dev libpng-dev libpugixml-dev fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  openssl xvfb xauth xdotool
  clang libclang-rt-14-dev mold
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  # On a shared machine another apt may hold its locks: the install waits
  # for them (apt's own lock time-out); the update, which apt does not let
  # wait for the lock of its package lists, is tried again for as long.
  lock_wait=600
  apt_get() { DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=$lock_wait "$@"; }
  echo "installing: ${missing[*]}"
  waited=0
  until out="$(apt_get update -qq 2>&1)"; do
    if ! grep -q "Could not get lock" <<<"$out" || [ $waited -ge $lock_wait ]; then
      echo "$out" >&2
      exit 1
    fi
    [ $waited -eq 0 ] && echo "waiting for another apt to release its lock (at most $lock_wait s)"
    sleep 5
    waited=$((waited + 5))
  done
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
