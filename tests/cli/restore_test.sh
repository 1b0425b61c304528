#!/usr/bin/env bash
# tavlenor-cli backup and restore: a failed backup leaves nothing, and restore merges a
# backup back as the desktop program's restore does, refusing what is not a backup.
set -u
cli=$1
make_database=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# add_event DB DAY MONTH YEAR TEXT: one event row, written as another program would.
add_event() {
  python3 - "$@" <<'PY'
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
con.execute('INSERT INTO "Events" ("Day", "Month", "Year", "Event") VALUES (?, ?, ?, ?)', sys.argv[2:6])
con.commit()
PY
}

"$make_database" "$scratch/d.db" || { echo "FAIL cannot make the database"; exit 1; }
add_event "$scratch/d.db" 'טו' 'ניסן' '' 'פסח'
"$cli" backup --db "$scratch/d.db" --output "$scratch/b.bk" >/dev/null || fail "backup: status $?"
add_event "$scratch/d.db" 'א' 'תשרי' '' 'ראש השנה'

# 8. A backup of something that is not the calendar's database is refused as the source,
# and leaves no output behind, so the retry is not met by "already exists".
: >"$scratch/empty.db"
"$cli" backup --db "$scratch/empty.db" --output "$scratch/e.bk" 2>"$scratch/err"
[[ $? -eq 1 ]] || fail "backup of an empty file: not status 1"
[[ ! -e "$scratch/e.bk" ]] || fail "backup of an empty file left $(stat -c %s "$scratch/e.bk") bytes"
grep -q "cannot back up '$scratch/empty.db': it is not a database of the calendar" "$scratch/err" \
  || fail "backup of an empty file blames: $(cat "$scratch/err")"
[[ $(ls -A "$scratch" | grep -c '^e\.bk') -eq 0 ]] || fail "a temporary file was left: $(ls -A "$scratch")"

# 9. Restore: the rows the database lacks are added and counted; a second time adds none.
before=$(md5sum <"$scratch/b.bk")
out=$("$cli" restore --db "$scratch/d.db" "$scratch/b.bk" 2>"$scratch/err")
[[ $? -eq 0 && "$out" == $'0\t0' ]] || fail "restore of a backup the database holds: '$out' $(cat "$scratch/err")"
"$make_database" "$scratch/fresh.db" || fail "cannot make a second database"
out=$("$cli" restore --db "$scratch/fresh.db" "$scratch/b.bk" 2>"$scratch/err")
[[ $? -eq 0 && "$out" == $'1\t0' ]] || fail "restore into a fresh database: '$out' $(cat "$scratch/err")"
out=$("$cli" restore --db "$scratch/fresh.db" "$scratch/b.bk")
[[ "$out" == $'0\t0' ]] || fail "a second restore added '$out'"
[[ "$(md5sum <"$scratch/b.bk")" == "$before" ]] || fail "restore changed the backup"
count=$(python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT COUNT(*) FROM Events").fetchone()[0])' "$scratch/fresh.db")
[[ $count -eq 1 ]] || fail "restore left $count events"

# Refused, with the database byte for byte as it was: a foreign file, a damaged one, the
# database itself, a missing database.
python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("CREATE TABLE t (x)"); c.commit()' "$scratch/foreign.db"
head -c 3000 "$scratch/b.bk" >"$scratch/damaged.bk"
sum=$(md5sum <"$scratch/fresh.db")
for bad in foreign.db damaged.bk fresh.db missing.bk; do
  "$cli" restore --db "$scratch/fresh.db" "$scratch/$bad" >/dev/null 2>"$scratch/err"
  rc=$?
  [[ $rc -eq 1 && $(wc -l <"$scratch/err") -eq 1 ]] || fail "restore of $bad: status $rc: $(cat "$scratch/err")"
  grep -q '^tavlenor-cli restore: ' "$scratch/err" || fail "restore of $bad: $(cat "$scratch/err")"
  [[ "$(md5sum <"$scratch/fresh.db")" == "$sum" ]] || fail "restore of $bad changed the database"
done
"$cli" restore --db "$scratch/none.db" "$scratch/b.bk" 2>/dev/null
[[ $? -eq 1 && ! -e "$scratch/none.db" ]] || fail "restore into a missing database"
"$cli" restore --db "$scratch/fresh.db" 2>/dev/null
[[ $? -eq 2 ]] || fail "restore without a BACKUP: not status 2"

# A backup from before events kept their kind does not bring back an event whose kind has
# been stored since (a yearly event: an empty year).
"$make_database" "$scratch/old.db" old || fail "cannot make an old database"
add_event "$scratch/old.db" 'י' 'טבת' '' 'צום' || fail "cannot add the event to the old database"
"$make_database" "$scratch/kinds.db" || fail "cannot make a database"
python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("INSERT INTO Events (Day, Month, Year, Event, Kind) VALUES (?, ?, ?, ?, 1)", ("י", "טבת", "", "צום")); c.commit()' "$scratch/kinds.db" \
  || fail "cannot add the event with its kind"
# The same backup restored into a database without the event does bring it back, so the
# "0 0" below is the kind at work and not an old backup that holds nothing.
"$make_database" "$scratch/plain.db" || fail "cannot make a database"
out=$("$cli" restore --db "$scratch/plain.db" "$scratch/old.db" 2>"$scratch/err")
[[ "$out" == $'1\t0' ]] || fail "an old backup into a database without its event: '$out' $(cat "$scratch/err")"
out=$("$cli" restore --db "$scratch/kinds.db" "$scratch/old.db" 2>"$scratch/err")
rc=$?
[[ $rc -eq 0 && "$out" == $'0\t0' ]] || fail "an old backup duplicated an event: status $rc, '$out' $(cat "$scratch/err")"

# A database of the previous version (no event kinds, no place zones) takes a current
# backup: only the columns it has are written, and its places, the same but for the zone,
# are not doubled.
"$make_database" "$scratch/previous.db" || fail "cannot make a database"
python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("ALTER TABLE Events DROP COLUMN Kind"); c.execute("ALTER TABLE Placess DROP COLUMN TZID"); c.commit()' "$scratch/previous.db"
out=$("$cli" restore --db "$scratch/previous.db" "$scratch/b.bk" 2>"$scratch/err")
[[ $? -eq 0 && "$out" == $'1\t0' ]] || fail "restore into the previous version's database: '$out' $(cat "$scratch/err")"

[[ $failures -eq 0 ]] && echo "all restore cases passed"
exit $((failures > 0))
