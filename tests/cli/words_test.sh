#!/usr/bin/env bash
# tavlenor-cli reading people's words: city names with their own letters and punctuation,
# Hebrew dates as people type them, messages in the tool's own English, a backup to
# standard output, and a repeated option refused by every command.
set -u
cli=$1
make_database=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
tab=$'\t'

# places find TEXT: the first city found, as "name<tab>country<tab>zone".
first_city() { "$cli" places find "$@" | awk -F'\t' 'NR==2 {print $1 "\t" $2 "\t" $5}'; }

# Typed with other alphabets' letters or without them, with or without punctuation: the
# city meant comes first. Names and countries in Hebrew as CLDR writes them.
while IFS='|' read -r text expected; do
  got=$(first_city "$text")
  [[ "$got" == *"$expected"* ]] || fail "places find '$text': '$got', expected '$expected'"
done <<'TABLE'
istanbul|איסטנבול	טורקיה	Europe/Istanbul
moscow|רוסיה	Europe/Moscow
tromso|Europe/Oslo
bodo|Europe/Oslo
wrocław|Europe/Warsaw
łódź|Europe/Warsaw
gießen|Europe/Berlin
århus|Europe/Copenhagen
aarhus|Europe/Copenhagen
Đà Nẵng|Asia/Ho_Chi_Minh
st john's|America/St_Johns
st. john's|America/St_Johns
st johns|America/St_Johns
TABLE
# Łódź itself, not a town named after it, comes first.
[[ "$("$cli" places find łódź | awk -F'\t' 'NR==2 {print $6}')" -gt 500000 ]] \
  || fail "places find łódź: the largest city is not first"

# A search needs UTF-8 text with a letter or a digit.
while IFS='|' read -r text message; do
  "$cli" places find "$text" >"$scratch/out" 2>"$scratch/err"
  status=$?
  [[ $status -eq 2 && ! -s "$scratch/out" ]] && grep -q "$message" "$scratch/err" \
    || fail "places find '$text': status $status, $(cat "$scratch/err")"
done <<TABLE
$(printf 'caf\xe9')|not UTF-8
%|a TEXT with letters
.*|a TEXT with letters
 - |a TEXT with letters
TABLE

# Hebrew dates as people type them, as a date argument: each is the day given.
while IFS='|' read -r text iso; do
  got=$("$cli" format --from "$text" YYYY-MM-DD 2>"$scratch/err" | cut -f1)
  [[ "$got" == "$iso" ]] || fail "format --from '$text': '$got' $(cat "$scratch/err"), expected $iso"
done <<'TABLE'
טו סיוון תשפה|2025-06-11
ט"ו ניסן, תשפ"ה|2025-04-13
ט"ו ניסן 5785|2025-04-13
15 ניסן תשפה|2025-04-13
15 בניסן, 5785|2025-04-13
ט' מנחם אב תשפה|2025-08-03
ה' מרחשוון תשפה|2024-11-06
ג' כסליו תשפה|2024-12-04
י"ד אדר א' תשפד|2024-02-23
י"ד אדר שני תשפד|2024-03-24
TABLE

# A date that is not read gets one English message naming the part that failed; the
# engine's Hebrew texts are the program's, not the tool's.
while IFS='|' read -r command text part; do
  $command "$text" >/dev/null 2>"$scratch/err"
  status=$?
  message=$(cat "$scratch/err")
  [[ $status -eq 1 && "$message" == *"$part"* && "$message" != *"אינו"* && "$message" != *"לא תקין"* ]] \
    || fail "$command '$text': status $status, '$message', expected one naming $part"
done <<TABLE
$cli format --from|ל' אייר תשפה|the day 'ל''
$cli format --from|ט"ו ניסנ תשפה|the month 'ניסנ'
$cli format --from|ט"ו אדר תשפד|Adar I or Adar II
$cli format --from|57850132|the day '32'
$cli parse|57a50115|the year '57a5' is not a number
$cli parse|578501x5|the day 'x5' is not a number
TABLE

# backup --output -: the copy alone on standard output, a whole database.
"$make_database" "$scratch/tavlenor.db" || fail "cannot make the database"
"$cli" backup --db "$scratch/tavlenor.db" --output - >"$scratch/stdout.db" 2>"$scratch/err" \
  || fail "backup --output -: status $? $(cat "$scratch/err")"
[[ "$(head -c 15 "$scratch/stdout.db")" == "SQLite format 3" && ! -e ./- ]] \
  || fail "backup --output -: standard output is not the copy"
"$cli" restore --db "$scratch/tavlenor.db" "$scratch/stdout.db" >/dev/null 2>&1 \
  || fail "backup --output -: the copy does not restore"

# A stored value that does not fit its column is told in the tool's English, its parts named.
cp "$scratch/tavlenor.db" "$scratch/damaged.db"
python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("UPDATE Placess SET HIGHT = ? WHERE PLACE = ?", ("abc", "חיפה")); c.commit()' "$scratch/damaged.db"
"$cli" zmanim --place חיפה --db "$scratch/damaged.db" --from 2025-01-01 >/dev/null 2>"$scratch/err"
grep -q "^tavlenor-cli zmanim: the value 'abc' in column 'HIGHT' of table 'Placess' (row [0-9]*) cannot be read" "$scratch/err" \
  && ! grep -q "אינו\|נקרא" "$scratch/err" || fail "unreadable value: $(cat "$scratch/err")"

# A repeated option is bad usage, whatever the command and the option.
while read -r line; do
  # shellcheck disable=SC2086
  "$cli" $line >/dev/null 2>"$scratch/err"
  status=$?
  [[ $status -eq 2 ]] && grep -q "given twice" "$scratch/err" \
    || fail "'$line': status $status, $(cat "$scratch/err")"
done <<'TABLE'
format --national-days --national-days
format --from 2024-01-01 --from=2024-01-02
daf --to 2024-01-01 --to 2024-01-01
zmanim --minutes --minutes
ics --events --events
print --output a.pdf --output b.pdf
backup --output a.db --output b.db
restore --db a.db --db b.db x.db
anniversary --kind birthday --kind birthday 57850115
TABLE

[[ $failures -eq 0 ]] && echo "all word cases passed"
exit $((failures > 0))
