#!/usr/bin/env bash
# tavlenor-cli anniversary --list: the coming days of the database's birthdays and
# yahrzeits as CSV (UTF-8 with a byte order mark) or as an A4 PDF, never over the database.
set -u
cli=$1
make_database=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

"$make_database" "$scratch/d.db" || { echo "FAIL cannot make the database"; exit 1; }
# A yahrzeit on 14 Adar II, a birthday on 30 Adar I, and two events of other kinds.
printf 'name,date,kind\nRachel,2024-03-24,yahrzeit\nSarah,10/03/2024,birthday\nSeder,2025-04-13,yearly\nMeeting,2025-01-01,one-time\n' >"$scratch/list.csv"
"$cli" import --db "$scratch/d.db" "$scratch/list.csv" >/dev/null || fail "cannot import the list"
sum=$(md5sum <"$scratch/d.db")

# Two years of each from 1 January 2025, to standard output; the evening before a yahrzeit.
out=$("$cli" anniversary --list --db "$scratch/d.db" --from 2025-01-01 --years 2 --output - 2>"$scratch/err")
expected=$'\xEF\xBB\xBF"שם","סוג","תאריך הארוע","תאריך עברי","תאריך לועזי","יום","מתחיל בערב"\r
"Rachel","יום זיכרון","י""ד אדר ב\' תשפ""ד","י""ד אדר תשפ""ה","2025-03-14","שישי","2025-03-13"\r
"Rachel","יום זיכרון","י""ד אדר ב\' תשפ""ד","י""ד אדר תשפ""ו","2026-03-03","שלישי","2026-03-02"\r
"Sarah","יום הולדת","ל\' אדר א\' תשפ""ד","א\' ניסן תשפ""ה","2025-03-30","ראשון",""\r
"Sarah","יום הולדת","ל\' אדר א\' תשפ""ד","א\' ניסן תשפ""ו","2026-03-19","חמישי",""\r'
[[ $? -eq 0 && "$out" == "$expected" ]] || fail "CSV to standard output: $(cat "$scratch/err")
$out"
out=$("$cli" anniversary --list --kind birthday --db "$scratch/d.db" --from 2025-01-01 --output "$scratch/b.csv" 2>&1)
[[ $? -eq 0 && -z "$out" ]] || fail "--kind birthday: $out"
[[ $(grep -c '"Sarah"' "$scratch/b.csv") -eq 10 && $(grep -c Rachel "$scratch/b.csv") -eq 0 ]] \
  || fail "--kind birthday: $(cat "$scratch/b.csv")"

# The PDF: A4 pages with the list's text.
"$cli" anniversary --list --db "$scratch/d.db" --from 2025-01-01 --output "$scratch/list.pdf" 2>"$scratch/err" \
  || fail "PDF: $(cat "$scratch/err")"
[[ "$(head -c 4 "$scratch/list.pdf")" == "%PDF" ]] || fail "not a PDF"
pdfinfo "$scratch/list.pdf" 2>/dev/null | grep -q "(A4)" || fail "not A4"
pdftotext "$scratch/list.pdf" - 2>/dev/null | grep -q "Rachel" || fail "the PDF does not name Rachel"

# Refused: the database as the output (status 1, untouched), a bad --years or ending, DATEs.
"$cli" anniversary --list --db "$scratch/d.db" --output "$scratch/../$(basename "$scratch")/d.db" 2>/dev/null
[[ $? -eq 2 ]] || fail "an output that is neither .pdf nor .csv: not status 2"
cp "$scratch/d.db" "$scratch/d.csv"
"$cli" anniversary --list --db "$scratch/d.csv" --output "$scratch/d.csv" 2>"$scratch/err"
[[ $? -eq 1 ]] || fail "the database as the output: not status 1"
cmp -s "$scratch/d.db" "$scratch/d.csv" || fail "the database as the output was written"
for bad in "--years 0" "--years 101" "--years ten" "--to 2025-01-01" "--after-sunset"; do
  # shellcheck disable=SC2086
  "$cli" anniversary --list --db "$scratch/d.db" $bad --output - >/dev/null 2>&1
  [[ $? -eq 2 ]] || fail "--list $bad: not status 2"
done
"$cli" anniversary --list --db "$scratch/d.db" --output - 2024-03-24 >/dev/null 2>&1
[[ $? -eq 2 ]] || fail "--list with a DATE: not status 2"
[[ "$(md5sum <"$scratch/d.db")" == "$sum" ]] || fail "the database changed"

[[ $failures -eq 0 ]] && echo "all anniversary list cases passed"
exit $((failures > 0))
