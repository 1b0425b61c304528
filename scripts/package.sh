#!/usr/bin/env bash
# Builds the Debian package of the programs: the Release build (the release preset, in
# build-release/), then CPack. Prints the path of tavlenor_VERSION_ARCH.deb, which a user
# installs with `apt install ./tavlenor_….deb`. The path is the one line on standard output;
# what the build says goes to standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" >&2
"$root/scripts/build.sh" release >&2
cd "$root/build-release"
cpack -G DEB >&2
deb=$(ls -t "$root"/build-release/tavlenor_*.deb | head -n 1)
echo "$deb"
