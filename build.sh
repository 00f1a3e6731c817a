#!/usr/bin/env bash
# Builds both deliverables (as far as they exist) and runs the product's main job.
# BUILD_DIR picks the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps
b=${BUILD_DIR:-build}
cmake -S . -B "$b" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$b" -j"$(nproc)"
# Until the standalone program exists, the main job is the engine benchmark.
if [ -x "$b/native/engine_bench" ]; then
  "$b/native/engine_bench" --benchmark_counters_tabular=true
fi
