#!/usr/bin/env bash
# The refresh of the medical-data analyses (zut-batch REFRESH ANALIZEHC) against its floor,
# measured side by side in one run:
#   1. the refresh of N analyses, each with its XML document (2 KB to 200 KB of Slovenian text),
#      added by zut-analyses-setup to the demo's source and, every second of them (half of
#      those changed), to its target; PR908CXR.DBF and I_XML_X03.DBF with its memo file
#      prepared from IZVOR by zut-batch PREPARE ANALIZEHC, refreshed into CILJ; against
#      zut-analyses-direct, the same per-row work on the SQLite C API;
#   2. the same pair at N/10 analyses, and how the refresh scales from N/10 to N (rows and
#      document bytes grow alike: the sizes are spread over the same range);
#   3. peak memory of those two refreshes, which the largest document (200 KB) should bound: the
#      maximum RSS counts the pages of the memo file the DBF engine maps, so the anonymous
#      memory (heap and stacks) is sampled too.
# About 100 KB of document per analysis: the default 20,000 analyses make a memo file of about
# 2 GB (and twice that in the schema files), so the default is two runs, taking some minutes.
# Each pair runs in turns (ours, direct, direct, ours, ...) and the medians are compared; every
# run starts from a fresh copy of the target.
#
# zut-batch waits 500 ms before an unattended run and logs on, reads settings and the structure
# before its rows; that fixed cost is measured by the same command on empty DBFs into the same
# target and subtracted, so the "rows" ratios compare the work per row. The direct peer's own
# start-up is subtracted the same way. The whole-process ratios are printed too.
#
# usage: analyses_bench.sh [--quick] [--rows N] [--runs R] [--bin DIR] [--work DIR] [--keep]
set -eEuo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/measure.sh"
. "$(dirname "${BASH_SOURCE[0]}")/family_refresh_runs.sh"
family_bench_options analyses_bench.sh 20000 2 200 "$@"
require_programs analyses_bench.sh zut-tool zut-batch zut-analyses-setup zut-analyses-direct
family_bench_work analyses_bench

prepare_script=$(script prepare 'CONNECT VORK TORAK51 IZVOR' 'PREPARE ANALIZEHC')
refresh_script=$(script refresh 'CONNECT VORK TORAK51 CILJ' 'REFRESH ANALIZEHC')

# ---- set-up ------------------------------------------------------------------------------------
# A demo with `n` more analyses in DIR: its DBFs prepared from IZVOR (not timed), its untouched
# target kept as DIR/CILJ_TEMPLATE, and a settings file EMPTY.INI whose working directory holds
# the same two DBFs (and the memo file) without records (the fixed cost).
set_up() { # dir, analyses
    local demo="$1"
    echo "analyses_bench: setting up $2 analyses in $demo" >&2
    "$bin/zut-tool" demo "$demo" >/dev/null
    "$bin/zut-analyses-setup" "$demo/IZVOR/VORK.db" "$demo/CILJ/VORK.db" "$2" >>"$work/batch.log" 2>&1
    "$bin/zut-batch" --ini "$demo/MONITOR.INI" "@$prepare_script" >>"$work/batch.log" 2>&1
    cp -a "$demo/CILJ" "$demo/CILJ_TEMPLATE"
    mkdir -p "$demo/prazno"
    "$bin/zut-tool" dbf create "$demo/prazno/PR908CXR.DBF" POPRAVI=C1 SIFRA908=C11 SIFRD908=C11 \
        SIFRA055=C11 SIFRAX03=C11 DESC_908=C100 TYPE_908=C10 FILTR908=C250 DATE_908=C19 \
        STAT_908=C1 DATUMIPL=C19 USER_IPL=C10 CODE_908=C10 CODE_055=C10 >/dev/null
    "$bin/zut-tool" dbf create "$demo/prazno/I_XML_X03.DBF" POPRAVI=C1 SIFRAX03=C11 TYPE_X03=C10 \
        XML__003=M10 STAT_X03=C1 DATUMIPL=C19 USER_IPL=C10 >/dev/null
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
    timed "$1" "$bin/zut-analyses-direct" "$3/PR908CXR.DBF" "$3/I_XML_X03.DBF" \
        "$3/I_XML_X03.DBT" "$2/CILJ/VORK.db" "$work/direct.rez"
}

refresh_turns analyses_bench

anon_n="" anon_s=""
if [ -r /proc/self/status ]; then
    anon_s=$(peak_anon "$little")
    anon_n=$(peak_anon "$big")
fi

# Both refreshes must have done the same: the same new and changed analyses. The
# last run of ours (the memory run above) left its result file; the direct's is from its last
# run of N analyses.
fresh_target "$big"
timed last "$bin/zut-analyses-direct" "$big/delo/PR908CXR.DBF" "$big/delo/I_XML_X03.DBF" \
    "$big/delo/I_XML_X03.DBT" "$big/CILJ/VORK.db" "$work/direct.rez"
