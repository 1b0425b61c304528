#!/usr/bin/env bash
# tavlenor-cli ics: what the file holds for the options, and bad usage and bad input.
# Dates are public calendar facts.
set -u
cli=$1
make_database=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
count() { grep -c "$1" "$2"; }

"$make_database" "$scratch/tavlenor.db" || { echo "FAIL cannot make the database"; exit 1; }
db=(--db "$scratch/tavlenor.db")

# 2025: Pesach on 13 April; 52 Fridays, five festival eves that are not Fridays or
# Sabbaths (22 September, 1, 6 and 13 October, 1 June), and two evenings lit after
# nightfall: Pesach eve on the Sabbath 12 April and the second night of Rosh Hashanah.
"$cli" ics "${db[@]}" --from 2025-01-01 --to 2025-12-31 --holidays --candles \
  --output "$scratch/a.ics" || fail "candles: status $?"
[[ $(count '^UID:chag-20250413@tavlenor' "$scratch/a.ics") -eq 1 ]] || fail "candles: no Pesach"
[[ $(count '^UID:candles-' "$scratch/a.ics") -eq 59 ]] || fail "candles: $(count '^UID:candles-' "$scratch/a.ics") lightings"
[[ $(count '^BEGIN:VTIMEZONE' "$scratch/a.ics") -eq 1 ]] || fail "candles: no VTIMEZONE"

# A place off Israel time is written in UTC.
"$cli" ics "${db[@]}" --from 2025-01-01 --to 2025-01-31 --candles --place "ניו יורק" \
  --output "$scratch/b.ics" || fail "new york: status $?"
[[ $(count '^DTSTART:202501[0-9T]*Z' "$scratch/b.ics") -eq 5 ]] || fail "new york: not 5 UTC Fridays"
[[ $(count 'VTIMEZONE' "$scratch/b.ics") -eq 0 ]] || fail "new york: a VTIMEZONE"

# A place on its time zone is written on the zone's clock with the zone's VTIMEZONE, once,
# at the minute zmanim shows: 8 March 2024 on New York's standard time, 15 March on its
# summer time (the clocks changed on 10 March).
"$make_database" "$scratch/zone.db" zone || fail "cannot make the zone database"
zone_place=(--db "$scratch/zone.db" --place "ניו יורק לפי אזור")
"$cli" ics "${zone_place[@]}" --candles --from 2024-03-01 --to 2024-03-31 \
  --output "$scratch/zone.ics" || fail "zone: status $?"
[[ $(count '^BEGIN:VTIMEZONE' "$scratch/zone.ics") -eq 1 ]] || fail "zone: not one VTIMEZONE"
[[ $(count '^TZID:America/New_York' "$scratch/zone.ics") -eq 1 ]] || fail "zone: no TZID"
[[ $(count '^DTSTART;TZID=America/New_York:202403' "$scratch/zone.ics") -eq 5 ]] \
  || fail "zone: not 5 Fridays on the zone's clock"
for day in 2024-03-08 2024-03-15; do
  dial=$("$cli" zmanim "${zone_place[@]}" --from "$day" | awk -F'\t' 'NR==2 {print $22}')
  clock=$(grep "^DTSTART;TZID=America/New_York:${day//-/}T" "$scratch/zone.ics" | tr -d '\r' \
    | sed -E 's/.*T(..)(..)00$/\1 \2/')
  read -r hour minute <<<"$clock"
  [[ "$((10#$hour - 12)):$minute" == "$dial" ]] || fail "zone $day: zmanim $dial, ics $clock"
done

# A place outside Israel keeps the diaspora's festival days unless --israel says otherwise:
# April 2025 has four Fridays, and Pesach 5785 lights after nightfall on the Sabbath
# 12 April, outside Israel also on the second night (13 April) and on the Sabbath before
# the eighth day (19 April).
"$cli" ics "${zone_place[@]}" --candles --from 2025-04-01 --to 2025-04-30 \
  --output "$scratch/pesach.ics" || fail "pesach: status $?"
[[ $(count '^DTSTART;TZID=America/New_York:202504' "$scratch/pesach.ics") -eq 7 ]] \
  || fail "pesach: not 7 candle lightings outside Israel"
grep -q 'אחרון של פסח' "$scratch/pesach.ics" || fail "pesach: no eighth day"
"$cli" ics "${zone_place[@]}" --candles --israel --from 2025-04-01 --to 2025-04-30 \
  --output "$scratch/pesach-il.ics" || fail "pesach --israel: status $?"
[[ $(count '^DTSTART;TZID=America/New_York:202504' "$scratch/pesach-il.ics") -eq 5 ]] \
  || fail "pesach --israel: not 5 candle lightings"
