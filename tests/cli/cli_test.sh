#!/usr/bin/env bash
# Runs tavlenor-cli on commands with known answers and on bad usage and bad input.
# Known answers are public calendar facts unless marked as recorded from our own output.
set -u
cli=$1
make_database=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tab=$'\t'

# expect NAME STATUS EXPECTED-STDOUT -- ARGS...
expect() {
  local name=$1 status=$2 expected=$3
  shift 4
  local out rc
  out=$("$cli" "$@" 2>/tmp/cli_test_stderr.$$)
  rc=$?
  if [[ $rc -ne $status ]]; then
    echo "FAIL $name: exit status $rc, expected $status; stderr: $(cat /tmp/cli_test_stderr.$$)"
    failures=$((failures + 1))
  elif [[ -n "$expected" && "$out" != "$expected" ]]; then
    echo "FAIL $name: got"; echo "$out"; echo "expected"; echo "$expected"
    failures=$((failures + 1))
  elif [[ $status -ne 0 && ! -s /tmp/cli_test_stderr.$$ ]]; then
    echo "FAIL $name: no message on standard error"
    failures=$((failures + 1))
  fi
  rm -f /tmp/cli_test_stderr.$$
}

# format: 23 April 2024 was 15 Nisan 5784, the first day of Pesach.
expect format-iso 0 "2024-04-23${tab}ט\"ו ניסן תשפ\"ד" -- format --from 2024-04-23 --to 2024-04-23
expect format-hebrew-date 0 "2024-04-23${tab}ט\"ו ניסן תשפ\"ד" -- format --from 'ט"ו ניסן תשפ"ד' --to 'ט"ו ניסן תשפ"ד'
expect format-digits 0 "2024-04-23${tab}57840115" -- format --from 57840115 --to 2024-04-23 N
expect format-range 0 "2024-10-02${tab}כ\"ט אלול
2024-10-03${tab}א' תשרי" -- format --from 2024-10-02 --to 2024-10-03 "dd mm"
expect format-from-only 0 "2024-04-23${tab}2024" -- format --from 2024-04-23 YYYY

# parse: the date, year, month, day and validation code.
expect parse 0 "ט\"ו ניסן תשפ\"ה${tab}5785${tab}1${tab}15${tab}0
כ\"ג אדר תשפ\"ד${tab}5784${tab}12${tab}23${tab}5" -- parse 'ט"ו ניסן תשפ"ה' 'כ"ג אדר תשפ"ד'

# daf yomi: the 14th cycle began with Berachot 2 on 5 January 2020.
expect daf 0 "2020-01-05${tab}ברכות${tab}ב${tab}מסכת ברכות דף ב" -- daf --from 2020-01-05 --to 2020-01-05

# year: 5785 began on Thursday 3 October 2024 and had 355 days.
expect year 0 "5785${tab}355${tab}פשוטה${tab}הש\"א${tab}לשמיטה ג שנה${tab}2024-10-03" -- year 5785
expect year-letters 0 "" -- year 'תשפ"ד'

# zmanim: a header and one line of 22 fields; the summer hour from Friday 29 March 2024.
out=$("$cli" zmanim --lat 31.778 --lon 35.235 --height 754 --candle 40 --from 2024-03-28 --to 2024-03-29)
fields=$(echo "$out" | awk -F'\t' '{print NF}' | sort -u)
netz=$(echo "$out" | awk -F'\t' 'NR>1 {print $5}' | tr '\n' ' ')
if [[ "$(echo "$out" | wc -l)" -ne 3 || "$fields" != "22" ]]; then
  echo "FAIL zmanim shape: $out"; failures=$((failures + 1))
fi
# Recorded from our own output (regression values): sunrise 5:28, then 6:27 in summer time.
if [[ "$netz" != "5:28 6:27 " ]]; then
  echo "FAIL zmanim summer hour: sunrise $netz"; failures=$((failures + 1))
fi
minutes=$("$cli" zmanim --lat 31.778 --lon 35.235 --from 2024-03-20 --minutes | awk -F'\t' 'NR==2 {print $3 - ($5 - 72)}')
if [[ "$minutes" != "0" ]]; then
  echo "FAIL zmanim minutes: Alot72 is not Netz - 72 ($minutes)"; failures=$((failures + 1))
fi

