#!/usr/bin/env bash
# The refresh of the groups and activities (zut-batch REFRESH GRUPE, ten linked tables) against
# its floor, measured side by side in one run:
#   1. the refresh of a demo of N rows (zut-tool demo --rows N: the groups grow with the rows,
#      about N rows over the ten tables), its ten DBFs prepared from IZVOR by zut-batch PREPARE
#      GRUPE, refreshed into a fresh copy of CILJ; against zut-groups-direct, the same per-row
#      work on the SQLite C API (lookups, existence, insert or update by the table's rule, a
#      commit per row, then the link clean-up);
#   2. the same pair at N/10 rows, and how the refresh scales from N/10 to N;
#   3. peak memory of those two refreshes (max RSS, and the anonymous memory sampled from /proc,
#      without the mapped DBF files).
# Each pair runs in turns (ours, direct, direct, ours, ...) and the medians are compared; every
# run starts from a fresh copy of the target.
#
# zut-batch waits 500 ms before an unattended run and logs on, reads settings and the structure
# before its rows; that fixed cost is measured by the same command on empty DBFs into the same
# target and subtracted, so the "rows" ratios compare the work per row. The direct peer's own
# start-up is subtracted the same way. The whole-process ratios are printed too.
#
# A zut-batch without the groups' export (PREPARE GRUPE writes no group) or refresh (REFRESH
# GRUPE writes no napGrupe.txt beside the DBFs) leaves only one side or nothing to measure: the
# script says so, measures what it can, and ends without failing.
#
# usage: groups_bench.sh [--quick] [--rows N] [--runs R] [--bin DIR] [--work DIR] [--keep]
set -eEuo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/measure.sh"
. "$(dirname "${BASH_SOURCE[0]}")/family_refresh_runs.sh"
family_bench_options groups_bench.sh 50000 2 2000 "$@"
require_programs groups_bench.sh zut-tool zut-batch zut-groups-direct
family_bench_work groups_bench

name=groups_bench
tables="xgk61grp xgk60ak0 xgo61grp xgo61spg xgk55hc0 xgo65hc0 xgo55shc xgk62nhc xgk55lab xgk62nhh"
prepare_script=$(script prepare 'CONNECT VORK TORAK51 IZVOR' 'PREPARE GRUPE')
refresh_script=$(script refresh 'CONNECT VORK TORAK51 CILJ' 'REFRESH GRUPE')
direct_program=zut-groups-direct
family="REFRESH GRUPE"
summary_pattern='^ {16}(GRUPE|AKTIVNOSTI|PO06|HC-ji|PO055|KA06|KA055)'

# ---- set-up ------------------------------------------------------------------------------------
big="$work/big"
little="$work/small"
demo_set_up "$big" "$rows"
demo_set_up "$little" "$small"

if [ "$(records_of "$big/delo/xgk61grp.dbf")" = 0 ]; then
    echo "groups_bench: zut-batch PREPARE GRUPE exported no group from the demo of $rows rows:"
    echo "  this zut-batch has no groups' export, so there is nothing to refresh; nothing measured."
    exit 0
fi

# ---- measuring ---------------------------------------------------------------------------------
have_refresh=1
refreshes "$little" || have_refresh=0
if [ "$have_refresh" = 1 ]; then
    refresh_turns groups_bench
else
    direct_turns
fi

anon_n="" anon_s=""
if [ "$have_refresh" = 1 ] && [ -r /proc/self/status ]; then
    anon_s=$(peak_anon "$little")
    anon_n=$(peak_anon "$big")
fi

# Both refreshes must have counted the same: the summary's lines of the ten tables. The last run
# of ours on N rows left its napGrupe.txt; the direct's is from a last run of N rows.
fresh_target "$big"
timed last "$bin/zut-groups-direct" "$big/delo" "$big/CILJ/VORK.db" "$work/direct.rez"

# ---- report ------------------------------------------------------------------------------------
refresh_report "$have_refresh" \
    "this zut-batch has no groups' refresh (REFRESH GRUPE wrote no napGrupe.txt)"
