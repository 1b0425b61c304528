#!/usr/bin/env bash
# tavlenor-cli backup: a copy of a database with its counts, and the files it refuses.
set -u
cli=$1
make_database=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

"$make_database" "$scratch/tavlenor.db" || { echo "FAIL cannot make the database"; exit 1; }

# The starter places and the one the test database adds; no events.
out=$("$cli" backup --db "$scratch/tavlenor.db" --output "$scratch/copy.db") || fail "backup: status $?"
[[ "$out" == $'0\t5' ]] || fail "backup: printed '$out'"
[[ -s "$scratch/copy.db" ]] || fail "backup: no copy"

# A second backup to the same name is refused and leaves the first copy as it was.
before=$(md5sum < "$scratch/copy.db")
"$cli" backup --db "$scratch/tavlenor.db" --output "$scratch/copy.db" 2>/dev/null
[[ $? -eq 1 ]] || fail "existing output: expected status 1"
[[ "$(md5sum < "$scratch/copy.db")" == "$before" ]] || fail "existing output: changed"

# No database: refused, and none is created.
"$cli" backup --db "$scratch/none.db" --output "$scratch/none-copy.db" 2>/dev/null
[[ $? -eq 1 ]] || fail "missing database: expected status 1"
[[ ! -e "$scratch/none.db" && ! -e "$scratch/none-copy.db" ]] || fail "missing database: made a file"

"$cli" backup --db "$scratch/tavlenor.db" 2>/dev/null
[[ $? -eq 2 ]] || fail "no --output: expected status 2"
"$cli" backup --db "$scratch/tavlenor.db" --output "$scratch/x.db" --bogus 2>/dev/null
[[ $? -eq 2 ]] || fail "unknown option: expected status 2"

[[ $failures -eq 0 ]] && echo "all backup cases passed"
exit $((failures > 0))
