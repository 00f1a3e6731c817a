#!/usr/bin/env bash
# Builds both deliverables (as far as they exist) and runs the product's main job.
# BUILD_DIR picks the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps
b=${BUILD_DIR:-build}
cmake -S . -B "$b" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$b" -j"$(nproc)"
echo "VST3 bundle: $b/QUILLORN.vst3"
# Until the standalone program exists, the main job is the whole-engine benchmark:
# time per stereo sample and real-time factor at 48 kHz.
"$b/native/engine_bench" --benchmark_filter='^Engine/' --benchmark_min_time=0.2 \
  --benchmark_counters_tabular=true
