#!/usr/bin/env bash
# Builds both deliverables and runs the product's main job: QUILLORN.exe under
# wine (in a window on a desktop; headless under Xvfb, its window saved as a
# PNG), then the whole-engine benchmark's summary.
# BUILD_DIR picks the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")"
b=${BUILD_DIR:-build}
tools/build-all "$b"
b=$(cd "$b" && pwd)
echo "VST3 bundle: $b/QUILLORN.vst3"
echo "Standalone program: $b/QUILLORN.exe"
if [ -n "${DISPLAY:-}" ]; then
  # On a desktop the program keeps running in its window after this script.
  tools/wine-session start "$b/wine"
  nohup tools/wine-run "$b/wine" "$b/QUILLORN.exe" >"$b/QUILLORN.log" 2>&1 &
  echo "QUILLORN.exe runs in its window (output in $b/QUILLORN.log)"
else
  # No display: the session's own Xvfb; the program saves its window and quits.
  shot=$b/QUILLORN_screenshot.png
  rm -f "$shot"
  tools/wine-session start "$b/wine"
  trap 'tools/wine-session stop "$b/wine"' EXIT
  timeout 120 tools/wine-run "$b/wine" "$b/QUILLORN.exe" --screenshot "Z:${shot//\//\\}" --no-io
  [ -s "$shot" ] || { echo "QUILLORN.exe saved no screenshot"; exit 1; }
  echo "Screenshot of QUILLORN.exe: $shot"
  tools/wine-session stop "$b/wine"
  trap - EXIT
fi
# Time per stereo sample and real-time factor at 48 kHz.
"$b/native/engine_bench" --benchmark_filter='^Engine/' --benchmark_min_time=0.2 \
  --benchmark_counters_tabular=true
