#!/usr/bin/env bash
# Installs what is missing, builds every deliverable and runs all tests with CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build=${TARSEL_BUILD_DIR:-$root/build}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/tarsel-xdg.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)"
cd "$build"
# Tests that draw with OpenGL need a display; the rest run offscreen.
ctest --output-on-failure -j "$(nproc)" -LE gl
if [ -n "$(ctest -N -L gl | grep -E '^ +Test +#')" ]; then
  xvfb-run -a ctest --output-on-failure -L gl
fi
