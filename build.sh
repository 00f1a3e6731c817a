#!/usr/bin/env bash
# Builds both deliverables (as far as they exist) and runs the product's main job.
# BUILD_DIR picks the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")"
b=${BUILD_DIR:-build}
tools/build-all "$b"
echo "VST3 bundle: $b/QUILLORN.vst3"
# Until the standalone program exists, the main job is the whole-engine benchmark:
# time per stereo sample and real-time factor at 48 kHz.
"$b/native/engine_bench" --benchmark_filter='^Engine/' --benchmark_min_time=0.2 \
  --benchmark_counters_tabular=true
