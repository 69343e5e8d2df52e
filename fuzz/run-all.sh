#!/usr/bin/env bash
# run-all.sh <fuzz build folder> <seconds>: every target for <seconds>, all at once (one process each, on the
# machine's cores), keeping each target's grown corpus and saved crashes in <build>/fuzz/runs/<target>.
# Prints one line per target; fails when any target crashed.
set -uo pipefail
build=$1 seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
pids=()
names=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  names+=("$name")
  bash "$here/run-target.sh" "$target" "$build/fuzz/seeds/${name#fuzz_}" "$seconds" "$build/fuzz/runs/$name" \
    >"$build/fuzz/runs-$name.txt" 2>&1 &
  pids+=($!)
done
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz"; exit 1; }
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=1
  cat "$build/fuzz/runs-${names[$i]}.txt"
done
exit $failed
