#!/usr/bin/env bash
# Builds and runs every benchmark (optionally only those whose name matches $1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" default
for bench in "$root"/build/bench/*_bench; do
  [[ -x "$bench" ]] || continue
  [[ -z "${1:-}" || "$(basename "$bench")" == *"$1"* ]] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2
done
