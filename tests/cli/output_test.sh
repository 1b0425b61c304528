#!/usr/bin/env bash
# The files tavlenor-cli writes: never the database it reads, devices and pipes written in
# place, "-" for standard output, and a failed write that leaves no file behind and says
# why in one line.
set -u
cli=$1
make_database=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
export QT_QPA_PLATFORM=offscreen
unset XDG_RUNTIME_DIR

"$make_database" "$scratch/d.db" || { echo "FAIL cannot make the database"; exit 1; }
db_sum=$(md5sum <"$scratch/d.db")
mkdir "$scratch/x"
ln -s d.db "$scratch/link.db"
ln "$scratch/d.db" "$scratch/hard.db"

# run NAME EXPECTED-STATUS COMMAND ARGS...: the status, and for a failure exactly one line
# "tavlenor-cli COMMAND: ..." on standard error.
run() {
  local name=$1 expected=$2
  shift 2
  "$cli" "$@" >"$scratch/out" 2>"$scratch/err"
  local rc=$?
  if [[ $rc -ne $expected ]]; then
    fail "$name: status $rc, expected $expected: $(cat "$scratch/err")"
  elif [[ $rc -ne 0 ]] && { [[ $(wc -l <"$scratch/err") -ne 1 ]] || ! grep -q "^tavlenor-cli $1: " "$scratch/err"; }; then
    fail "$name: not one message line: $(cat "$scratch/err")"
  fi
}

# 1. An output that is the database is refused, under every spelling, and the database
# stays byte for byte as it was.
for command in ics print; do
  for output in "$scratch/d.db" "$scratch/link.db" "$scratch/x/../d.db" "$scratch/hard.db"; do
    run "$command --output ${output#"$scratch"/}" 1 "$command" --db "$scratch/d.db" --from 2025-04-23 --output "$output"
  done
done
[[ "$(md5sum <"$scratch/d.db")" == "$db_sum" ]] || fail "the database was changed"
[[ -L "$scratch/link.db" ]] || fail "the link was replaced"
# A database created by this very run is the database too.
run "ics onto the database it would create" 1 ics --db "$scratch/new.db" --output "$scratch/x/../new.db"
[[ ! -e "$scratch/new.db" ]] || fail "ics onto the database it would create: made $(stat -c %s "$scratch/new.db") bytes"

# 2. Devices, pipes and standard output are written in place.
if [[ -w /dev/null ]]; then
  run "ics to /dev/null" 0 ics --db "$scratch/d.db" --holidays --from 2025-01-01 --to 2025-01-31 --output /dev/null
  [[ -c /dev/null ]] || fail "/dev/null is no longer a device"
fi
"$cli" ics --holidays --from 2025-04-01 --to 2025-04-30 --output - 2>"$scratch/err" >"$scratch/stdout.ics"
grep -q '^BEGIN:VCALENDAR' "$scratch/stdout.ics" || fail "ics --output -: nothing on standard output"
[[ ! -e ./- && ! -e "$scratch/-" ]] || fail "ics --output - made a file named -"
"$cli" ics --holidays --from 2025-04-01 --to 2025-04-30 --output /dev/stdout 2>"$scratch/err" | grep -q '^END:VCALENDAR' \
  || fail "ics --output /dev/stdout into a pipe: $(cat "$scratch/err")"
"$cli" ics --holidays --from 2025-04-01 --to 2025-04-30 --output /dev/stdout >"$scratch/redirected.ics" 2>"$scratch/err"
grep -q '^END:VCALENDAR' "$scratch/redirected.ics" || fail "ics --output /dev/stdout into a file: $(cat "$scratch/err")"
# The whole stream is one PDF, and the writer's own status is seen through the pipe.
"$cli" print --db "$scratch/d.db" --from 2025-04-23 --output - 2>"$scratch/err" | pdfinfo - >"$scratch/info" 2>&1
statuses=("${PIPESTATUS[@]}")
[[ ${statuses[0]} -eq 0 && ${statuses[1]} -eq 0 ]] && grep -q '^Pages: *1$' "$scratch/info" \
  || fail "print --output - into a pipe: status ${statuses[*]}: $(cat "$scratch/err" "$scratch/info")"
