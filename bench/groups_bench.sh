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
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# No dot in the path: a DBF name that holds a dot gets no .DBF added.
if [ -z "$work" ]; then
    work="$(mktemp -d "${TMPDIR:-/tmp}/zut_groups_bench_XXXXXX")"
fi
mkdir -p "$work"
work="$(cd "$work" && pwd)"
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
trap 'echo "groups_bench: a step failed; the last output:" >&2; tail -n 20 "$work"/*.log >&2 || true' ERR
small=$((rows / 10))
[ "$small" -ge 1 ] || small=1

have_time=0
[ -x /usr/bin/time ] && /usr/bin/time -f %M true >/dev/null 2>&1 && have_time=1

crlf() { sed 's/$/\r/' >"$1"; }
script() { # name, lines...
    local file="$work/$1.txt"
    shift
    printf '%s\n' "$@" | crlf "$file"
    echo "$file"
}
prepare_script=$(script prepare 'CONNECT VORK TORAK51 IZVOR' 'PREPARE GRUPE')
refresh_script=$(script refresh 'CONNECT VORK TORAK51 CILJ' 'REFRESH GRUPE')
tables="xgk61grp xgk60ak0 xgo61grp xgo61spg xgk55hc0 xgo65hc0 xgo55shc xgk62nhc xgk55lab xgk62nhh"

records_of() { "$bin/zut-tool" dbf info "$1" | grep -i -m1 'records' | tr -dc '0-9'; }
# The rows of the ten DBFs of a working directory.
file_rows() {
    local total=0 t
    for t in $tables; do
        total=$((total + $(records_of "$1/$t.dbf")))
    done
    echo "$total"
}

# ---- set-up ------------------------------------------------------------------------------------
# A demo of `n` rows in DIR: its ten DBFs prepared from IZVOR (not timed), its untouched target
# kept as DIR/CILJ_TEMPLATE, and a settings file EMPTY.INI whose working directory holds the ten
# DBFs without records and no xg_grupe.str (the fixed cost).
set_up() { # dir, rows
    local demo="$1" t
    echo "groups_bench: setting up a demo of $2 rows in $demo" >&2
    "$bin/zut-tool" demo "$demo" --rows "$2" >/dev/null
    mkdir -p "$demo/prazno"
    for t in $tables; do
        cp "$demo/delo/$t.dbf" "$demo/prazno/$t.dbf"
    done
    "$bin/zut-batch" --ini "$demo/MONITOR.INI" "@$prepare_script" >>"$work/batch.log" 2>&1
    cp -a "$demo/CILJ" "$demo/CILJ_TEMPLATE"
    sed "s|^CURR_SAVE_DIR=.*|CURR_SAVE_DIR=$demo/prazno/|" "$demo/MONITOR.INI" >"$demo/EMPTY.INI"
}
big="$work/big"
little="$work/small"
set_up "$big" "$rows"
set_up "$little" "$small"
fresh_target() { rm -rf "$1/CILJ" && cp -a "$1/CILJ_TEMPLATE" "$1/CILJ"; }

if [ "$(records_of "$big/delo/xgk61grp.dbf")" = 0 ]; then
    echo "groups_bench: zut-batch PREPARE GRUPE exported no group from the demo of $rows rows:"
    echo "  this zut-batch has no groups' export, so there is nothing to refresh; nothing measured."
    exit 0
fi

# ---- measuring ---------------------------------------------------------------------------------

# zut-batch ends with 6 when it refused rows, and the demo holds rows meant to be refused (codes
# the target lacks).
refresh_accepted_status=6
ours() { # array name, demo dir, settings file
    fresh_target "$2"
    timed "$1" "$bin/zut-batch" --ini "$2/$3" "@$refresh_script" ||
        [ $? = "$refresh_accepted_status" ]
}
direct() { # array name, demo dir, working directory with the DBFs
    fresh_target "$2"
    timed "$1" "$bin/zut-groups-direct" "$3" "$2/CILJ/VORK.db" "$work/direct.rez"
}

# Whether this zut-batch refreshes the groups at all: one run on the small demo. The refresh
# writes its summary napGrupe.txt beside the files it read.
rm -f "$little/delo/napGrupe.txt"
probe=()
ours probe "$little" MONITOR.INI
have_refresh=1
[ -s "$little/delo/napGrupe.txt" ] || have_refresh=0

if [ "$have_refresh" = 1 ]; then
    refresh_turns groups_bench
else
    # The floor alone, in the same rounds.
    direct_n=() direct_0=() direct_s=() direct_s0=()
    for ((r = 0; r < runs; ++r)); do
        echo "groups_bench: run $((r + 1)) of $runs (the direct side only)" >&2
        direct direct_0 "$big" "$big/prazno"
        direct direct_n "$big" "$big/delo"
        direct direct_s0 "$little" "$little/prazno"
        direct direct_s "$little" "$little/delo"
    done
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
summary_lines() { tr -d '\r' <"$1" | grep -E '^ {16}(GRUPE|AKTIVNOSTI|PO06|HC-ji|PO055|KA06|KA055)' |
    tr -s ' \t' ' '; }
