#!/usr/bin/env bash
# Builds Tarnwick with its tests and runs every test, side by side: each
# window test process starts an Xvfb display of its own, of the screen of the
# display started here for the run (which the tests that reach the X server
# without the toolkit use).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build -j"$(nproc)"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 NO_AT_BRIDGE=1 GTK_A11Y=none
# A session bus of the run's own, so that nothing a test starts looks for
# the user's (those with the accessibility bridge on start one each). The
# accessibility bus keeps its socket in the runtime folder (else in
# ~/.cache): a folder of the run's own keeps two runs on one machine from
# taking each other's bus away.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# The display keeps running as it is between tests: left to reset whenever its
# last client leaves, it refuses a client that connects meanwhile.
dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp -noreset" \
  ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