grep -q 'אחרון של פסח' "$scratch/pesach-il.ics" && fail "pesach --israel: an eighth day"

# --events alone leaves the holidays out (the test database has no events).
"$cli" ics "${db[@]}" --from 2025-04-01 --to 2025-04-30 --events --output "$scratch/c.ics" \
  || fail "events: status $?"
[[ $(count '^BEGIN:VEVENT' "$scratch/c.ics") -eq 0 ]] || fail "events: holidays written"

# Years past libical's own dates: every day keeps its real date.
"$cli" ics "${db[@]}" --holidays --from 3001-01-01 --to 3001-12-31 --output "$scratch/far.ics" \
  || fail "3001: status $?"
grep -q '00000000' "$scratch/far.ics" && fail "3001: a date written as zeros"
[[ $(count '^DTSTART;VALUE=DATE:3001' "$scratch/far.ics") -gt 20 ]] || fail "3001: no dates of 3001"
"$cli" ics "${db[@]}" --candles --place "ניו יורק" --from 7895-08-01 --to 7895-08-31 --output "$scratch/far2.ics" \
  || fail "7895 candles: status $?"
[[ $(count '^DTSTART:7895080[0-9]T[0-9]*Z' "$scratch/far2.ics") -ge 1 ]] || fail "7895: no UTC candle lighting"

# Candle lighting shows the minute the day-times panel and zmanim show (18 June 2027 in
# Jerusalem: sunset less 40 minutes lies past the half minute, so 19:12, not 19:11).
zmanim=$("$cli" zmanim "${db[@]}" --place ירושלים --from 2027-06-18 | awk -F'\t' 'NR==2 {print $22}')
"$cli" ics "${db[@]}" --candles --from 2027-06-18 --to 2027-06-18 --output "$scratch/june.ics"
ics_time=$(grep '^DTSTART;TZID=Asia/Jerusalem:20270618T' "$scratch/june.ics" | tr -d '\r' | sed -E 's/.*T(..)(..)00$/\1:\2/')
[[ "$zmanim" == 7:12 && "$ics_time" == 19:12 ]] || fail "candle lighting: zmanim $zmanim, ics $ics_time"
# A moment has no zero DURATION (RFC 5545 reads DTSTART alone as a moment).
[[ $(count '^DURATION' "$scratch/a.ics") -eq 0 ]] || fail "candles: a DURATION"

# An event of two lines: its first line is the SUMMARY, the whole text the DESCRIPTION.
python3 - "$scratch/tavlenor.db" <<'PY'
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
con.execute('INSERT INTO "Events" ("Day", "Month", "Year", "Event") VALUES (?, ?, ?, ?)',
            ('טו', 'ניסן', '', 'סדר\nאצל סבתא'))
con.commit()
PY
"$cli" ics "${db[@]}" --candles --from 2025-04-01 --to 2025-04-30 --output "$scratch/lines.ics" || fail "lines: status $?"
grep -q '^SUMMARY:סדר.$' "$scratch/lines.ics" || fail "lines: the summary is not the first line"
grep -q '^DESCRIPTION:סדר\\nאצל' "$scratch/lines.ics" || fail "lines: the description is not the whole text"

# A real calendar program imports every event: calcurse (installed by scripts/deps.sh).
if command -v calcurse >/dev/null; then
  for file in a.ics lines.ics zone.ics; do
    mkdir -p "$scratch/cal-$file"
    report=$(HOME=$scratch calcurse -D "$scratch/cal-$file" -i "$scratch/$file" 2>&1)
    grep -q ' 0 skipped' <<<"$report" || fail "calcurse skipped events of $file: $report"
  done
else
  fail "calcurse is not installed (scripts/deps.sh installs it): the import cannot be checked"
fi

status() { "$cli" ics "$@" 2>/dev/null; echo $?; }
[[ $(status "${db[@]}" --from 2025-02-01 --to 2025-01-01 --output "$scratch/d.ics") -eq 1 ]] || fail "--to before --from"
[[ $(status "${db[@]}" --candles --place "אין כזה" --output "$scratch/d.ics") -eq 1 ]] || fail "unknown place"
[[ $(status --db "$scratch/none.db" --output "$scratch/d.ics") -eq 0 ]] || fail "missing database"
[[ -s "$scratch/none.db" ]] || fail "missing database: not created as on a first run"
[[ $(status "${db[@]}" --from 2025-13-01 --output "$scratch/d.ics") -eq 1 ]] || fail "bad date"
[[ $(status "${db[@]}") -eq 2 ]] || fail "no --output"
[[ $(status "${db[@]}" --place x --output "$scratch/d.ics") -eq 2 ]] || fail "--place without --candles"

[[ $failures -eq 0 ]] && echo "all ics cases passed"
exit $((failures > 0))
