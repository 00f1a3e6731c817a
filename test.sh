#!/usr/bin/env bash
# Builds everything (Windows binaries and the native engine build) and runs every
# test: the Windows test programs under wine, the engine under the sanitizers.
# BUILD_DIR picks the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")"
b=${BUILD_DIR:-build}
tools/build-all "$b"
# ctest stops the wine sessions itself; this also covers an interrupted run.
trap 'for d in "$b"/wine "$b"/wine_*; do [ -d "$d" ] && tools/wine-session stop "$d"; done' EXIT
ctest --test-dir "$b" --output-on-failure -j"$(nproc)"
