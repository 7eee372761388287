#!/usr/bin/env bash
# Shows what the engine computes so far. Usage: demo.sh BUILD_DIR OUT_DIR
# (`make demo` passes build/release and out/demo). Each section runs one
# example program and leaves its files in OUT_DIR.
set -euo pipefail
build=${1:?usage: demo.sh BUILD_DIR OUT_DIR}
out=${2:?usage: demo.sh BUILD_DIR OUT_DIR}
mkdir -p "$out"

echo "== 3D view: projected bounds of an extruded rectangle"
"$build/examples/view_bounds" "$out"

echo
echo "Files in $out:"
ls -1 "$out"
