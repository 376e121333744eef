#!/usr/bin/env bash
# Builds the non-GUI parts with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs their tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build=${TARSEL_ASAN_DIR:-$root/build-asan}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARSEL_GUI=OFF -DTARSEL_SANITIZE=ON
cmake --build "$build" -j "$(nproc)"
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)"
