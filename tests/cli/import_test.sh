#!/usr/bin/env bash
# tavlenor-cli import: a CSV list added in one step, rows already there passed over, and a
# list with any row it cannot read (or not UTF-8) refused whole, the database untouched.
set -u
cli=$1
make_database=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
tab=$'\t'
events() {
  python3 -c 'import sqlite3,sys
for r in sqlite3.connect(sys.argv[1]).execute("SELECT Day, Month, Year, Event, Kind FROM Events ORDER BY ID"): print("|".join(map(str, r)))' "$1"
}

"$make_database" "$scratch/d.db" || { echo "FAIL cannot make the database"; exit 1; }

# A byte order mark, semicolons, a row given twice, a birthday after sunset.
printf '\xEF\xBB\xBFname;date;kind;after_sunset\r\nDana;2024-12-31;birthday;yes\r\nSeder;2025-04-13;yearly;\r\nDana;2024-12-31;birthday;1\r\n' >"$scratch/list.csv"
sum=$(md5sum <"$scratch/d.db")
out=$("$cli" import --db "$scratch/d.db" --dry-run "$scratch/list.csv" 2>"$scratch/err")
[[ $? -eq 0 && "$out" == "2${tab}1" ]] || fail "dry run: '$out' $(cat "$scratch/err")"
[[ "$(md5sum <"$scratch/d.db")" == "$sum" ]] || fail "the dry run changed the database"
out=$("$cli" import --db "$scratch/d.db" "$scratch/list.csv" 2>"$scratch/err")
[[ $? -eq 0 && "$out" == "2${tab}1" ]] || fail "import: '$out' $(cat "$scratch/err")"
expected="א|טבת|תשפה|Dana|2
טו|ניסן||Seder|1"
[[ "$(events "$scratch/d.db")" == "$expected" ]] || fail "stored rows: $(events "$scratch/d.db")"

# The same list again adds nothing; a Hebrew header brings one new row beside a known one.
out=$("$cli" import --db "$scratch/d.db" "$scratch/list.csv")
[[ "$out" == "0${tab}3" ]] || fail "a second import: '$out'"
printf 'שם,תאריך,סוג,אחרי השקיעה\nDana,2024-12-31,יום הולדת,כן\nסבא,2024-12-31,יום זיכרון,\n' >"$scratch/hebrew.csv"
out=$("$cli" import --db "$scratch/d.db" "$scratch/hebrew.csv" 2>"$scratch/err")
[[ "$out" == "1${tab}1" ]] || fail "Hebrew header: '$out' $(cat "$scratch/err")"
[[ "$(events "$scratch/d.db" | tail -n 1)" == "ל|כסלו|תשפה|סבא|3" ]] || fail "Hebrew row: $(events "$scratch/d.db" | tail -n 1)"

# Refused whole, with the database byte for byte as it was: a bad date (each bad row named
# by its line), and a file that is not UTF-8.
sum=$(md5sum <"$scratch/d.db")
printf 'name,date,kind\nNew,2024-01-01,birthday\nBad,2023-02-29,birthday\nWorse,2024-01-01,wedding\n' >"$scratch/bad.csv"
"$cli" import --db "$scratch/d.db" "$scratch/bad.csv" >"$scratch/out" 2>"$scratch/err"
[[ $? -eq 1 && ! -s "$scratch/out" ]] || fail "a bad date: not status 1"
grep -q "bad.csv' line 3: the date '2023-02-29' is no day" "$scratch/err" || fail "line 3 not named: $(cat "$scratch/err")"
grep -q "bad.csv' line 4: the kind 'wedding'" "$scratch/err" || fail "line 4 not named: $(cat "$scratch/err")"
grep -q "2 rows cannot be read; nothing was added" "$scratch/err" || fail "no summary: $(cat "$scratch/err")"
printf 'name,date,kind\n\xe3\xf0\xe4,2024-01-01,birthday\n' >"$scratch/latin.csv"
"$cli" import --db "$scratch/d.db" "$scratch/latin.csv" >/dev/null 2>"$scratch/err"
[[ $? -eq 1 ]] || fail "a file not UTF-8: not status 1"
grep -q "it is not UTF-8 text; nothing was added" "$scratch/err" || fail "not UTF-8: $(cat "$scratch/err")"
[[ "$(md5sum <"$scratch/d.db")" == "$sum" ]] || fail "a refused list changed the database"

"$cli" import --db "$scratch/d.db" 2>/dev/null
[[ $? -eq 2 ]] || fail "import without a list: not status 2"
"$cli" import --db "$scratch/d.db" "$scratch/missing.csv" 2>/dev/null
[[ $? -eq 1 ]] || fail "import of a missing file: not status 1"

[[ $failures -eq 0 ]] && echo "all import cases passed"
exit $((failures > 0))
