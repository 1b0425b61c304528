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
echo "  $root/build/src/cli/tavlenor-cli --help    the command-line tool"
echo "  $root/scripts/test.sh                      the test suite"
echo "  $root/scripts/bench.sh                     the benchmarks"
