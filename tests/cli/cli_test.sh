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

# expect NAME STATUS EXPECTED-STDOUT -- ARGS...: the status, and standard output exactly as
# expected (an empty EXPECTED-STDOUT means nothing at all is printed).
expect() {
  local name=$1 status=$2 expected=$3
  shift 4
  local out rc
  out=$("$cli" "$@" 2>/tmp/cli_test_stderr.$$)
  rc=$?
  if [[ $rc -ne $status ]]; then
    echo "FAIL $name: exit status $rc, expected $status; stderr: $(cat /tmp/cli_test_stderr.$$)"
    failures=$((failures + 1))
  elif [[ "$out" != "$expected" ]]; then
    echo "FAIL $name: got"; echo "$out"; echo "expected"; echo "$expected"
    failures=$((failures + 1))
  elif [[ $status -ne 0 ]] && ! head -n 1 /tmp/cli_test_stderr.$$ | grep -qE "^tavlenor-cli( [a-z]+)?: "; then
    echo "FAIL $name: no message 'tavlenor-cli COMMAND: ...' on standard error: $(cat /tmp/cli_test_stderr.$$)"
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
# Pesach 5785 outside Israel: 20 April 2025 is its eighth day and 21 April isru chag; Israel
# kept isru chag on the 20th. Simchat Torah outside Israel is 23 Tishri (15 October 2025).
expect format-diaspora 0 "2025-04-20${tab}אחרון של פסח
2025-04-21${tab}איסרו חג" -- format --from 2025-04-20 --to 2025-04-21 --diaspora c
expect format-israel 0 "2025-04-20${tab}איסרו חג
2025-04-21${tab}" -- format --from 2025-04-20 --to 2025-04-21 --israel c
expect format-default-israel 0 "2025-10-15${tab}איסרו חג" -- format --from 2025-10-15 c
expect format-diaspora-simchat-torah 0 "2025-10-15${tab}שמחת תורה" -- format --diaspora --from 2025-10-15 c
expect format-both-schedules 2 "" -- format --diaspora --israel --from 2025-10-15 c
expect format-from-only 0 "2024-04-23${tab}2024" -- format --from 2024-04-23 YYYY

# parse: the date, year, month, day and validation code.
expect parse 0 "ט\"ו ניסן תשפ\"ה${tab}5785${tab}1${tab}15${tab}0
כ\"ג אדר תשפ\"ד${tab}5784${tab}12${tab}23${tab}5" -- parse 'ט"ו ניסן תשפ"ה' 'כ"ג אדר תשפ"ד'

# Hebrew typed as keyboards and web pages write it: gershayim, curly quotes, a right-to-left
# mark, a no-break space and blanks at the ends; echoed as typed.
typed=$'\xE2\x80\x8F ט\xD7\xB4ו\xC2\xA0ניסן תשפ\xE2\x80\x9Dה '
expect parse-typed 0 "${typed}${tab}5785${tab}1${tab}15${tab}0" -- parse "$typed"
expect format-typed 0 "2024-04-23${tab}2024" -- format --from $'ט\xD7\xB4ו ניסן תשפ\xD7\xB4ד\xC2\xA0' YYYY
expect year-typed 0 "5785${tab}355${tab}פשוטה${tab}הש\"א${tab}לשמיטה ג שנה${tab}2024-10-03" -- year $'תשפ\xD7\xB4ה'

# daf yomi: the 14th cycle began with Berachot 2 on 5 January 2020.
expect daf 0 "2020-01-05${tab}ברכות${tab}ב${tab}מסכת ברכות דף ב" -- daf --from 2020-01-05 --to 2020-01-05

# daf yomi from the first cycle (11 September 1923, Berachot 2); nothing the day before.
# The eighth cycle began on 24 June 1975 after Niddah 73 of the seventh.
expect daf-first-cycle 0 "1923-09-10${tab}${tab}${tab}
1923-09-11${tab}ברכות${tab}ב${tab}מסכת ברכות דף ב" -- daf --from 1923-09-10 --to 1923-09-11
expect daf-seventh-cycle-end 0 "1975-06-23${tab}נדה${tab}עג${tab}מסכת נדה דף עג" -- daf --from 1975-06-23

# year: 5785 began on Thursday 3 October 2024 and had 355 days.
expect year 0 "5785${tab}355${tab}פשוטה${tab}הש\"א${tab}לשמיטה ג שנה${tab}2024-10-03" -- year 5785
# 5784 began on Saturday 16 September 2023, had 383 days (a short leap year) and its
# Pesach fell on Tuesday: the key זח"ג; the second year after the sabbatical year 5782.
expect year-letters 0 "5784${tab}383${tab}מעוברת${tab}זח\"ג${tab}לשמיטה ב שנה${tab}2023-09-16" -- year 'תשפ"ד'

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

# Tromsø (69.65 N) in December has no sunrise or sunset: every time counted from them is
# "-" too (Alot72, the seasonal hours, TzeitRT, candle lighting); noon and the twilight
# depressions the sun still reaches remain.
polar=$("$cli" zmanim --lat 69.65 --lon 18.96 --from 2024-12-21 | awk -F'\t' 'NR==2')
IFS=$'\t' read -r -a f <<<"$polar"
polar_missing="${f[2]}${f[4]}${f[5]}${f[6]}${f[7]}${f[8]}${f[9]}${f[10]}${f[12]}${f[13]}${f[14]}${f[15]}${f[16]}${f[17]}${f[20]}${f[21]}"
if [[ "$polar_missing" != "----------------" || "${f[11]}" == "-" || "${f[1]}" == "-" ]]; then
  echo "FAIL zmanim polar night: $polar"; failures=$((failures + 1))
fi
# Far from the zone's meridian every clock text stays on the dial (h:mm, hour 0..12), and
# the times are those of the date on the place's clock: Kiritimati (157.4 W) on UTC+14 is
# a day ahead of its sun, and its sunset of 21 June comes in the evening of 21 June, at
# about 18:40 (--minutes between 1100 and 1140), not past midnight.
for place in "--lat -13.83 --lon -171.76 --tz 13" "--lat 1.87 --lon -157.4 --tz 14" "--lat 0 --lon 0 --tz -12"; do
  # shellcheck disable=SC2086
  out=$("$cli" zmanim $place --from 2024-06-21)
  rc=$?
  bad=$(awk -F'\t' 'NR==2 {for (i = 2; i <= NF; ++i) if ($i != "-" && $i !~ /^([0-9]|1[0-2]):[0-5][0-9]$/) print $i}' <<<"$out")
  shape=$(awk -F'\t' 'NR==2 {print NR, NF}' <<<"$out")
  if [[ $rc -ne 0 || "$shape" != "2 22" || -n "$bad" ]]; then
    echo "FAIL zmanim clock text ($place): status $rc, $out"; failures=$((failures + 1))
  fi
done
evening=$("$cli" zmanim --lat 1.87 --lon -157.4 --tz 14 --from 2024-06-21 --minutes | awk -F'\t' 'NR==2 {print ($18 > 1100 && $18 < 1140)}')
if [[ "$evening" != "1" ]]; then
  echo "FAIL zmanim --minutes: Kiritimati's sunset is not on the evening of its own date"; failures=$((failures + 1))
fi

# zmanim --place reads the program's places; Jerusalem of the starter list, on Israel's
# zone, must agree with the same coordinates and zone given by hand, and show the same
# clock as two hours ahead of Greenwich with Israel's summer days (a summer and a winter
# day). A place's own summer-time days are used, and a place's zone.
"$make_database" "$scratch/places.db" || { echo "FAIL could not make a database"; failures=$((failures + 1)); }
by_place=$("$cli" zmanim --db "$scratch/places.db" --place ירושלים --from 2024-06-01 --minutes)
by_hand=$("$cli" zmanim --lat 31.7683 --lon 35.2137 --height 754 --zone Asia/Jerusalem --candle 40 --from 2024-06-01 --minutes)
if [[ -z "$by_place" || "$by_place" != "$by_hand" ]]; then
  echo "FAIL zmanim --place differs from the same place by hand"; failures=$((failures + 1))
fi
for day in 2024-06-01 2024-12-01; do
  on_zone=$("$cli" zmanim --db "$scratch/places.db" --place ירושלים --from $day)
  on_rule=$("$cli" zmanim --lat 31.7683 --lon 35.2137 --height 754 --tz 2 --candle 40 --from $day)
  if [[ -z "$on_zone" || "$on_zone" != "$on_rule" ]]; then
    echo "FAIL zmanim starter place on its zone differs on $day"; failures=$((failures + 1))
  fi
done
"$make_database" "$scratch/zones.db" zone || { echo "FAIL could not make a database with a zone"; failures=$((failures + 1)); }
for place in 'ניו יורק' 'ניו יורק לפי אזור'; do
  ny=$("$cli" zmanim --db "$scratch/zones.db" --place "$place" --from 2024-03-09 --to 2024-03-10 | awk -F'\t' 'NR>1 {print $5}' | tr '\n' ' ')
  # Recorded from our own output (regression values): New York sunrise, then summer time.
  if [[ "$ny" != "6:16 7:15 " ]]; then
    echo "FAIL zmanim place summer days ($place): sunrise $ny"; failures=$((failures + 1))
  fi
done
zone_by_place=$("$cli" zmanim --db "$scratch/zones.db" --place 'ניו יורק לפי אזור' --from 2024-10-30 --to 2024-11-05)
zone_by_hand=$("$cli" zmanim --lat 40.7128 --lon -74.006 --height 10 --candle 18 --zone America/New_York --from 2024-10-30 --to 2024-11-05)
if [[ -z "$zone_by_place" || "$zone_by_place" != "$zone_by_hand" ]]; then
  echo "FAIL zmanim --place with a zone differs from --zone by hand"; failures=$((failures + 1))
fi
# 3 November 2024 New York's clock went back an hour at 02:00: sunset about 17:50 on
# Saturday and 16:49 on Sunday (recorded from our own output, regression values).
shkia=$("$cli" zmanim --lat 40.7128 --lon -74.006 --zone America/New_York --from 2024-11-02 --to 2024-11-03 | awk -F'\t' 'NR>1 {print $18}' | tr '\n' ' ')
if [[ "$shkia" != "5:50 4:49 " ]]; then
  echo "FAIL zmanim --zone across a clock change: sunset $shkia"; failures=$((failures + 1))
fi
expect unknown-place 1 "" -- zmanim --db "$scratch/places.db" --place 'אין כזה'
# A missing database is created as the desktop program's first run creates it, with the
# starter places; an existing one is only read, so one from before the events kept their
# kind stays byte for byte as it was.
first_run=$("$cli" zmanim --db "$scratch/new.db" --place ירושלים --from 2024-06-01 --minutes 2>"$scratch/err")
if [[ "$first_run" != "$by_hand" || ! -s "$scratch/new.db" ]] || ! grep -q "created it with the starter places" "$scratch/err"; then
  echo "FAIL zmanim --place without a database: $(cat "$scratch/err")"; failures=$((failures + 1))
fi
"$make_database" "$scratch/old.db" old || { echo "FAIL could not make an old database"; failures=$((failures + 1)); }
before=$(md5sum <"$scratch/old.db")
"$cli" zmanim --db "$scratch/old.db" --place ירושלים >/dev/null || { echo "FAIL zmanim on an old database"; failures=$((failures + 1)); }
if [[ "$(md5sum <"$scratch/old.db")" != "$before" ]]; then
  echo "FAIL zmanim --place changed the database"; failures=$((failures + 1))
fi
expect not-a-database 1 "" -- zmanim --db "$scratch" --place ירושלים
# A stored place whose coordinates cannot be used is refused, naming the place and field.
"$make_database" "$scratch/unusable.db" unusable || { echo "FAIL could not make a database"; failures=$((failures + 1)); }
for bad in "מחוץ לעולם:latitude (LAT) that is '95.5'" "בלי קו אורך:longitude (LONG) that is empty" "על מאדים:time zone (TZID) that is 'Mars/Olympus'"; do
  "$cli" zmanim --db "$scratch/unusable.db" --place "${bad%%:*}" >/dev/null 2>"$scratch/err"
  rc=$?
  if [[ $rc -ne 1 ]] || ! grep -qF "place '${bad%%:*}'" "$scratch/err" || ! grep -qF "${bad#*:}" "$scratch/err"; then
    echo "FAIL stored place ${bad%%:*}: status $rc, $(cat "$scratch/err")"; failures=$((failures + 1))
  fi
done

# anniversary: 30 Adar I 5784 (10 March 2024) in the common years 5785 and 5786: the
# birthday on 1 Nisan, the yahrzeit on 30 Shevat. A death on 30 Cheshvan 5783, whose first
# anniversary (5784) had 29 days, is kept on Cheshvan's last day: 29 in 5786, 30 in 5787.
expect anniversary-birthday 0 "57841330${tab}2025-03-30${tab}א' ניסן תשפ\"ה
57841330${tab}2026-03-19${tab}א' ניסן תשפ\"ו" -- anniversary --kind birthday --from 2024-01-01 --to 2026-12-31 57841330
expect anniversary-yahrzeit 0 "2024-03-10${tab}2025-02-28${tab}ל' שבט תשפ\"ה
2024-03-10${tab}2026-02-17${tab}ל' שבט תשפ\"ו
ל חשון תשפ\"ג${tab}2025-11-20${tab}כ\"ט חשון תשפ\"ו
ל חשון תשפ\"ג${tab}2026-11-10${tab}ל' חשון תשפ\"ז" -- anniversary --kind yahrzeit --from 2025-01-01 --to 2026-12-31 2024-03-10 'ל חשון תשפ"ג'
# A year of another thousand is written with its thousands: the birthday of 1 Tishri
# 5999 is kept on 1 Tishri 6001 (17 September 2240).
expect anniversary-sixth-thousand 0 "59990701${tab}2240-09-17${tab}א' תשרי ו' א'" -- anniversary --kind birthday --from 2240-09-01 --to 2240-09-30 59990701
expect anniversary-none-in-range 0 "" -- anniversary --kind birthday --from 2024-03-11 --to 2024-03-11 2024-03-10
expect anniversary-without-kind 2 "" -- anniversary 2024-03-10
expect anniversary-bad-kind 2 "" -- anniversary --kind wedding 2024-03-10
expect anniversary-no-date 2 "" -- anniversary --kind birthday
expect anniversary-bad-date 1 "" -- anniversary --kind birthday 2024-02-30
# After sunset on 31 December 2024 (30 Kislev 5785) is 1 Tevet, kept on 1 Tevet after.
expect anniversary-after-sunset 0 "2024-12-31${tab}2025-12-21${tab}א' טבת תשפ\"ו
2024-12-31${tab}2026-12-11${tab}א' טבת תשפ\"ז
2024-12-31${tab}2027-12-31${tab}א' טבת תשפ\"ח" -- anniversary --kind yahrzeit --after-sunset --from 2025-01-01 --to 2027-12-31 2024-12-31
expect anniversary-after-sunset-hebrew 1 "" -- anniversary --kind birthday --after-sunset 'ל כסלו תשפ"ה'

# Six first runs at once on one missing database all succeed, and leave one database.
for n in 1 2 3 4 5 6; do
  "$cli" zmanim --db "$scratch/race.db" --place ירושלים --from 2025-01-01 >"$scratch/race.$n" 2>&1 &
done
race_failed=0
for n in 1 2 3 4 5 6; do wait -n || race_failed=$((race_failed + 1)); done
if [[ $race_failed -ne 0 ]] || ls -A "$scratch" | grep -q '^race.db.'; then
  echo "FAIL six first runs: $race_failed failed: $(cat "$scratch"/race.[1-6])"; failures=$((failures + 1))
fi

# Bad usage (status 2).
expect repeated-option 2 "" -- daf --from 2024-01-01 --from 2024-01-02
expect empty-db 2 "" -- zmanim --db "" --place ירושלים
expect no-command 2 "" --
expect unknown-command 2 "" -- frobnicate
expect unknown-option 2 "" -- format --frm 2024-01-01
expect missing-value 2 "" -- daf --from
expect zmanim-without-place 2 "" -- zmanim --lat 31.7
expect place-and-coordinates 2 "" -- zmanim --place ירושלים --lat 31 --lon 35
expect bad-round 2 "" -- zmanim --lat 31.7 --lon 35.2 --round 7
expect parse-nothing 2 "" -- parse
expect stray-word 2 "" -- daf 2024-01-01
expect flag-with-value 2 "" -- zmanim --lat 31.7 --lon 35.2 --minutes=yes
expect bad-latitude 2 "" -- zmanim --lat 95 --lon 35
expect tz-overflow 2 "" -- zmanim --lat 31.7 --lon 35.2 --tz 99999999999
expect height-overflow 2 "" -- zmanim --lat 31.7 --lon 35.2 --height -99999999999
expect latitude-overflow 2 "" -- zmanim --lat 1e999 --lon 35.2
expect dst-impossible-dates 2 "" -- zmanim --lat 31.7 --lon 35.2 --dst 2025-02-30:2025-13-45
expect dst-end-before-start 2 "" -- zmanim --lat 31.7 --lon 35.2 --dst 2025-10-01:2025-04-01
expect zone-and-tz 2 "" -- zmanim --lat 40.7 --lon -74 --zone America/New_York --tz -5
expect zone-and-dst 2 "" -- zmanim --lat 40.7 --lon -74 --zone America/New_York --dst none
expect unknown-zone 2 "" -- zmanim --lat 40.7 --lon -74 --zone America/Gotham
if ! "$cli" zmanim --lat 40.7 --lon -74 --zone America/Gotham 2>&1 | grep -qF "'America/Gotham'"; then
  echo "FAIL unknown zone: the message does not name it"; failures=$((failures + 1))
fi

# places find: a header, then the largest cities first, in Hebrew where there is a name.
found=$("$cli" places find jerusalem | head -n 2)
if [[ "$found" != "name${tab}country${tab}latitude${tab}longitude${tab}zone${tab}population
ירושלים${tab}ישראל${tab}31.7690${tab}35.2163${tab}Asia/Jerusalem${tab}801000" ]]; then
  echo "FAIL places find jerusalem: $found"; failures=$((failures + 1))
fi
ny=$("$cli" places find ניו יורק | awk -F'\t' 'NR==2 {print $1, $5}')
if [[ "$ny" != "ניו יורק America/New_York" ]]; then
  echo "FAIL places find in Hebrew: $ny"; failures=$((failures + 1))
fi
count=$("$cli" places find san | wc -l)
if [[ $count -ne 21 ]]; then
  echo "FAIL places find: $count lines for a common word, not a header and 20"; failures=$((failures + 1))
fi
expect places-nothing-found 0 "name${tab}country${tab}latitude${tab}longitude${tab}zone${tab}population" -- places find qxzqxz
expect places-no-text 2 "" -- places find
expect places-blank-text 2 "" -- places find "  "
expect places-unknown-action 2 "" -- places lose jerusalem

# Bad input (status 1).
expect not-a-date 1 "" -- format --from 2024-02-30
expect unreadable-date 1 "" -- daf --from 'שלום עולם'
expect invalid-hebrew-date 1 "" -- format --from 'ל תשרי תשפ"ה' --to 'ל חשון תשפ"ד'
expect reversed-range 1 "" -- format --from 2024-05-01 --to 2024-04-01
expect out-of-range 1 "" -- format --from 0800-01-01
expect year-out-of-range 1 "" -- year 3000
expect parse-bad-digits 1 "" -- parse 57a50115
expect year-overflow 1 "" -- year 99999999999
expect year-too-large 1 "" -- year 65536
# A southern summer across the new year is one span: on 1 January Sydney's noon shows the
# summer hour (12:59, a regression value recorded from our own output; 11:59 without it).
southern=$("$cli" zmanim --lat -33.87 --lon 151.21 --tz 10 --dst 2024-10-06:2025-04-05 --from 2025-01-01 | awk -F'\t' 'NR==2 {print $12}')
if [[ "$southern" != "12:59" ]]; then
  echo "FAIL zmanim southern summer: noon $southern"; failures=$((failures + 1))
fi

# Output that cannot be written: a full disk, a closed standard output, a closed pipe with
# SIGPIPE ignored. Each ends with one message on standard error and status 1, and the
# pipe case stops at the first failed write instead of running on to the end.
lost_output() {
  local name=$1 rc=$2 err=$3
  if [[ $rc -ne 1 || $(wc -l <"$err") -ne 1 ]] || ! grep -q "^tavlenor-cli format: cannot write" "$err"; then
    echo "FAIL $name: status $rc, stderr: $(cat "$err")"; failures=$((failures + 1))
  fi
}
"$cli" format --from 2024-01-01 --to 2024-01-03 >/dev/full 2>"$scratch/err"
lost_output "format to a full disk" $? "$scratch/err"
"$cli" format --from 2000-01-01 --to 2024-12-31 >/dev/full 2>"$scratch/err"
lost_output "long format to a full disk" $? "$scratch/err"
"$cli" format --from 2024-01-01 >&- 2>"$scratch/err"
lost_output "format to a closed standard output" $? "$scratch/err"
"$cli" format --help >/dev/full 2>"$scratch/err"
if [[ $? -ne 1 ]]; then echo "FAIL --help to a full disk"; failures=$((failures + 1)); fi
start=$SECONDS
(trap '' PIPE; "$cli" format --from 1000-01-01 --to 7000-12-31 2>"$scratch/err" | head -c 10 >/dev/null; exit "${PIPESTATUS[0]}")
lost_output "format into a closed pipe" $? "$scratch/err"
if ((SECONDS - start > 5)); then
  echo "FAIL format into a closed pipe ran on for $((SECONDS - start)) s"; failures=$((failures + 1))
fi

# parse echoes its text as one field of valid UTF-8: a tab, a newline and a stray byte
# each become U+FFFD, so the record stays one line of five fields.
fields=$("$cli" parse $'a\tb\nc\xff' | awk -F'\t' '{print NR ":" NF ":" $1}')
if [[ "$fields" != "1:5:a�b�c�" ]]; then
  echo "FAIL parse echo: $fields"; failures=$((failures + 1))
fi

# format --help names every token of the formatter.
tokens=$(grep -o 'inline constexpr std::u16string_view FormatTokens\[kDatePartCount\] = {[^}]*}' -z "$(dirname "$0")/../../src/engine/formatter.h" | tr '\0' '\n' | grep -o 'u"[^"]*"' | tr -d 'u"')
help=$("$cli" format --help)
for token in $tokens; do
  if ! grep -qE "(^|[ (,])$token([ ),]|$)" <<<"$help"; then
    echo "FAIL format --help does not name the token $token"; failures=$((failures + 1))
  fi
done
if [[ $(wc -w <<<"$tokens") -lt 40 ]]; then
  echo "FAIL format --help: the token list was not read ($tokens)"; failures=$((failures + 1))
fi

# Every command has --help.
for command in format parse daf zmanim year anniversary print backup ics restore places; do
  help=$("$cli" "$command" --help 2>"$scratch/err")
  rc=$?
  if [[ $rc -ne 0 || -s "$scratch/err" ]] || ! grep -q "^Usage: tavlenor-cli $command" <<<"$help"; then
    echo "FAIL $command --help: status $rc, $(cat "$scratch/err")"; failures=$((failures + 1))
  fi
done

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all commands behaved"