records_n=$(file_rows "$big/delo")
records_s=$(file_rows "$little/delo")

# ---- report ------------------------------------------------------------------------------------
dn=$(median "${direct_n[@]}") d0=$(median "${direct_0[@]}")
ds=$(median "${direct_s[@]}") ds0=$(median "${direct_s0[@]}")
printf 'groups refresh, demo of %d rows (%s rows in the ten DBFs; %d rows: %s), median of %d runs (seconds, whole processes)\n' \
    "$rows" "$records_n" "$small" "$records_s" "$runs"
if [ "$have_refresh" = 0 ]; then
    echo "   this zut-batch has no groups' refresh (REFRESH GRUPE wrote no napGrupe.txt): the direct side only"
    printf '   direct SQLite C API: %d rows %.3f (fixed %.3f), %d rows %.3f (fixed %.3f)\n' "$rows" "$dn" \
        "$d0" "$small" "$ds" "$ds0"
    printf '   the direct floor itself, %d/%d rows, rows only: %s\n' "$rows" "$small" \
        "$(ratio "$(minus "$dn" "$d0")" "$(minus "$ds" "$ds0")")"
    summary_lines "$work/direct.rez"
    exit 0
fi
mn=$(median "${ours_n[@]}") m0=$(median "${ours_0[@]}")
ms=$(median "${ours_s[@]}") ms0=$(median "${ours_s0[@]}")
printf '1. REFRESH GRUPE of the ten DBFs into the demo target\n'
printf '   zut-batch REFRESH GRUPE: %.3f, of which fixed (empty DBFs): %.3f\n' "$mn" "$m0"
printf '   direct SQLite C API:     %.3f, of which fixed (empty DBFs): %.3f\n' "$dn" "$d0"
printf '   ratio ours/direct, rows only: %s (goal <= 1.5); whole processes: %s\n' \
    "$(ratio "$(minus "$mn" "$m0")" "$(minus "$dn" "$d0")")" "$(ratio "$mn" "$dn")"
printf '2. the same at %d rows: zut-batch %.3f (fixed %.3f), direct %.3f (fixed %.3f)\n' "$small" \
    "$ms" "$ms0" "$ds" "$ds0"
printf '   ratio ours/direct at %d rows, rows only: %s; whole processes: %s\n' "$small" \
    "$(ratio "$(minus "$ms" "$ms0")" "$(minus "$ds" "$ds0")")" "$(ratio "$ms" "$ds")"
printf '   ratio %d/%d rows, rows only: %s (goal <= 11); whole processes: %s\n' "$rows" "$small" \
    "$(ratio "$(minus "$mn" "$m0")" "$(minus "$ms" "$ms0")")" "$(ratio "$mn" "$ms")"
printf '   the direct floor itself, %d/%d rows, rows only: %s\n' "$rows" "$small" \
    "$(ratio "$(minus "$dn" "$d0")" "$(minus "$ds" "$ds0")")"
if [ "$have_time" = 1 ]; then
    printf '3. peak memory (max RSS with the mapped DBF files, MiB) of REFRESH GRUPE: %d rows %s, %d rows %s, fixed (empty DBFs) %s\n' \
        "$small" "$(mib "$(median "${ours_s_rss[@]}")")" "$rows" "$(mib "$(median "${ours_n_rss[@]}")")" \
        "$(mib "$(median "${ours_0_rss[@]}")")"
    printf '   direct (the DBFs read whole): %d rows %s, %d rows %s\n' "$small" \
        "$(mib "$(median "${direct_s_rss[@]}")")" "$rows" "$(mib "$(median "${direct_n_rss[@]}")")"
else
    printf '3. peak memory: /usr/bin/time not found, not measured\n'
fi
if [ -n "$anon_n" ]; then
    printf '   peak anonymous memory (without the mapped DBF files), MiB: %d rows %s, %d rows %s\n' \
        "$small" "$(mib "$anon_s")" "$rows" "$(mib "$anon_n")"
fi
ours_rez="$big/delo/napGrupe.txt"
if [ "$(summary_lines "$ours_rez")" != "$(summary_lines "$work/direct.rez")" ]; then
    echo "groups_bench: ours and the direct refresh disagree about the rows (vseh novih popr napak):" >&2
    diff <(summary_lines "$ours_rez") <(summary_lines "$work/direct.rez") >&2 || true
    exit 1
fi
echo "   both counted alike (vseh novih popr napak):"
summary_lines "$work/direct.rez"
