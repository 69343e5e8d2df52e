#!/usr/bin/env bash
# run-target.sh <target> <seed folder> <seconds> <work folder> [fresh]
# Runs one libFuzzer target for <seconds> over its seeds and the corpus it has grown in <work folder>/corpus
# (emptied first with "fresh", as ctest's smoke does), offline and bounded in time and memory. Prints one line
# with the executions, the corpus size and any crash, whose input libFuzzer saves in <work folder>/crashes.
# Fails when the target crashed or did not run.
set -uo pipefail
target=$1 seeds=$2 seconds=$3 work=$4
name=$(basename "$target")
[ "${5:-}" = fresh ] && rm -rf "$work"
mkdir -p "$work/corpus" "$work/crashes"
log=$work/log

# The targets write each input as a file: in memory when the machine has a memory file system, ten times faster
# than a disk.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
# The leak suppressions and UBSan options are built into the target (cmake/SanitizerOptions.cpp).
"$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
  -artifact_prefix="$work/crashes/" "$work/corpus" "$seeds" >"$log" 2>&1
status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
corpus=$(grep -o 'corp: [0-9]*/[0-9a-zA-Z]*' "$log" | tail -1 | sed 's/corp: //')
crashes=$(find "$work/crashes" -type f | sort)
line="$name: ${executions:-0} executions in ${seconds} s, corpus ${corpus:-?} (inputs/bytes)"
if [ -n "$crashes" ]; then
  echo "$line, CRASH, input saved as: $(echo $crashes)  (log: $log)"
  exit 1
fi
if [ $status -ne 0 ] || [ -z "$executions" ]; then
  echo "$line, FAILED with status $status (log: $log)"
  tail -40 "$log"
  exit 1
fi
echo "$line, no crash"
