#!/usr/bin/env bash
# --national-days of format and ics: Independence Day 5785 was kept on Thursday 1 May
# 2025 (5 Iyar was a Sabbath); without the option the texts are as they always were.
set -u
cli=$1
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
tab=$'\t'

out=$("$cli" format --from 2025-05-01 --to 2025-05-01 --national-days c)
[[ "$out" == "2025-05-01${tab}יום העצמאות" ]] || fail "format on: '$out'"
# Off, both days are still printed, each with the empty holiday text it always had.
out=$("$cli" format --from 2025-04-30 --to 2025-05-01 c)
rc=$?
[[ $rc -eq 0 && "$out" == "2025-04-30${tab}"$'\n'"2025-05-01${tab}" ]] || fail "format off: status $rc, '$out'"

"$cli" ics --holidays --from 2025-04-01 --to 2025-05-31 --national-days --output "$scratch/on.ics" \
  || fail "ics on: status $?"
"$cli" ics --holidays --from 2025-04-01 --to 2025-05-31 --output "$scratch/off.ics" \
  || fail "ics off: status $?"
for uid in 20250424 20250430 20250501 20250526; do
  grep -q "^UID:chag-$uid@tavlenor" "$scratch/on.ics" || fail "ics on: no $uid"
  ! grep -q "^UID:chag-$uid@tavlenor" "$scratch/off.ics" || fail "ics off: $uid"
done

[[ $failures -eq 0 ]] && echo "all national-days cases passed"
exit $((failures > 0))