ours_rez="$big/delo/rezultati/OBR.rez"
novo_ours=$(grep -c '^NOVO :' "$ours_rez" || true)
popr_ours=$(grep -c '^POPR :' "$ours_rez" || true)
novo_direct=$(grep -c '^NOVO :' "$work/direct.rez" || true)
popr_direct=$(grep -c '^POPR :' "$work/direct.rez" || true)
records=$("$bin/zut-tool" dbf info "$big/delo/PR908CXR.DBF" | grep -i -m1 'records' | tr -dc '0-9')
memo_mib=$(du -m "$big/delo/I_XML_X03.DBT" | cut -f1)
small_memo_mib=$(du -m "$little/delo/I_XML_X03.DBT" | cut -f1)

# ---- report ------------------------------------------------------------------------------------
mn=$(median "${ours_n[@]}") m0=$(median "${ours_0[@]}")
dn=$(median "${direct_n[@]}") d0=$(median "${direct_0[@]}")
ms=$(median "${ours_s[@]}") ms0=$(median "${ours_s0[@]}")
printf 'medical-data analyses refresh, %d analyses added to the demo, median of %d runs (seconds, whole processes)\n' \
    "$rows" "$runs"
printf '1. REFRESH ANALIZEHC of PR908CXR.DBF (%s records) and I_XML_X03.DBF (memo %s MiB) into the demo target\n' \
    "$records" "$memo_mib"
printf '   zut-batch REFRESH ANALIZEHC: %.3f, of which fixed (empty DBFs): %.3f\n' "$mn" "$m0"
printf '   direct SQLite C API:   %.3f, of which fixed (empty DBFs): %.3f\n' "$dn" "$d0"
printf '   new/changed analyses found: ours %s/%s, direct %s/%s\n' \
    "$novo_ours" "$popr_ours" "$novo_direct" "$popr_direct"
printf '   ratio ours/direct, rows only: %s (goal <= 1.3); whole processes: %s\n' \
    "$(ratio "$(minus "$mn" "$m0")" "$(minus "$dn" "$d0")")" "$(ratio "$mn" "$dn")"
ds=$(median "${direct_s[@]}") ds0=$(median "${direct_s0[@]}")
printf '2. the same at %d analyses (memo %s MiB): zut-batch %.3f (fixed %.3f), direct %.3f (fixed %.3f)\n' "$small" \
    "$small_memo_mib" "$ms" "$ms0" "$ds" "$ds0"
printf '   ratio ours/direct at %d analyses, rows only: %s; whole processes: %s\n' "$small" \
    "$(ratio "$(minus "$ms" "$ms0")" "$(minus "$ds" "$ds0")")" "$(ratio "$ms" "$ds")"
printf '   ratio %d/%d analyses, rows only: %s (goal <= 11); whole processes: %s\n' "$rows" "$small" \
    "$(ratio "$(minus "$mn" "$m0")" "$(minus "$ms" "$ms0")")" "$(ratio "$mn" "$ms")"
printf '   the direct floor itself, %d/%d analyses, rows only: %s\n' "$rows" "$small" \
    "$(ratio "$(minus "$dn" "$d0")" "$(minus "$ds" "$ds0")")"
if [ "$have_time" = 1 ]; then
    printf '3. peak memory (max RSS with the mapped DBF and memo files, MiB; largest document 0.2) of REFRESH ANALIZEHC: %d analyses %s, %d analyses %s, fixed (empty DBFs) %s\n' \
        "$small" "$(mib "$(median "${ours_s_rss[@]}")")" "$rows" "$(mib "$(median "${ours_n_rss[@]}")")" \
        "$(mib "$(median "${ours_0_rss[@]}")")"
    printf '   direct (the DBFs read whole, one memo text at a time): %d analyses %s, %d analyses %s\n' "$small" \
        "$(mib "$(median "${direct_s_rss[@]}")")" "$rows" "$(mib "$(median "${direct_n_rss[@]}")")"
else
    printf '3. peak memory: /usr/bin/time not found, not measured\n'
fi
if [ -n "$anon_n" ]; then
    printf '   peak anonymous memory (without the mapped DBF files), MiB: %d analyses %s, %d analyses %s\n' \
        "$small" "$(mib "$anon_s")" "$rows" "$(mib "$anon_n")"
fi
if [ "$novo_ours" != "$novo_direct" ] || [ "$popr_ours" != "$popr_direct" ]; then
    echo "analyses_bench: ours and the direct refresh disagree about the rows" >&2
    exit 1
fi
