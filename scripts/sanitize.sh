#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the tests, the front-end's offscreen (a slot that deletes a control or
# its window must not lead to a use after free); the tests in a real window or
# drawing with OpenGL are left to scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build=${TARSEL_ASAN_DIR:-$root/build-asan}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARSEL_GUI=ON -DTARSEL_SANITIZE=ON
cmake --build "$build" -j "$(nproc)"
cd "$build"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/tarsel-xdg.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)" -LE 'gui|gl'
