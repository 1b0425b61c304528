#!/usr/bin/env bash
# Configures and builds one preset of CMakePresets.json (default, release, asan, fuzz).
# Usage: build.sh [preset] [extra cmake options...]
# It configures every time, so the preset's options and any extra ones always take effect,
# also on a build folder that exists already; an unchanged configuration takes a moment.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
shift || true
cd "$root"
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
