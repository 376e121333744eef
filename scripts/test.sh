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
# Tests in a real window (gui) or drawing with OpenGL (gl) need a display,
# which xvfb-run gives them; the rest run offscreen.
ctest --output-on-failure -j "$(nproc)" -LE 'gui|gl'
if [ -n "$(ctest -N -L 'gui|gl' | grep -E '^ +Test +#')" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -L 'gui|gl'
fi
