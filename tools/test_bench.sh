#!/usr/bin/env bash
# test_bench.sh: a smoke run of the benchmarks (tiny N, about a minute with
# the build) so that they keep building and running.  Checks that the table,
# the plot and the figures are written with a row for every module in every
# host; asserts no timing.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bash bench/run.sh --smoke --out "$out"
for f in results.md times.png data.csv edge_cases.txt graded.txt; do
  [ -s "$out/$f" ] || { echo "test_bench: $f not written" >&2; exit 1; }
done
while read -r module; do
  [ -n "$module" ] || continue
  for row in "host,$module/bare," "host,$module/host," "octave,$module,"; do
    grep -q "^$row" "$out/data.csv" || { echo "test_bench: no figure $row" >&2; exit 1; }
  done
  grep -q "^nan_middle  *$module " "$out/edge_cases.txt" ||
    { echo "test_bench: no NaN time for $module" >&2; exit 1; }
done < build-bench/bench_modules.txt
echo "test_bench: smoke run wrote $(($(wc -l < "$out/data.csv") - 1)) figures"
