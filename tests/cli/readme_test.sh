#!/usr/bin/env bash
# What the README promises of the two programs, run as a reader would run it: the versions,
# its example session line by line, print refusing a terminal, the zmanim options it names,
# the longest print, and the ics defaults.
# Usage: readme_test.sh TAVLENOR-CLI TAVLENOR SOURCE-DIR MAKE-DATABASE
set -u
cli=$(realpath "$1")
app=$2
root=$3
make_database=$4
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
export QT_QPA_PLATFORM=offscreen
"$make_database" "$scratch/d.db" || { echo "FAIL cannot make the database"; exit 1; }

# 1. Both programs print the version that CMakeLists.txt's project() line sets; the desktop
# program answers without a display.
version=$(sed -n 's/^project(Tavlenor VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[[ -n "$version" ]] || fail "no version in CMakeLists.txt"
out=$("$cli" --version 2>"$scratch/err")
[[ $? -eq 0 && "$out" == "tavlenor-cli $version" && ! -s "$scratch/err" ]] \
  || fail "tavlenor-cli --version: '$out' $(cat "$scratch/err")"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" --version 2>"$scratch/err")
[[ $? -eq 0 && "$out" == "tavlenor $version" && ! -s "$scratch/err" ]] \
  || fail "tavlenor --version: '$out' $(cat "$scratch/err")"

# 2. The README's example session: each "$ " line is run as shown (tavlenor-cli found on the
# PATH, pipes failing as a whole) and its output must be the lines the README shows under it.
mkdir "$scratch/bin"
ln -s "$cli" "$scratch/bin/tavlenor-cli"
session=$(awk '/^```$/ {inside = !inside; if (!inside && found) exit; next}
               inside && /^\$ tavlenor-cli / {found = 1}
               inside && found {print}' "$root/README.md")
commands=0
run_example() {
  local command=$1 expected=$2 out
  out=$(cd "$scratch" && PATH="$scratch/bin:$PATH" bash -o pipefail -c "$command" 2>"$scratch/err")
  local rc=$?
  commands=$((commands + 1))
  if [[ $rc -ne 0 || "$out" != "$expected" ]]; then
    fail "README example '$command': status $rc, $(cat "$scratch/err")
got:
$out
README shows:
$expected"
  fi
}
command=""
expected=""
while IFS= read -r line; do
  if [[ "$line" == '$ '* ]]; then
    [[ -n "$command" ]] && run_example "$command" "$expected"
    command=${line#'$ '}
    expected=""
  else
    expected+="${expected:+$'\n'}$line"
  fi
done <<<"$session"
[[ -n "$command" ]] && run_example "$command" "$expected"
[[ $commands -ge 6 ]] || fail "the README's example session was not found ($commands commands)"

# 3. print --output - writes a PDF to standard output, but not to a terminal.
python3 - "$cli" "$scratch/d.db" >"$scratch/tty" <<'PY'
import os, pty, subprocess, sys
master, slave = pty.openpty()
done = subprocess.run([sys.argv[1], "print", "--from", "2025-04-23", "--db", sys.argv[2],
                       "--output", "-"], stdout=slave, stderr=subprocess.PIPE, timeout=60)
os.close(slave)
os.set_blocking(master, False)
try:
    written = os.read(master, 65536)
except OSError:
    written = b""
print(done.returncode)
print(len(written))
sys.stdout.write(done.stderr.decode())
PY
mapfile -t tty <"$scratch/tty"
[[ ${tty[0]:-} != 0 && ${tty[1]:-} == 0 && ${#tty[@]} -eq 3 && "${tty[2]}" == "tavlenor-cli print: "*terminal* ]] \
  || fail "print --output - to a terminal: $(cat "$scratch/tty")"

# 4. zmanim --dst none: Jerusalem's clock without summer time, an hour behind the Israeli
# rule on a summer day and the same on a winter day.
jerusalem=(--lat 31.778 --lon 35.235 --height 754)
clock_minutes() { awk -F'\t' 'NR == 2 {for (i = 2; i <= NF; ++i) {split($i, t, ":"); printf "%s ", ($i == "-") ? "-" : t[1] * 60 + t[2]}}'; }
summer=$("$cli" zmanim "${jerusalem[@]}" --from 2024-06-01 | clock_minutes)
none=$("$cli" zmanim "${jerusalem[@]}" --dst none --from 2024-06-01 | clock_minutes)
shifted=$(awk -v a="$summer" -v b="$none" 'BEGIN {n = split(a, x, " "); split(b, y, " ");
  for (i = 1; i <= n; ++i) if (x[i] != "-" && (x[i] - y[i] + 720) % 720 != 60) print i; print n}')
[[ "$shifted" == 21 ]] || fail "zmanim --dst none in summer: fields not an hour behind: $shifted ($summer / $none)"
winter=$("$cli" zmanim "${jerusalem[@]}" --from 2024-12-01)
winter_none=$("$cli" zmanim "${jerusalem[@]}" --dst none --from 2024-12-01)
[[ -n "$winter" && "$winter" == "$winter_none" ]] || fail "zmanim --dst none in winter differs"

# --round 0 cuts to the minute, 1 (the default) takes the nearest, 2 goes up once a whole
# second lies past the minute: each against the raw minutes of the same day (a winter day
# without summer time, so the clock is the raw minutes).
raw=$("$cli" zmanim "${jerusalem[@]}" --tz 2 --dst none --from 2025-01-15 --minutes | awk -F'\t' 'NR == 2')
for mode in 0 1 2; do
  clock=$("$cli" zmanim "${jerusalem[@]}" --tz 2 --dst none --from 2025-01-15 --round $mode | awk -F'\t' 'NR == 2')
  wrong=$(awk -F'\t' -v mode=$mode -v raw="$raw" -v clock="$clock" 'BEGIN {
    n = split(raw, r, "\t"); split(clock, c, "\t"); checked = 0
    for (i = 2; i <= n; ++i) {
      if (r[i] == "-") continue
      m = r[i] + 0
      if (mode == 0) want = int(m)
      else if (mode == 1) want = int(m + 0.5)
      else want = (m - int(m) >= 1 / 60) ? int(m) + 1 : int(m)
      want = want % 1440; h = int(want / 60); if (h > 12) h -= 12
      text = sprintf("%d:%02d", h, want % 60)
      if (text != c[i]) print "field " i ": raw " r[i] ", got " c[i] ", want " text
      ++checked
    }
    if (checked < 18) print "only " checked " times"}')
  [[ -z "$wrong" && -n "$raw" ]] || fail "zmanim --round $mode: $wrong"
done
# The three modes differ on this day, or the check above could not tell them apart.
[[ $("$cli" zmanim "${jerusalem[@]}" --tz 2 --dst none --from 2025-01-15 --round 0) \
  != $("$cli" zmanim "${jerusalem[@]}" --tz 2 --dst none --from 2025-01-15 --round 2) ]] \
  || fail "zmanim --round 0 and 2 agree on every time"

# 5. One print holds at most 600 Hebrew months: from 1 Tishri 5785, the 600th month prints,
# the 601st is refused. Months are counted by the leap-year rule ((7y + 1) mod 19 < 7 gives
# a year of 13 months), with the month numbered from Nisan (Adar I 13, Adar II 14).
months_of() {
  if (((7 * $1 + 1) % 19 < 7)); then echo 7 8 9 10 11 13 14 1 2 3 4 5 6; else echo 7 8 9 10 11 12 1 2 3 4 5 6; fi
}
nth_month() {
  local n=$1 y=5785 m
  while :; do
    for m in $(months_of $y); do
      n=$((n - 1))
      ((n == 0)) && { printf '%d%02d01' $y "$m"; return; }
    done
    y=$((y + 1))
  done
}
last=$(nth_month 600)
"$cli" print --db "$scratch/d.db" --from 57850701 --to "$last" --output "$scratch/600.pdf" 2>"$scratch/err"
rc=$?
pages=$(pdfinfo "$scratch/600.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
[[ $rc -eq 0 && "$pages" == 600 ]] || fail "print of 600 months to $last: status $rc, $pages pages: $(cat "$scratch/err")"
"$cli" print --db "$scratch/d.db" --from 57850701 --to "$(nth_month 601)" --output "$scratch/601.pdf" 2>"$scratch/err"
rc=$?
[[ $rc -eq 1 && ! -e "$scratch/601.pdf" ]] && grep -q "at most 600" "$scratch/err" \
  || fail "print of 601 months: status $rc, $(cat "$scratch/err")"

# 6. ics without --from, --to, --events or --holidays: today to three years ahead, with the
# user's events and the holidays. A yearly event on 1 Tishri is kept every Rosh Hashanah.
python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("INSERT INTO Events (Day, Month, Year, Event) VALUES (?, ?, ?, ?)", ("א", "תשרי", "", "שנה טובה")); c.commit()' "$scratch/d.db" \
  || fail "cannot add the event"
"$cli" ics --db "$scratch/d.db" --output "$scratch/default.ics" 2>"$scratch/err" || fail "ics by default: status $? $(cat "$scratch/err")"
dates=$(grep -E '^DTSTART' "$scratch/default.ics" | grep -oE '[0-9]{8}' | sort)
today=$(date +%Y%m%d)
ahead=$(date -d "+3 years" +%Y%m%d)
first=$(head -n 1 <<<"$dates")
final=$(tail -n 1 <<<"$dates")
[[ -n "$first" && "$first" -ge "$today" && "$first" -le $(date -d "+31 days" +%Y%m%d) ]] \
  || fail "ics by default: the first day is $first, today is $today"
[[ -n "$final" && "$final" -le "$ahead" && "$final" -ge $(date -d "+3 years -31 days" +%Y%m%d) ]] \
  || fail "ics by default: the last day is $final, three years ahead is $ahead"
kept=$(grep -c '^SUMMARY:שנה טובה' "$scratch/default.ics")
[[ $kept -ge 3 && $kept -le 4 ]] || fail "ics by default: the yearly event is kept $kept times"
grep -q '^UID:chag-' "$scratch/default.ics" || fail "ics by default: no holidays"
! grep -q '^UID:candles-' "$scratch/default.ics" || fail "ics by default: candle lighting without --candles"

[[ $failures -eq 0 ]] && echo "all README promises kept"
exit $((failures > 0))
