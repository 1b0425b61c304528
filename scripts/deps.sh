#!/usr/bin/env bash
# Installs the Debian packages Tavlenor needs, and only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang clang-format libclang-rt-14-dev
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libcups2-dev libfontconfig-dev libqt6svg6 qt6-translations-l10n
  culmus fonts-liberation2 fonts-dejavu-core
  libgtest-dev libbenchmark-dev libical-dev libicu-dev
  xvfb xauth poppler-utils imagemagick
  python3 tzdata calcurse
  dpkg-dev appstream
  libgeonames-dev libgeonames-common
  dbus-daemon
  openbox trayer xdotool
)
# For looking at the notifications under Xvfb by hand (a notification service) and at a
# chosen day; CI does not need them: TAVLENOR_LOOK=1 scripts/deps.sh
if [[ "${TAVLENOR_LOOK:-0}" == 1 ]]; then
  packages+=(dunst faketime)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
