#!/usr/bin/env bash
# The longer fuzz run before a release: builds the fuzz preset (clang, ASan + UBSan, the
# libraries instrumented for coverage) and runs every fuzz target for SECONDS each, two at
# a time, from the seeds in fuzz/corpus with the target's dictionary.
# Usage: fuzz.sh [SECONDS]   (default 600)
# The corpora grow outside the repository, in ${XDG_CACHE_HOME:-~/.cache}/tavlenor-fuzz
# (TAVLENOR_FUZZ_DIR overrides it), and are kept for the next run. Exits 1 when a target
# found something, printing the path of each reproducer; replay one with
# build-fuzz/fuzz/TARGET REPRODUCER.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: SECONDS must be a whole number of seconds, not '$seconds'" >&2
  exit 2
fi
work=${TAVLENOR_FUZZ_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tavlenor-fuzz}

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_targets --parallel "$(nproc)"

targets=()
for source in fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

run() {
  local target=$1
  local corpus=$work/corpus/$target artifacts=$work/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  local options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$artifacts/")
  [[ -f fuzz/$target.dict ]] && options+=(-dict="fuzz/$target.dict")
  # New inputs go to the first folder only; the seeds in the repository are only read.
  "build-fuzz/fuzz/$target" "${options[@]}" "$corpus" "fuzz/corpus/$target" \
    >"$work/$target.log" 2>&1
}

mkdir -p "$work"
echo "fuzzing ${#targets[@]} targets for ${seconds} s each, two at a time; logs in $work"
declare -A status=()
pids=()
names=()
for target in "${targets[@]}"; do
  if ((${#pids[@]} == 2)); then
    wait "${pids[0]}" && status[${names[0]}]=0 || status[${names[0]}]=$?
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
  run "$target" &
  pids+=($!)
  names+=("$target")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" && status[${names[$i]}]=0 || status[${names[$i]}]=$?
done

found=0
for target in "${targets[@]}"; do
  log=$work/$target.log
  summary=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9/]+[a-zA-Z]*' || true)
  runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  if [[ ${status[$target]} == 0 ]]; then
    echo "$target: ok, ${runs:-?} runs, $summary"
  else
    found=1
    echo "$target: FOUND SOMETHING (exit ${status[$target]}), see $log"
    grep -oE '(Test unit written to|artifact_prefix.*; Test unit written to) [^ ]+' "$log" \
      | sed -E 's/.*written to /  reproducer: /' || true
  fi
done
exit "$found"