# zmanim --place reads the program's places; Jerusalem of the starter list must agree with
# the same coordinates given by hand, and a place's own summer-time days are used.
"$make_database" "$scratch/places.db" || { echo "FAIL could not make a database"; failures=$((failures + 1)); }
by_place=$("$cli" zmanim --db "$scratch/places.db" --place ירושלים --from 2024-06-01 --minutes)
by_hand=$("$cli" zmanim --lat 31.7683 --lon 35.2137 --height 754 --tz 2 --candle 40 --from 2024-06-01 --minutes)
if [[ -z "$by_place" || "$by_place" != "$by_hand" ]]; then
  echo "FAIL zmanim --place differs from the same place by hand"; failures=$((failures + 1))
fi
ny=$("$cli" zmanim --db "$scratch/places.db" --place 'ניו יורק' --from 2024-03-09 --to 2024-03-10 | awk -F'\t' 'NR>1 {print $5}' | tr '\n' ' ')
# Recorded from our own output (regression values): New York sunrise, then summer time.
if [[ "$ny" != "6:16 7:15 " ]]; then
  echo "FAIL zmanim place summer days: sunrise $ny"; failures=$((failures + 1))
fi
expect unknown-place 1 "" -- zmanim --db "$scratch/places.db" --place 'אין כזה'
expect missing-database 1 "" -- zmanim --db "$scratch/none.db" --place ירושלים

# anniversary: 30 Adar I 5784 (10 March 2024) in the common years 5785 and 5786: the
# birthday on 1 Nisan, the yahrzeit on 30 Shevat. A death on 30 Cheshvan 5783, whose first
# anniversary (5784) had 29 days, is kept on Cheshvan's last day: 29 in 5786, 30 in 5787.
expect anniversary-birthday 0 "57841330${tab}2025-03-30${tab}א' ניסן תשפ\"ה
57841330${tab}2026-03-19${tab}א' ניסן תשפ\"ו" -- anniversary --kind birthday --from 2024-01-01 --to 2026-12-31 57841330
expect anniversary-yahrzeit 0 "2024-03-10${tab}2025-02-28${tab}ל' שבט תשפ\"ה
2024-03-10${tab}2026-02-17${tab}ל' שבט תשפ\"ו
ל חשון תשפ\"ג${tab}2025-11-20${tab}כ\"ט חשון תשפ\"ו
ל חשון תשפ\"ג${tab}2026-11-10${tab}ל' חשון תשפ\"ז" -- anniversary --kind yahrzeit --from 2025-01-01 --to 2026-12-31 2024-03-10 'ל חשון תשפ"ג'
expect anniversary-none-in-range 0 "" -- anniversary --kind birthday --from 2024-03-11 --to 2024-03-11 2024-03-10
expect anniversary-without-kind 2 "" -- anniversary 2024-03-10
expect anniversary-bad-kind 2 "" -- anniversary --kind wedding 2024-03-10
expect anniversary-no-date 2 "" -- anniversary --kind birthday
expect anniversary-bad-date 1 "" -- anniversary --kind birthday 2024-02-30

# Bad usage (status 2).
expect no-command 2 "" --
expect unknown-command 2 "" -- frobnicate
expect unknown-option 2 "" -- format --frm 2024-01-01
expect missing-value 2 "" -- daf --from
expect zmanim-without-place 2 "" -- zmanim --lat 31.7
expect place-and-coordinates 2 "" -- zmanim --place ירושלים --lat 31 --lon 35
expect bad-round 2 "" -- zmanim --lat 31.7 --lon 35.2 --round 7
expect parse-nothing 2 "" -- parse

# Bad input (status 1).
expect not-a-date 1 "" -- format --from 2024-02-30
expect unreadable-date 1 "" -- daf --from 'שלום עולם'
expect invalid-hebrew-date 1 "" -- format --from 'ל תשרי תשפ"ה' --to 'ל חשון תשפ"ד'
expect reversed-range 1 "" -- format --from 2024-05-01 --to 2024-04-01
expect out-of-range 1 "" -- format --from 0800-01-01
expect bad-latitude 1 "" -- zmanim --lat 95 --lon 35
expect year-out-of-range 1 "" -- year 3000
expect parse-bad-digits 1 "" -- parse 57a50115

# Every command has --help.
for command in format parse daf zmanim year anniversary; do
  if ! "$cli" "$command" --help | grep -q "^Usage: tavlenor-cli $command"; then
    echo "FAIL $command --help"; failures=$((failures + 1))
  fi
done

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all commands behaved"
