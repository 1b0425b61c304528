#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" default
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat >&2 <<MSG
Tavlenor is a desktop program and there is no display here (neither DISPLAY nor
WAYLAND_DISPLAY is set). To try it without one, run it on a virtual display:
  xvfb-run -a -s "-screen 0 1280x1024x24" $root/build/src/app/tavlenor
The command-line tool needs no display: $root/build/src/cli/tavlenor-cli --help
MSG
  exit 1
fi
exec "$root/build/src/app/tavlenor" "$@"
