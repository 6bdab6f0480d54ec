#!/usr/bin/env bash
# The refresh of the pallets (zut-batch REFRESH PALETE: the pallets, their services and the links
# between them) against its floor, measured side by side in one run:
#   1. the refresh of a demo of N rows (zut-tool demo --rows N: the pallets grow with the rows,
#      a pallet with two services of its own for every three rows), its three DBFs prepared from
#      IZVOR by zut-batch PREPARE PALETE, refreshed into a fresh copy of CILJ; against
#      zut-pallets-direct, the same per-row work on the SQLite C API (lookups, existence, an
#      insert of what is missing with a new id, a commit per row; services before links);
#   2. the same pair at N/10 rows, and how the refresh scales from N/10 to N;
#   3. peak memory of those two refreshes (max RSS, and the anonymous memory sampled from /proc,
#      without the mapped DBF files).
# Each pair runs in turns (ours, direct, direct, ours, ...) and the medians are compared; every
# run starts from a fresh copy of the target. zut-batch's fixed cost (its wait before an
# unattended run, log-on, settings) is measured on empty DBFs and subtracted, so the "rows"
# ratios compare the work per row; the whole-process ratios are printed too.
#
# A zut-batch without the pallets' export (PREPARE PALETE writes no pallet) leaves the DBFs to
# zut-pallets-direct --export, which writes them from IZVOR as the export would; one without the
# refresh (REFRESH PALETE writes no napGrupe.txt beside the DBFs) leaves only the direct side:
# the script says so, measures the direct side, and ends without failing. When both sides ran,
# their counts must agree.
#
# usage: pallets_bench.sh [--quick] [--rows N] [--runs R] [--bin DIR] [--work DIR] [--keep]
set -eEuo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/measure.sh"
. "$(dirname "${BASH_SOURCE[0]}")/family_refresh_runs.sh"
family_bench_options pallets_bench.sh 50000 2 2000 "$@"
require_programs pallets_bench.sh zut-tool zut-batch zut-pallets-direct
family_bench_work pallets_bench

name=pallets_bench
tables="xp116pal xp116nhc xp011nhc"
prepare_script=$(script prepare 'CONNECT VORK TORAK51 IZVOR' 'PREPARE PALETE')
refresh_script=$(script refresh 'CONNECT VORK TORAK51 CILJ' 'REFRESH PALETE')
direct_program=zut-pallets-direct
family="REFRESH PALETE"
summary_pattern='^ {16}(palete|povez|storitve)'

# ---- set-up ------------------------------------------------------------------------------------
# Where PREPARE PALETE exported no pallet, the floor writes the three DBFs from IZVOR.
have_export=1
after_prepare() { # demo dir
    if [ "$(records_of "$1/delo/xp116pal.dbf")" = 0 ]; then
        have_export=0
        "$bin/zut-pallets-direct" --export "$1/IZVOR/VORK.db" "$1/delo" >>"$work/batch.log" 2>&1
    fi
}
big="$work/big"
little="$work/small"
demo_set_up "$big" "$rows"
demo_set_up "$little" "$small"
if [ "$have_export" = 0 ]; then
    echo "pallets_bench: zut-batch PREPARE PALETE exported no pallet: this zut-batch has no"
    echo "  pallets' export yet; zut-pallets-direct --export wrote the three DBFs from IZVOR."
fi

# ---- measuring ---------------------------------------------------------------------------------
have_refresh=1
refreshes "$little" || have_refresh=0
if [ "$have_refresh" = 1 ]; then
    refresh_turns pallets_bench
else
    echo "pallets_bench: zut-batch REFRESH PALETE wrote no napGrupe.txt: this zut-batch has no"
    echo "  pallets' refresh yet, so the ZUT side is not measured; the direct side alone follows."
    direct_turns
fi

anon_n="" anon_s=""
if [ "$have_refresh" = 1 ] && [ -r /proc/self/status ]; then
    anon_s=$(peak_anon "$little")
    anon_n=$(peak_anon "$big")
fi

# Both refreshes must have counted the same: the summary's lines of the three files. The last
# run of ours on N rows left its napGrupe.txt; the direct's is from a last run of N rows.
fresh_target "$big"
timed last "$bin/zut-pallets-direct" "$big/delo" "$big/CILJ/VORK.db" "$work/direct.rez"

# ---- report ------------------------------------------------------------------------------------
refresh_report "$have_refresh" \
    "this zut-batch has no pallets' refresh (REFRESH PALETE wrote no napGrupe.txt)"
