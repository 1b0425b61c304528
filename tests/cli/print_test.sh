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
