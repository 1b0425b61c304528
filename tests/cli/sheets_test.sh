#!/usr/bin/env bash
# tavlenor-cli sabbaths and table: the CSV files read back with Python's csv module, their
# times against the zmanim command's over a year in Jerusalem, New York and Sydney, the
# PDF pages, and bad usage.
set -u
cli=$1
make_database=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

"$make_database" "$scratch/tavlenor.db" zone || { echo "FAIL cannot make the database"; exit 1; }
# Sydney on its zone: a southern summer across the new year.
sqlite3 "$scratch/tavlenor.db" "INSERT INTO Placess (PLACE, LAT, LONG, HIGHT, TDFG, HDLN, TZID)
  VALUES ('סידני', -33.8688, -151.2093, 0, 10, 18, 'Australia/Sydney')" \
  || { echo "FAIL cannot add Sydney"; exit 1; }
db=(--db "$scratch/tavlenor.db")

# The month tables of 2025 with all twenty-one times, against zmanim's lines of the same
# days: zmanim writes a 12-hour dial ("5:51" for 17:51) and "-" for a time that does not
# occur, the table 24-hour HH:MM and an empty field.
all=Alot,Alot72,Misheyakir,Netz,ShemaMga,ShemaMga72,ShemaGra,TfilaMga,TfilaMga72,TfilaGra,Hatzot,MinchaGedolaGra,MinchaGedolaMga72,MinchaKetanaGra,MinchaKetanaMga72,PlagGra,Shkia,Tzeit,TzeitStrict,TzeitRT,CandleLighting
# New York also without a zone, on its time difference and summer days of its own.
for place in ירושלים "ניו יורק לפי אזור" סידני "ניו יורק"; do
  : >"$scratch/table.csv"
  for month in 01 02 03 04 05 06 07 08 09 10 11 12; do
    "$cli" table "${db[@]}" --place "$place" --month "2025-$month" --times "$all" --output - \
      >>"$scratch/table.csv" || fail "table $place 2025-$month: status $?"
  done
  "$cli" zmanim "${db[@]}" --place "$place" --from 2025-01-01 --to 2025-12-31 \
    >"$scratch/zmanim.tsv" || fail "zmanim $place: status $?"
  python3 - "$scratch/table.csv" "$scratch/zmanim.tsv" "$place" <<'PY' || fail "table $place: times differ from zmanim's"
import csv, sys
table, zmanim, place = sys.argv[1:]
def dial(t):
    if not t:
        return "-"
    h, m = map(int, t.split(":"))
    return f"{h - 12 if h > 12 else h}:{m:02d}"
with open(table, encoding="utf-8-sig", newline="") as f:
    rows = [r for r in csv.reader(f) if r and r[0] != "תאריך" and r[0] != "\ufeffתאריך"]
with open(zmanim, encoding="utf-8") as f:
    lines = [l.rstrip("\n").split("\t") for l in f][1:]
assert len(rows) == 365 == len(lines), (len(rows), len(lines))
bad = 0
for r, z in zip(rows, lines):
    assert r[0] == z[0], (r[0], z[0])
    got = [dial(t) for t in r[2:]]
    if got != z[1:]:
        bad += 1
        if bad < 4:
            print(place, r[0], [(a, b) for a, b in zip(got, z[1:]) if a != b], file=sys.stderr)
sys.exit(1 if bad else 0)
PY
done

# The Sabbaths of 5785 in Jerusalem as CSV: the header, the four kinds, and the times
# zmanim gives on those days: candle lighting, the end (8.5 degrees), a minor fast from
# dawn to nightfall, and Yom Kippur from sunset before it.
"$cli" sabbaths "${db[@]}" --year 5785 --output - >"$scratch/sabbaths.csv" \
  || fail "sabbaths: status $?"
"$cli" zmanim "${db[@]}" --place ירושלים --from 2024-10-01 --to 2025-09-30 >"$scratch/jerusalem.tsv"
python3 - "$scratch/sabbaths.csv" "$scratch/jerusalem.tsv" <<'PY' || fail "sabbaths: rows"
import csv, sys
with open(sys.argv[1], encoding="utf-8", newline="") as f:
    text = f.read()
assert text.startswith("\ufeff"), "no byte-order mark"
rows = list(csv.reader(text[1:].splitlines()))
assert rows[0] == ["תאריך", "תאריך עברי", "שם", "סוג", "שעה"], rows[0]
rows = rows[1:]
kinds = {"הדלקת נרות", "הבדלה", "תחילת הצום", "סוף הצום"}
assert {r[3] for r in rows} == kinds, {r[3] for r in rows}
header, *lines = [l.rstrip("\n").split("\t") for l in open(sys.argv[2], encoding="utf-8")]
zmanim = {l[0]: dict(zip(header[1:], l[1:])) for l in lines}
def dial(t):
    h, m = map(int, t.split(":"))
    return f"{h - 12 if h > 12 else h}:{m:02d}"
def find(date, kind, name=None):
    found = [r for r in rows if r[0] == date and r[3] == kind and (name is None or name in r[2])]
    assert len(found) == 1, (date, kind, name, found)
    return found[0]
