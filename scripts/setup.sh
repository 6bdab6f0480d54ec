#!/usr/bin/env bash
# Installs the Debian packages that building and testing ZUT needs, and only those that are
# missing, so running it again costs nothing. Needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  libgtest-dev libgmock-dev
  libsqlite3-dev
  libshp-dev shapelib
  python3 python3-dbfread python3-dbf
  clang-format
  clang libclang-rt-14-dev llvm
  qt6-base-dev qt6-qpa-plugins
  # renders the run report in its test
  chromium
)
# "setup.sh bench": also the peers the benchmarks measure against.
if [ "${1:-}" = "bench" ]; then
  packages+=(gdal-bin time)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
