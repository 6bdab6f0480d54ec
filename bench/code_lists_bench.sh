#!/usr/bin/env bash
# The refresh of the common code lists (zut-batch REFRESH SKS) against its floor, measured side
# by side in one run:
#   1. the refresh of N values (demo scaled: KA000HED.DBF and KG000SS0.DBF prepared from IZVOR
#      by zut-batch PREPARE SKS, refreshed into CILJ) against zut-code-lists-direct, the same
#      per-row work on the SQLite C API;
#   2. the same pair on a demo of N/10 values, and how the refresh scales from N/10 to N;
#   3. peak memory of those two refreshes.
# Each pair runs in turns (ours, direct, direct, ours, ...) and the medians are compared; every
# run starts from a fresh copy of the target.
#
# zut-batch waits 500 ms before an unattended run and logs on, reads settings and the structure
# before its rows; that fixed cost is measured by the same command on empty DBFs into the same
# target and subtracted, so the "rows" ratios compare the work per row. The direct peer's own
# start-up is subtracted the same way. The whole-process ratios are printed too.
#
# usage: code_lists_bench.sh [--quick] [--rows N] [--runs R] [--bin DIR] [--work DIR] [--keep]
set -eEuo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/measure.sh"
. "$(dirname "${BASH_SOURCE[0]}")/family_refresh_runs.sh"
family_bench_options code_lists_bench.sh 100000 3 2000 "$@"
require_programs code_lists_bench.sh zut-tool zut-batch zut-code-lists-direct
family_bench_work code_lists_bench

prepare_script=$(script prepare 'CONNECT VORK TORAK51 IZVOR' 'PREPARE SKS')
refresh_script=$(script refresh 'CONNECT VORK TORAK51 CILJ' 'REFRESH SKS')

# ---- set-up ------------------------------------------------------------------------------------
# A demo of `n` values in DIR: its DBFs prepared from IZVOR (not timed), its untouched target
# kept as DIR/CILJ_TEMPLATE, and a settings file EMPTY.INI whose working directory holds the
# same two DBFs without records (the fixed cost).
set_up() { # dir, values
    local demo="$1"
    echo "code_lists_bench: setting up $2 values in $demo" >&2
    "$bin/zut-tool" demo "$demo" --rows "$2" >/dev/null
    "$bin/zut-batch" --ini "$demo/MONITOR.INI" "@$prepare_script" >>"$work/batch.log" 2>&1
    cp -a "$demo/CILJ" "$demo/CILJ_TEMPLATE"
    mkdir -p "$demo/prazno"
    "$bin/zut-tool" dbf create "$demo/prazno/KA000HED.DBF" POPRAVI=C1 SIFRA000=C10 DOL__000=C5 \
        DESC_000=C60 TYPE_000=C1 PROD1000=C20 PROD2000=C20 PROD3000=C20 PROD4000=C20 \
        STAT_000=C1 DATUMIPL=C19 USER_IPL=C10 >/dev/null
    "$bin/zut-tool" dbf create "$demo/prazno/KG000SS0.DBF" POPRAVI=C1 ID___000=C11 \
        SIFRA000=C10 KLJUC000=C20 OPIS_000=C100 OPIS1000=C100 STAT_000=C1 DATUMIPL=C19 \
        USER_IPL=C10 >/dev/null
    sed "s|^CURR_SAVE_DIR=.*|CURR_SAVE_DIR=$demo/prazno/|" "$demo/MONITOR.INI" >"$demo/EMPTY.INI"
}
big="$work/big"
little="$work/small"
set_up "$big" "$rows"
set_up "$little" "$small"

# ---- measuring ---------------------------------------------------------------------------------

ours() { # array name, demo dir, settings file
    fresh_target "$2"
    timed "$1" "$bin/zut-batch" --ini "$2/$3" "@$refresh_script"
}
direct() { # array name, demo dir, DBF directory
    fresh_target "$2"
    timed "$1" "$bin/zut-code-lists-direct" "$3/KA000HED.DBF" "$3/KG000SS0.DBF" \
        "$2/CILJ/VORK.db" "$work/direct.rez"
}

refresh_turns code_lists_bench

anon_n="" anon_s=""
if [ -r /proc/self/status ]; then
    anon_s=$(peak_anon "$little")
    anon_n=$(peak_anon "$big")
fi