# (date, kind, name, the zmanim column it equals)
for date, kind, name, column in [
    ("2025-01-03", "הדלקת נרות", "ויגש", "CandleLighting"),
    ("2025-01-04", "הבדלה", "ויגש", "TzeitStrict"),
    ("2024-10-03", "הדלקת נרות", "ראש השנה", "TzeitStrict"),   # the second night
    ("2024-10-06", "תחילת הצום", "גדליה", "Alot"),            # moved from the Sabbath
    ("2024-10-06", "סוף הצום", "גדליה", "Tzeit"),
    ("2024-10-11", "תחילת הצום", "כ", "Shkia"),               # Yom Kippur
    ("2025-04-12", "הדלקת נרות", "פסח", "TzeitStrict"),       # Pesach eve on a Sabbath
]:
    r = find(date, kind, name)
    assert dial(r[4]) == zmanim[date][column], (date, kind, r[4], zmanim[date][column])
    assert r[1].endswith('תשפ"ה') or r[1].endswith('תשפ"ד'), r[1]
# No candles on 2025-04-13 in Israel (one festival day), but on the Sabbath eve before it.
assert not [r for r in rows if r[0] == "2025-04-13" and r[3] == "הדלקת נרות"]
PY

# Outside Israel the second night of Pesach lights after nightfall, and the end follows --end.
"$cli" sabbaths "${db[@]}" --place "ניו יורק לפי אזור" --year 5785 --end 50 --output - \
  >"$scratch/ny.csv" || fail "sabbaths new york: status $?"
"$cli" zmanim "${db[@]}" --place "ניו יורק לפי אזור" --from 2025-04-13 --to 2025-04-13 --minutes \
  >"$scratch/ny.tsv"
python3 - "$scratch/ny.csv" "$scratch/ny.tsv" <<'PY' || fail "sabbaths new york: rows"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8-sig", newline="")))[1:]
second = [r for r in rows if r[0] == "2025-04-13" and r[3] == "הדלקת נרות"]
assert len(second) == 1 and "פסח" in second[0][2], second
header, line = [l.rstrip("\n").split("\t") for l in open(sys.argv[2])]
z = dict(zip(header, line))
shkia = round(float(z["Shkia"]))
end = shkia + 50
assert second[0][4] == f"{end // 60:02d}:{end % 60:02d}", (second[0][4], end)
assert any("אחרון של פסח" in r[2] for r in rows), "no eighth day of Pesach"
PY

# A range of Hebrew months: Nisan to Sivan 5785, from its first Friday (4 April) to its last
# Sabbath's end (21 June; 30 Sivan, 27 June, is the eve of a Sabbath of Tammuz).
"$cli" sabbaths "${db[@]}" --from 2025-04-01 --to 2025-06-01 --output - | tr -d '\r' \
  >"$scratch/range.csv" || fail "range: status $?"
[[ $(sed -n '2p' "$scratch/range.csv" | cut -d, -f1) == 2025-04-04 ]] || fail "range: $(sed -n 2p "$scratch/range.csv")"
[[ $(tail -1 "$scratch/range.csv" | cut -d, -f1) == 2025-06-21 ]] || fail "range: $(tail -1 "$scratch/range.csv")"

# The pages: one A4 page each, upright for the year and for a few times, on its side for
# the panel's sixteen; the texts searchable.
"$cli" sabbaths "${db[@]}" --year 5785 --output "$scratch/year.pdf" || fail "year pdf: status $?"
"$cli" table "${db[@]}" --month 2026-12 --output "$scratch/month.pdf" || fail "month pdf: status $?"
"$cli" table "${db[@]}" --month 2026-12 --times Netz,Shkia --output "$scratch/few.PDF" \
  || fail "few pdf: status $?"
size() { pdfinfo "$1" 2>/dev/null | awk '/^Page size:/ {printf "%d %d %s", $3, $5, ""} /^Pages:/ {print "pages", $2}' | tr '\n' ' '; }
[[ $(size "$scratch/year.pdf") == "pages 1 595 842 " ]] || fail "year pdf: $(size "$scratch/year.pdf")"
[[ $(size "$scratch/month.pdf") == "pages 1 842 595 " ]] || fail "month pdf: $(size "$scratch/month.pdf")"
[[ $(size "$scratch/few.PDF") == "pages 1 595 842 " ]] || fail "few pdf: $(size "$scratch/few.PDF")"
pdftotext "$scratch/year.pdf" - | grep -q 'וחגים' || fail "year pdf: no title text"

# Bad usage (2) and bad input (1), each with a message.
check() {
  local expected=$1
  shift
  "$cli" "$@" >/dev/null 2>"$scratch/err"
  local rc=$?
  [[ $rc -eq $expected && -s "$scratch/err" ]] || fail "$*: status $rc, expected $expected"
}
check 2 sabbaths "${db[@]}" --year 5785 --output "$scratch/x.txt"
check 2 sabbaths "${db[@]}" --year 5785 --end 0 --output -
check 2 sabbaths "${db[@]}" --year 5785
check 2 sabbaths "${db[@]}" --year 5785 --from 2025-04-01 --output -
check 2 table "${db[@]}" --month 2026-13 --output -
check 2 table "${db[@]}" --times Netz,Sunset --output -
check 1 sabbaths "${db[@]}" --place "אין כזה" --output -
check 1 sabbaths "${db[@]}" --year 20000 --output -
cp "$scratch/tavlenor.db" "$scratch/places.csv"
check 1 table --db "$scratch/places.csv" --output "$scratch/places.csv"
cmp -s "$scratch/tavlenor.db" "$scratch/places.csv" || fail "the database written over"

[[ $failures -eq 0 ]] || { echo "$failures failure(s)"; exit 1; }
echo "all sheet checks passed"
