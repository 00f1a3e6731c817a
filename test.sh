#!/usr/bin/env bash
# Builds everything (Windows binaries and the native engine build) and runs every
# test: the Windows test programs under wine, the engine under the sanitizers.
# BUILD_DIR picks the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps
b=${BUILD_DIR:-build}
cmake -S . -B "$b" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$b" -j"$(nproc)"
# ctest stops the wine session itself; this also covers an interrupted run.
trap 'tools/wine-session stop "$b/wine"' EXIT
ctest --test-dir "$b" --output-on-failure -j"$(nproc)"
