#!/usr/bin/env bash
# Installs what is missing, builds Tarsel and starts tarselgui.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build=${TARSEL_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)"
exec "$build/bin/tarselgui" "$@"