mkfifo "$scratch/fifo"
cat "$scratch/fifo" >"$scratch/from-fifo" &
reader=$!
run "ics into a FIFO" 0 ics --holidays --from 2025-04-01 --to 2025-04-30 --output "$scratch/fifo"
wait "$reader"
[[ -p "$scratch/fifo" ]] || fail "the FIFO was replaced by a file"
grep -q '^END:VCALENDAR' "$scratch/from-fifo" || fail "nothing came through the FIFO"

# 3. A failed write: one message that names the cause, status 1, the old file kept.
for command in ics print; do
  run "$command to /dev/full" 1 "$command" --db "$scratch/d.db" --from 2025-04-23 --output /dev/full
  grep -q "no space left on the device" "$scratch/err" || fail "$command to /dev/full: $(cat "$scratch/err")"
done
# A file-size limit makes the write fail part way through (as a full disk does, even for
# root): the old file stays and no temporary file is left. The ics file of ten years is
# written in many blocks, so the limit stops it in the middle.
mkdir "$scratch/keep"
while read -r command file args; do
  echo old >"$scratch/keep/$file"
  # shellcheck disable=SC2086
  (trap '' XFSZ; ulimit -f 16; "$cli" "$command" --db "$scratch/d.db" $args --output "$scratch/keep/$file" 2>"$scratch/err")
  rc=$?
  [[ $rc -eq 1 && $(wc -l <"$scratch/err") -eq 1 ]] || fail "$command past the size limit: status $rc: $(cat "$scratch/err")"
  [[ "$(cat "$scratch/keep/$file")" == old ]] || fail "a failed $command replaced the old file"
  [[ $(ls -A "$scratch/keep" | wc -l) -eq 1 ]] || fail "a failed $command left a file: $(ls -A "$scratch/keep")"
  rm "$scratch/keep/$file"
done <<'CASES'
print month.pdf --from 2025-04-23
ics years.ics --holidays --from 2025-01-01 --to 2034-12-31
CASES
# Standard output on a full disk: one message.
"$cli" ics --holidays --from 2025-01-01 --to 2034-12-31 --output - >/dev/full 2>"$scratch/err"
rc=$?
[[ $rc -eq 1 && $(wc -l <"$scratch/err") -eq 1 ]] || fail "ics - to a full disk: status $rc: $(cat "$scratch/err")"

# 10. Messages: no Qt notes, --db "" is bad usage, a control character is shown escaped.
run "--db empty" 2 ics --db "" --output "$scratch/e.ics"
run "repeated option" 2 ics --from 2025-01-01 --from 2025-02-01 --output "$scratch/e.ics"
run "control character in a path" 1 print --db "$scratch/d.db" --output "$scratch/no"$'\n'"such/x.pdf"
"$cli" ics --db "$scratch/d.db" --holidays --from 2025-04-01 --to 2025-04-02 --output "$scratch/quiet.ics" 2>"$scratch/err"
[[ ! -s "$scratch/err" ]] || fail "ics said more than nothing: $(cat "$scratch/err")"
"$cli" print --db "$scratch/d.db" --from 2025-04-23 --output "$scratch/quiet.pdf" 2>"$scratch/err"
[[ ! -s "$scratch/err" ]] || fail "print said more than nothing: $(cat "$scratch/err")"
printf 'not a database at all, but long enough to be read as one: %0200d' 0 >"$scratch/junk.db"
run "a damaged database" 1 ics --db "$scratch/junk.db" --output "$scratch/j.ics"
grep -q "the database is damaged" "$scratch/err" || fail "damaged database: $(cat "$scratch/err")"

[[ $failures -eq 0 ]] && echo "all output cases passed"
exit $((failures > 0))
