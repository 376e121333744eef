#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 30) under the sanitizers. The front-end is configured
# too, for the targets of its file readers; only the fuzz targets and what
# they link are built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build=${TARSEL_FUZZ_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARSEL_GUI=ON -DTARSEL_SANITIZE=ON -DTARSEL_FUZZ=ON -DTARSEL_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target fuzzers
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets built"
  exit 0
fi
for t in "${targets[@]}"; do
  name=$(basename "$t")
  work=$(mktemp -d /tmp/tarsel-fuzz.XXXXXX)
  echo "fuzz: $name for ${seconds}s"
  (cd "$work" && "$t" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 2>&1 | tail -n 12)
  rm -rf "$work"
done
