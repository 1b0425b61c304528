#!/usr/bin/env bash
# The Debian package, made from this build as scripts/package.sh makes it from the release
# build: both programs under /usr/bin, the desktop's menu entry that starts the program
# with an icon that is there, and the AppStream metainfo that software centres read, with
# the program's own version.
# Usage: package_test.sh CPACK BUILD-DIR
set -u
cpack=$1
build=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/log" 2>&1 \
  || { echo "FAIL cpack: $(tail -n 20 "$scratch/log")"; exit 1; }
deb=$(ls "$scratch"/out/tavlenor_*.deb 2>/dev/null | head -n 1)
[[ -n "$deb" ]] || { echo "FAIL no package made: $(tail -n 20 "$scratch/log")"; exit 1; }
dpkg-deb -x "$deb" "$scratch/root" || { echo "FAIL the package cannot be unpacked"; exit 1; }
usr=$scratch/root/usr

for program in tavlenor tavlenor-cli; do
  [[ -x "$usr/bin/$program" ]] || fail "no /usr/bin/$program in the package"
done
version=$("$usr/bin/tavlenor-cli" --version | awk '{print $2}')
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] \
  || fail "the package's version $(dpkg-deb -f "$deb" Version) is not the program's $version"

# The menu entry: an application that runs a program of the package, with its icon.
desktop=$usr/share/applications/tavlenor.desktop
if [[ -f "$desktop" ]]; then
  [[ "$(head -n 1 "$desktop")" == "[Desktop Entry]" ]] || fail "the menu entry has no [Desktop Entry] group"
  key() { sed -n "s/^$1=//p" "$desktop"; }
  [[ "$(key Type)" == Application ]] || fail "the menu entry is not an application"
  exec=$(key Exec | awk '{print $1}')
  [[ -n "$exec" && -x "$usr/bin/$exec" ]] || fail "the menu entry runs '$exec', which the package lacks"
  icon=$(key Icon)
  [[ -n "$icon" && -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ]] \
    || fail "the menu entry's icon '$icon' is not in the package"
  xmllint --noout "$usr/share/icons/hicolor/scalable/apps/$icon.svg" 2>"$scratch/err" \
    || fail "the icon is not a well-formed SVG: $(cat "$scratch/err")"
  [[ -n "$(key 'Name\[he\]')" && "$(key Categories)" == *";" ]] || fail "the menu entry's name or categories"
else
  fail "no menu entry /usr/share/applications/tavlenor.desktop"
fi

# The metainfo: valid for AppStream, naming the menu entry, the programs and this version.
metainfo=$usr/share/metainfo/org.tavlenor.Tavlenor.metainfo.xml
if [[ -f "$metainfo" ]]; then
  appstreamcli validate --no-net "$metainfo" >"$scratch/err" 2>&1 \
    || fail "appstreamcli finds the metainfo invalid: $(cat "$scratch/err")"
  [[ "$(xmllint --xpath 'string(//launchable[@type="desktop-id"])' "$metainfo")" == tavlenor.desktop ]] \
    || fail "the metainfo does not name the menu entry"
  [[ "$(xmllint --xpath 'string(//releases/release[1]/@version)' "$metainfo")" == "$version" ]] \
    || fail "the metainfo's release is not version $version"
  for program in $(xmllint --xpath '//provides/binary/text()' "$metainfo"); do
    [[ -x "$usr/bin/$program" ]] || fail "the metainfo provides $program, which the package lacks"
  done
else
  fail "no metainfo /usr/share/metainfo/org.tavlenor.Tavlenor.metainfo.xml"
fi

[[ $failures -eq 0 ]] && echo "the package holds what it promises"
exit $((failures > 0))
