#!/usr/bin/env bash
# Runs one fuzz target over its seed corpus and then fuzzes it for a bounded time, in a fresh
# working directory outside the source tree (new inputs go there, the seeds stay as they are).
#   run_fuzz.sh TARGET SEED_DIR WORK_DIR SECONDS
# Prints one line: the target, its runs, coverage and crashes. A crash (any sanitizer report,
# an escaped exception, a timeout or running out of memory) leaves its input in
# WORK_DIR/artifacts, prints the report and fails.
set -uo pipefail

target=$1 seeds=$2 work=$3 seconds=$4
name=$(basename "$seeds")

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
log="$work/fuzz.log"
# The targets write each input as a file: in memory that costs a twentieth of a disk write.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" >"$log" 2>&1
status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
features=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
corpus=$(find "$work/corpus" -type f | wc -l)
crashes=$(find "$work/artifacts" -type f | wc -l)
echo "fuzz $name: ${seconds} s, runs ${runs:-?}, coverage ${coverage:-?} edges, features" \
  "${features:-?}, new inputs $corpus, crashes $crashes"

if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
  tail -n 60 "$log"
  ls "$work/artifacts"
  exit 1
fi
