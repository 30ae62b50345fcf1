#!/bin/sh
# Fails when a C++ source of the tree is not as the formatter would lay it out.
set -eu
cd "$1"
find src tests standin bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 "$2" --dry-run -Werror
