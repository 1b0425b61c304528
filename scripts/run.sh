#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build"
if [[ -x "$root/build/src/app/tavlenor" ]]; then
  exec "$root/build/src/app/tavlenor" "$@"
fi
echo "The desktop program is not built yet. What there is to run:"
echo "  ctest --test-dir $root/build            the test suite"
echo "  $root/build/bench/<name>_bench           the benchmarks"
