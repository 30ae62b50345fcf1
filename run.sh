#!/usr/bin/env bash
# Builds Tarnwick (release build) with the stand-in SketchUp folder it debugs
# in, and starts it with the given files from that folder's Plugins folder,
# where it finds SketchUp from its own path.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF >/dev/null
cmake --build build-release --target tarnwick -j"$(nproc)"
exec "./build-release/Google/Google SketchUp 7/Plugins/Tarnwick/tarnwick" "$@"
