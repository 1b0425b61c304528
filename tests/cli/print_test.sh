#!/usr/bin/env bash
# Runs `tavlenor-cli print` as a script would, with no display: the PDF it writes (pages,
# searchable Hebrew), its help, and its exit status on bad usage and bad input.
set -u
cli=$1
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
db=$scratch/tavlenor.db

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# status NAME EXPECTED-STATUS ARGS...: the exit status, and a message on standard error
# for every failure.
status() {
  local name=$1 expected=$2
  shift 2
  "$cli" print "$@" >"$scratch/out" 2>"$scratch/err"
  local rc=$?
  if [[ $rc -ne $expected ]]; then
    fail "$name: exit status $rc, expected $expected; stderr: $(cat "$scratch/err")"
  elif [[ $rc -ne 0 && ! -s "$scratch/err" ]]; then
    fail "$name: no message on standard error"
  fi
}

pages() {
  pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'
}

# One month: Nisan 5785 holds 23 April 2025; the database is created on first use.
status one-month 0 --from 2025-04-23 --db "$db" --output "$scratch/nisan.pdf"
[[ -f "$db" ]] || fail "one-month: the missing database was not created"
[[ $(pages "$scratch/nisan.pdf") == 1 ]] || fail "one-month: $(pages "$scratch/nisan.pdf") pages"
text=$(pdftotext "$scratch/nisan.pdf" - 2>/dev/null)
for word in ירושלים ויקרא אפריל; do
  grep -q "$word" <<<"$text" || fail "one-month: '$word' is not searchable in the PDF"
done

# A Hebrew year 5784 (leap): Tishri to Elul, given in Hebrew letters and digits.
status year 0 --from 'א תשרי תשפ"ד' --to 57840629 --db "$db" --output "$scratch/year.pdf"
[[ $(pages "$scratch/year.pdf") == 13 ]] || fail "year: $(pages "$scratch/year.pdf") pages"

# Another place of the database prints its name in the header.
status place 0 --from 2024-10-03 --place 'חיפה' --db "$db" --output "$scratch/haifa.pdf"
pdftotext "$scratch/haifa.pdf" - 2>/dev/null | grep -q 'חיפה' || fail "place: no 'חיפה' in the PDF"

# Every month of the calendar's range prints as itself: the page of a day far from the
# fifth thousand carries that day's own month and year, with its thousands (1 January 1000
# was in Tevet 4760, 31 August 7895 is in Tammuz 11655, 10 October 2240 in Tishri 6001).
for case in "1000-01-01:ד' תש\"ס" "7895-08-31:י\"א תרנ\"ה" "2240-10-10:ו' א'"; do
  status "far ${case%%:*}" 0 --from "${case%%:*}" --db "$db" --output "$scratch/far.pdf"
  pdftotext "$scratch/far.pdf" - 2>/dev/null | grep -qF "${case#*:}" \
    || fail "far ${case%%:*}: no '${case#*:}' on the page"
done
# Across the thousand: Elul 5999, the months of 6000 and Tishri 6001, each one page.
status sixth-thousand 0 --from 2239-09-01 --to 2240-09-20 --db "$db" --output "$scratch/6000.pdf"
# Elul 5999 and Tishri 6001 with the months of 6000: 13 of them when 6000 is a leap year,
# which it is when (7 * 6000 + 1) mod 19 < 7.
months=14
(((7 * 6000 + 1) % 19 < 7)) && months=15
[[ $(pages "$scratch/6000.pdf") -eq $months ]] || fail "sixth thousand: $(pages "$scratch/6000.pdf") pages, not $months"
# A range longer than a print holds is refused with the limit, at once.
status too-long 1 --from 2027-01-01 --to 7895-08-31 --db "$db" --output "$scratch/long.pdf"
grep -q "at most 600" "$scratch/err" || fail "too-long: $(cat "$scratch/err")"
[[ ! -e "$scratch/long.pdf" ]] || fail "too-long: a file was written"

# Candle lighting on the page is the minute zmanim shows: Sivan 5787 at Jerusalem, whose
# row of each week (marked "י-ם") gives that Friday's lighting as its earliest time, ahead
# of the end of the Sabbath (18 June 2027: 7:12, past the half minute).
status candles 0 --from 2027-06-18 --db "$db" --output "$scratch/tammuz.pdf"
on_page=$(pdftotext -layout "$scratch/tammuz.pdf" - 2>/dev/null | python3 -c '
import re, sys
for line in sys.stdin:
    line = re.sub("[\u200e\u200f\u202a-\u202e]", "", line)
    if "י-ם" in line:
        times = re.findall(r"\b\d{1,2}:\d\d\b", line)
        if times:
            print(min(times, key=lambda t: [int(x) for x in t.split(":")]), end=" ")')
fridays=$("$cli" zmanim --db "$db" --place ירושלים --from 2027-06-11 --to 2027-07-02 \
  | awk -F'\t' 'NR > 1 && (NR - 2) % 7 == 0 {printf "%s ", $22}')
[[ "$fridays" == "7:09 7:12 7:13 7:13 " && "$on_page" == "$fridays" ]] \
  || fail "candles: the page shows '$on_page', zmanim '$fridays'"

# A place record the day times cannot use: a city's times are left empty with a note, the
# chosen place is refused, as zmanim and ics refuse it.
cp "$db" "$scratch/damaged.db"
python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("UPDATE Placess SET LAT = ? WHERE PLACE = ?", ("abc", "חיפה")); c.commit()' "$scratch/damaged.db"
status damaged-city 0 --from 2025-04-23 --db "$scratch/damaged.db" --output "$scratch/city.pdf"
grep -q "^tavlenor-cli print: place 'חיפה' .* cannot be used" "$scratch/err" || fail "damaged-city: $(cat "$scratch/err")"
grep -qv '^tavlenor-cli print: ' "$scratch/err" && fail "damaged-city: a line without the prefix: $(cat "$scratch/err")"
status damaged-place 1 --from 2025-04-23 --place חיפה --db "$scratch/damaged.db" --output "$scratch/chosen.pdf"
[[ ! -e "$scratch/chosen.pdf" ]] || fail "damaged-place: a file was written"

status help 0 --help
grep -q -- '--output FILE.pdf' "$scratch/out" || fail "help: no usage on standard output"

status no-output 2 --from 2025-04-23 --db "$db"
status unknown-option 2 --from 2025-04-23 --db "$db" --output "$scratch/x.pdf" --colour red
status missing-value 2 --db "$db" --output
status stray-word 2 nisan --db "$db" --output "$scratch/x.pdf"

status unknown-place 1 --place 'אטלנטיס' --db "$db" --output "$scratch/x.pdf"
status to-before-from 1 --from 2025-04-23 --to 2025-03-01 --db "$db" --output "$scratch/x.pdf"
status bad-date 1 --from 2025-02-30 --db "$db" --output "$scratch/x.pdf"
status unwritable 1 --from 2025-04-23 --db "$db" --output "$scratch/no/such/folder/x.pdf"
[[ -e "$scratch/x.pdf" ]] && fail "a failed print left a file behind"

if [[ $failures -eq 0 ]]; then
  echo "print: all checks passed"
  exit 0
fi
echo "print: $failures failed"
exit 1
