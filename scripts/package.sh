#!/usr/bin/env bash
# Builds the Debian package of the programs: the Release build (the release preset, in
# build-release/), then CPack. Prints the path of tavlenor_VERSION_ARCH.deb, which a user
# installs with `apt install ./tavlenor_….deb`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" release
cd "$root/build-release"
cpack -G DEB >/dev/null
deb=$(ls -t "$root"/build-release/tavlenor_*.deb | head -n 1)
echo "$deb"
