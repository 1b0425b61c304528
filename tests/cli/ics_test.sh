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

# 2025: Pesach on 13 April; 52 Fridays and five festival eves that are not Fridays or
# Sabbaths (22 September, 1, 6 and 13 October, 1 June).
"$cli" ics "${db[@]}" --from 2025-01-01 --to 2025-12-31 --holidays --candles \
  --output "$scratch/a.ics" || fail "candles: status $?"
[[ $(count '^UID:chag-20250413@tavlenor' "$scratch/a.ics") -eq 1 ]] || fail "candles: no Pesach"
[[ $(count '^UID:candles-' "$scratch/a.ics") -eq 57 ]] || fail "candles: $(count '^UID:candles-' "$scratch/a.ics") lightings"
[[ $(count '^BEGIN:VTIMEZONE' "$scratch/a.ics") -eq 1 ]] || fail "candles: no VTIMEZONE"

# A place off Israel time is written in UTC.
"$cli" ics "${db[@]}" --from 2025-01-01 --to 2025-01-31 --candles --place "ניו יורק" \
  --output "$scratch/b.ics" || fail "new york: status $?"
[[ $(count '^DTSTART:202501[0-9T]*Z' "$scratch/b.ics") -eq 5 ]] || fail "new york: not 5 UTC Fridays"
[[ $(count 'VTIMEZONE' "$scratch/b.ics") -eq 0 ]] || fail "new york: a VTIMEZONE"

# --events alone leaves the holidays out (the test database has no events).
"$cli" ics "${db[@]}" --from 2025-04-01 --to 2025-04-30 --events --output "$scratch/c.ics" \
  || fail "events: status $?"
[[ $(count '^BEGIN:VEVENT' "$scratch/c.ics") -eq 0 ]] || fail "events: holidays written"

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