# Both refreshes must have done the same: the same new and changed headers and values. The
# last run of ours (the memory run above) left its result file; the direct's is from its last
# run of N values.
fresh_target "$big"
timed last "$bin/zut-code-lists-direct" "$big/delo/KA000HED.DBF" "$big/delo/KG000SS0.DBF" \
    "$big/CILJ/VORK.db" "$work/direct.rez"
ours_rez="$big/delo/rezultati/SKS.rez"
novo_ours=$(grep -c '^NOVO:' "$ours_rez" || true)
popr_ours=$(grep -c '^POPR:' "$ours_rez" || true)
novo_direct=$(grep -c '^NOVO:' "$work/direct.rez" || true)
popr_direct=$(grep -c '^POPR:' "$work/direct.rez" || true)
records=$("$bin/zut-tool" dbf info "$big/delo/KG000SS0.DBF" | grep -i -m1 'records' | tr -dc '0-9')

# ---- report ------------------------------------------------------------------------------------
mn=$(median "${ours_n[@]}") m0=$(median "${ours_0[@]}")
dn=$(median "${direct_n[@]}") d0=$(median "${direct_0[@]}")
ms=$(median "${ours_s[@]}") ms0=$(median "${ours_s0[@]}")
printf 'common code lists refresh, %d values (demo scaled), median of %d runs (seconds, whole processes)\n' \
    "$rows" "$runs"
printf '1. REFRESH SKS of KA000HED.DBF and KG000SS0.DBF (%s value records) into the demo target\n' \
    "$records"
printf '   zut-batch REFRESH SKS: %.3f, of which fixed (empty DBFs): %.3f\n' "$mn" "$m0"
printf '   direct SQLite C API:   %.3f, of which fixed (empty DBFs): %.3f\n' "$dn" "$d0"
printf '   new/changed headers and values found: ours %s/%s, direct %s/%s\n' \
    "$novo_ours" "$popr_ours" "$novo_direct" "$popr_direct"
printf '   ratio ours/direct, rows only: %s (goal <= 1.3); whole processes: %s\n' \
    "$(ratio "$(minus "$mn" "$m0")" "$(minus "$dn" "$d0")")" "$(ratio "$mn" "$dn")"
ds=$(median "${direct_s[@]}") ds0=$(median "${direct_s0[@]}")
printf '2. the same at %d values: zut-batch %.3f (fixed %.3f), direct %.3f (fixed %.3f)\n' "$small" \
    "$ms" "$ms0" "$ds" "$ds0"
printf '   ratio ours/direct at %d values, rows only: %s; whole processes: %s\n' "$small" \
    "$(ratio "$(minus "$ms" "$ms0")" "$(minus "$ds" "$ds0")")" "$(ratio "$ms" "$ds")"
printf '   ratio %d/%d values, rows only: %s (goal <= 11); whole processes: %s\n' "$rows" "$small" \
    "$(ratio "$(minus "$mn" "$m0")" "$(minus "$ms" "$ms0")")" "$(ratio "$mn" "$ms")"
printf '   the direct floor itself, %d/%d values, rows only: %s\n' "$rows" "$small" \
    "$(ratio "$(minus "$dn" "$d0")" "$(minus "$ds" "$ds0")")"
if [ "$have_time" = 1 ]; then
    printf '3. peak memory (max RSS, MiB) of REFRESH SKS: %d values %s, %d values %s, fixed (empty DBFs) %s\n' \
        "$small" "$(mib "$(median "${ours_s_rss[@]}")")" "$rows" "$(mib "$(median "${ours_n_rss[@]}")")" \
        "$(mib "$(median "${ours_0_rss[@]}")")"
    printf '   direct (the DBF read whole): %d values %s, %d values %s\n' "$small" \
        "$(mib "$(median "${direct_s_rss[@]}")")" "$rows" "$(mib "$(median "${direct_n_rss[@]}")")"
else
    printf '3. peak memory: /usr/bin/time not found, not measured\n'
fi
if [ -n "$anon_n" ]; then
    printf '   peak anonymous memory (without the mapped DBF files), MiB: %d values %s, %d values %s\n' \
        "$small" "$(mib "$anon_s")" "$rows" "$(mib "$anon_n")"
fi
if [ "$novo_ours" != "$novo_direct" ] || [ "$popr_ours" != "$popr_direct" ]; then
    echo "code_lists_bench: ours and the direct refresh disagree about the rows" >&2
    exit 1
fi
