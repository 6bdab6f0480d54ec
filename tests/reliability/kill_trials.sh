#!/usr/bin/env bash
# Kill trials on the scaled demo (zut-tool demo --rows N):
#   export  zut-batch preparing three general tables and the families SKS, PALETE and GRUPE
#           (--export-families LIST, or none) from IZVOR into the DBFs of delo/, killed with
#           kill -9 at a random moment;
#   import  zut-batch refreshing two general tables and the same families (--import-families)
#           from those DBFs into CILJ, killed the same way. The pallets come before the groups:
#           the groups link services the pallets bring, so in the other order a second run
#           links more than the first and no run is the end state.
# A random moment lies between 0 and the duration of an uninterrupted run, measured once. Every
# trial starts from a fresh copy of the same starting point. After each kill the databases pass
# SQLite's integrity check (zut-tool db check) and every DBF of the package reads back with its
# header count equal to its records (zut-tool dbf check); then the same run, uninterrupted, must
# converge to what one uninterrupted run from the starting point gave: the same rows in every
# table of CILJ (all columns, ids included) and the same records in every DBF.
#   concurrent  two imports of the same general table and family (DEMO_SIFRANT, SKS) into CILJ
#           started at once, each zut-batch with a working directory of its own; afterwards no
#           key may be in CILJ twice and CILJ must equal what one import gives. How the second
#           run ended (refused, waited for the first, or ran side by side) is counted.
# Prints the seed, the trials, failures and differences per kind; ends with 1 on any failure,
# difference or duplicate key, with 2 when it cannot start. The same --seed draws the same
# moments, as shares of the measured run (the runs themselves are timed by the machine, so a
# kill lands near, not exactly on, the same work). The working directory is kept when anything
# failed.
#
# usage: kill_trials.sh [--rows N] [--trials N] [--concurrent N] [--seed S] [--bin DIR]
#                       [--work DIR] [--keep] [--export-families LIST] [--import-families LIST]
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# require_programs, crlf and script (a zut-batch script file in $work) come from the benchmarks.
. "$here/../../bench/family_refresh_runs.sh"

rows=3000
trials=50
concurrent=20
seed=""
bin=""
work=""
keep=0
export_families=SKS,PALETE,GRUPE
import_families=SKS,PALETE,GRUPE
while [ $# -gt 0 ]; do
    case "$1" in
        --rows) rows="$2"; shift ;;
        --trials) trials="$2"; shift ;;
        --concurrent) concurrent="$2"; shift ;;
        --seed) seed="$2"; shift ;;
        --bin) bin="$2"; shift ;;
        --work) work="$2"; shift ;;
        --keep) keep=1 ;;
        --export-families) export_families="$2"; shift ;;
        --import-families) import_families="$2"; shift ;;
        -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "kill_trials.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
# "none": the general tables alone.
[ "$export_families" != none ] || export_families=""
[ "$import_families" != none ] || import_families=""
[ -n "$bin" ] || bin="$here/../../build/bin"
require_programs kill_trials.sh zut-tool zut-batch
[ -n "$seed" ] || seed=$(( $(date +%s%N) % 2147483647 ))
RANDOM=$seed

# No dot in the path: a DBF name that holds a dot gets no .DBF added.
[ -n "$work" ] || work="$(mktemp -d "${TMPDIR:-/tmp}/zut_kill_trials_XXXXXX")"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
run="$work/run"             # where every run happens (the settings name its directories)
log="$work/trials.log"      # what the programs printed
anything_failed=0
running=()                  # zut-batch processes of ours not yet waited for

# Ends the runs still going (an interrupted script leaves none behind), and removes the working
# directory unless it was asked for or something failed.
finish() {
    local pid
    for pid in "${running[@]}" $(strays); do
        kill -9 "$pid" 2>/dev/null
    done
    if [ "$keep" = 1 ] || [ "$anything_failed" = 1 ]; then
        echo "kill_trials: the working directory is kept: $work" >&2
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
trap 'exit 130' INT TERM

die() { echo "kill_trials: $*; the last output:" >&2; tail -n 20 "$log" >&2; anything_failed=1; exit 2; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
tool() { "$bin/zut-tool" "$@"; }
sql() { tool sql --ini "$run/MONITOR.INI" CILJ VORK TORAK51 "$@"; }
restore() { rm -rf "$run" && cp -a "$1" "$run"; }

# zut-batch processes with our working directory in their command line that are still there.
strays() {
    local p
    for p in $(pgrep -x zut-batch); do
        tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -qF "$work/" && echo "$p"
    done
}

# batch SETTINGS SCRIPT: one uninterrupted run; its status.
batch() {
    "$bin/zut-batch" --ini "$run/$1" "@$2" >>"$log" 2>&1
}

# ---- what a run leaves -------------------------------------------------------------------------
# A run stamps the rows it writes with its clock time (DATUMIPL), which no other run can give;
# every date and time from $runs_began on is written "<run time>". An older stamp stays as it
# is, so a row the run should have stamped and did not still differs.
mask_run_times() {
    LC_ALL=C awk -v since="$runs_began" '{
        line = $0; out = ""
        while (match(line, /[0-9][0-9]\.[0-9][0-9]\.[0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]/)) {
            stamp = substr(line, RSTART, RLENGTH)
            key = substr(stamp, 7, 4) substr(stamp, 4, 2) substr(stamp, 1, 2) substr(stamp, 12, 2) substr(stamp, 15, 2) substr(stamp, 18, 2)
            out = out substr(line, 1, RSTART - 1) (key >= since ? "<run time>" : stamp)
            line = substr(line, RSTART + RLENGTH)
        }
        print out line
    }'
}
# The tables of CILJ (all but the run history of OLMA_UTIL, which tells of every run), each
# with all its columns, rows sorted. The general tables number their new rows from a sequence,
# which, as a sequence of a real database does, keeps a number a killed run drew and never
# used: a gap, not a lost row. Their rows are compared in the order of their ids, without the
# ids themselves.
numbered_by_sequence=" VORK.DEMO_SIFRANT VORK.DEMO_ODDELEK_OSEBA "
dump_target() {
    local table
    for table in $(sql "select owner || '.' || table_name from all_tables where owner <> 'OLMA_UTIL' order by 1" |
        tail -n +2); do
        echo "== $table"
        if [[ "$numbered_by_sequence" == *" $table "* ]]; then
            local columns
            columns="$(sql "select column_name from all_tab_columns where owner = '${table%%.*}' and table_name = '${table#*.}' and column_name <> 'ID' order by column_id" |
                tail -n +2 | paste -sd,)"
            sql "select $columns from $table order by id" 2>&1 | mask_run_times
        else
            sql "select * from $table" 2>&1 | mask_run_times | LC_ALL=C sort
        fi
    done
}
# The files of the working directory by name, and every record of each DBF.
dump_package() {
    local file
    echo "== files"
    (cd "$run/delo" && find . -type f | LC_ALL=C sort)
    for file in $(find "$run/delo" -maxdepth 1 -type f -iname '*.dbf' | LC_ALL=C sort); do
        echo "== ${file#"$run"/}"
        tool dbf dump "$file" 2>&1 | mask_run_times
    done
}
dump_state() { dump_target; dump_package; }

# The checks right after a kill: each database opens and is sound, and every DBF of the
# package (not the new copies a run writes beside them, NAME~.DBF) reads back whole. Prints one
# line per problem.
check_after_kill() {
    local base file torn=""
    for base in IZVOR CILJ SKUPNA; do
        tool db check "$run/$base" >>"$log" 2>&1 || echo "database $base fails its integrity check"
    done
    for file in $(find "$run/delo" -maxdepth 1 -type f -iname '*.dbf' ! -iname '*~.dbf' | LC_ALL=C sort); do
        tool dbf check "$file" >>"$log" 2>&1 || torn+=" ${file##*/}"
    done
    [ -z "$torn" ] || echo "DBFs whose header count differs from their records:$torn"
}

# ---- the starting points and the references ----------------------------------------------------
echo "kill_trials: seed $seed; a demo of $rows rows in $work" >&2
tool demo "$run" --rows "$rows" >>"$log" 2>&1 || die "zut-tool demo failed"
# Every stamp from the next whole second on is a run's own.
runs_began=$(date -d @$(( $(date +%s) + 1 )) +%Y%m%d%H%M%S)
sleep 1.1
export_script=$(script export 'CONNECT VORK TORAK51 IZVOR' \
    'PREPARE KR031ORG,DEMO_SIFRANT,DEMO_ODDELEK_OSEBA' ${export_families:+"PREPARE $export_families"})
import_script=$(script import 'CONNECT VORK TORAK51 CILJ' \
    'REFRESH DEMO_SIFRANT,DEMO_ODDELEK_OSEBA' ${import_families:+"REFRESH $import_families"})
# The package every import starts from: what the imports read, SKS always (the concurrent
# imports refresh it).
package_families=$import_families
[[ ",$package_families," == *,SKS,* ]] || package_families="SKS${package_families:+,$package_families}"
package_script=$(script package 'CONNECT VORK TORAK51 IZVOR' \
    'PREPARE KR031ORG,DEMO_SIFRANT,DEMO_ODDELEK_OSEBA' "PREPARE $package_families")
concurrent_script=$(script concurrent 'CONNECT VORK TORAK51 CILJ' 'REFRESH DEMO_SIFRANT' 'REFRESH SKS')
# The second import of the concurrent trials works in delo2/ with a log of its own, into the
# same CILJ.
sed -e "s|^CURR_SAVE_DIR=.*|CURR_SAVE_DIR=$run/delo2/|" -e "s|^CURR_DIR_LOG=.*|CURR_DIR_LOG=$run/log2/|" \
    "$run/MONITOR.INI" >"$run/MONITOR2.INI"
mkdir -p "$run/log2"
cp -a "$run" "$work/start_export"

declare -A status duration
# reference KIND SCRIPT: one uninterrupted run from the starting point of KIND, timed; what it
# left is the reference of KIND.
reference() {
    restore "$work/start_$1"
    local start end st=0
    start=$(now_ms)
    batch MONITOR.INI "$2" || st=$?
    end=$(now_ms)
    status[$1]=$st
    duration[$1]=$((end - start))
    dump_state >"$work/reference_$1.txt"
}
reference export "$export_script"
[ "${status[export]}" = 0 ] || die "the uninterrupted export ended with status ${status[export]}"
restore "$work/start_export"
batch MONITOR.INI "$package_script" || die "the export of the imports' package failed"
rm -rf "$run/delo2" && cp -a "$run/delo" "$run/delo2"
cp -a "$run" "$work/start_import"
cp -a "$run" "$work/start_concurrent"
reference import "$import_script"
# zut-batch ends with 6 when it refused rows, and the demo holds rows meant to be refused.
case "${status[import]}" in 0|6) ;; *) die "the uninterrupted import ended with status ${status[import]}" ;; esac
reference concurrent "$concurrent_script"
case "${status[concurrent]}" in 0|6) ;; *) die "the uninterrupted import of DEMO_SIFRANT and SKS ended with status ${status[concurrent]}" ;; esac
printf 'kill trials on a demo of %d rows, seed %d (--seed %d draws the same moments)\n' "$rows" "$seed" "$seed"
printf 'families: export %s, import %s\n' "${export_families:-none}" "${import_families:-none}"
printf 'uninterrupted runs: export %d ms (status %d), import %d ms (status %d), DEMO_SIFRANT and SKS %d ms (status %d)\n' \
    "${duration[export]}" "${status[export]}" "${duration[import]}" "${status[import]}" \
    "${duration[concurrent]}" "${status[concurrent]}"

# ---- kill trials -------------------------------------------------------------------------------
# kill_trials KIND SCRIPT: $trials trials; prints the line of KIND.
kill_trials() {
    local kind="$1" batch_script="$2"
    local t share moment pid st rerun problems strays_left killed=0 failures=0 differences=0 first=""
    for ((t = 1; t <= trials; ++t)); do
        # A share of the run drawn here, not in a subshell: bash reseeds RANDOM in each
        # subshell, and only the script's own draws follow the seed.
        share=$(( ((RANDOM << 15) | RANDOM) * 1000 / (1 << 30) ))
        moment=$(( duration[$kind] * share / 1000 ))
        restore "$work/start_$kind"
        "$bin/zut-batch" --ini "$run/MONITOR.INI" "@$batch_script" >>"$log" 2>&1 &
        pid=$!
        running=("$pid")
        sleep "$(printf '%d.%03d' $((moment / 1000)) $((moment % 1000)))"
        kill -9 "$pid" 2>/dev/null
        st=0
        wait "$pid" 2>/dev/null || st=$?
        running=()
        # 137 is 128 + SIGKILL; any other status means the run ended before the kill.
        [ "$st" = 137 ] && killed=$((killed + 1))
        problems=$(check_after_kill)
        strays_left=$(strays)
        if [ -n "$strays_left" ]; then
            problems+=$'\n'"processes left: $strays_left"
            kill -9 $strays_left 2>/dev/null
        fi
        rerun=0
        batch MONITOR.INI "$batch_script" || rerun=$?
        [ "$rerun" = "${status[$kind]}" ] ||
            problems+=$'\n'"the re-run ended with status $rerun, the uninterrupted run with ${status[$kind]}"
        problems=$(sed '/^$/d' <<<"$problems")
        dump_state >"$work/trial.txt"
        local verdict="converged"
        if ! cmp -s "$work/reference_$kind.txt" "$work/trial.txt"; then
            differences=$((differences + 1))
            verdict="DIFFERS from the uninterrupted run (diff in $work/${kind}_$t.diff)"
            diff "$work/reference_$kind.txt" "$work/trial.txt" >"$work/${kind}_$t.diff"
            anything_failed=1
        fi
        if [ -n "$problems" ]; then
            failures=$((failures + 1))
            verdict="FAILED: $(paste -sd ';' <<<"$problems"); $verdict"
            anything_failed=1
        fi
        [ "$verdict" = converged ] || first="${first:-$kind trial $t, kill at $moment ms ($((share / 10)).$((share % 10))%): $verdict}"
        echo "$kind $t/$trials: kill at $moment ms, $((share / 10)).$((share % 10))% of the run (status $st): $verdict" >&2
    done
    printf '%-7s %d trials (%d killed, %d ended before the kill), %d failures, %d differences\n' \
        "$kind:" "$trials" "$killed" "$((trials - killed))" "$failures" "$differences"
    [ -z "$first" ] || echo "        first: $first"
}
kill_trials export "$export_script"
kill_trials import "$import_script"

# ---- concurrent imports ------------------------------------------------------------------------
# The rows of CILJ beyond the first of each key, in the tables the concurrent imports write (the
# demo's target holds some such keys of its own already: what one import leaves is the measure).
extra_rows_of_keys() {
    local n=0 query
    for query in \
        "select count(*) - 1 from vork.demo_sifrant group by code having count(*) > 1" \
        "select count(*) - 1 from vork.ka000hed group by sifra000 having count(*) > 1" \
        "select count(*) - 1 from vork.kg000ss0 group by sifra000, kljuc000 having count(*) > 1"; do
        n=$((n + $(sql "$query" | tail -n +2 | awk '{ n += $1 } END { print n + 0 }')))
    done
    echo "$n"
}
# The reference's tables alone: the part of dump_state before the package.
sed '/^== files$/,$d' "$work/reference_concurrent.txt" >"$work/reference_concurrent_target.txt"
restore "$work/start_concurrent"
batch MONITOR.INI "$concurrent_script"
reference_extra=$(extra_rows_of_keys)

# start_import NAME SETTINGS: one import in the background, its output in NAME.out, its status
# and the moment it ended in NAME.end.
start_import() {
    "$bin/zut-batch" --ini "$run/$2" "@$concurrent_script" >"$work/$1.out" 2>&1
    echo "$? $(now_ms)" >"$work/$1.end"
}
concurrent_trials() {
    local t st1 st2 end1 end2 extra how verdict
    local duplicates=0 trials_with_duplicates=0 differences=0 failures=0
    local refused=0 waited=0 side=0 refusal=""
    for ((t = 1; t <= concurrent; ++t)); do
        restore "$work/start_concurrent"
        start_import one MONITOR.INI &
        running=("$!")
        start_import two MONITOR2.INI &
        running+=("$!")
        wait "${running[@]}"
        running=()
        cat "$work/one.out" "$work/two.out" >>"$log"
        read -r st1 end1 <"$work/one.end"
        read -r st2 end2 <"$work/two.end"
        # A run that ended with 0 or 6 did its work; the other one is the second.
        if [[ "$st1" =~ ^[06]$ && "$st2" =~ ^[06]$ ]]; then
            if [ $((end1 > end2 ? end1 - end2 : end2 - end1)) -ge $((duration[concurrent] / 2)) ]; then
                how="waited"
                waited=$((waited + 1))
            else
                how="ran side by side"
                side=$((side + 1))
            fi
            how+=" (the two ended $((end1 > end2 ? end1 - end2 : end2 - end1)) ms apart)"
        elif [[ "$st1" =~ ^[06]$ || "$st2" =~ ^[06]$ ]]; then
            local second=one
            [[ "$st1" =~ ^[06]$ ]] && second=two
            how="refused (status $([ $second = one ] && echo "$st1" || echo "$st2"))"
            refused=$((refused + 1))
            [ -n "$refusal" ] || refusal=$(grep -m1 -v '^ *$' "$work/$second.out")
        elif [ "$st1" = 5 ] && [ "$st2" = 5 ] && grep -q "že osvežuje" "$work/one.out" &&
            grep -q "že osvežuje" "$work/two.out"; then
            # Each took one of the tables first and was refused the one the other held: every
            # table was refreshed once, which the comparison below checks.
            how="and the first were each refused the table the other held (status 5 and 5)"
            refused=$((refused + 1))
            [ -n "$refusal" ] || refusal=$(grep -m1 -v '^ *$' "$work/two.out")
        else
            how="FAILED: neither import did its work (status $st1 and $st2)"
            failures=$((failures + 1))
            anything_failed=1
        fi
        extra=$(( $(extra_rows_of_keys) - reference_extra ))
        if [ "$extra" != 0 ]; then
            duplicates=$((duplicates + extra))
            trials_with_duplicates=$((trials_with_duplicates + 1))
            anything_failed=1
        fi
        verdict="equals one import"
        dump_target >"$work/trial.txt"
        if ! cmp -s "$work/reference_concurrent_target.txt" "$work/trial.txt"; then
            differences=$((differences + 1))
            verdict="DIFFERS from one import (diff in $work/concurrent_$t.diff)"
            diff "$work/reference_concurrent_target.txt" "$work/trial.txt" >"$work/concurrent_$t.diff"
            anything_failed=1
        fi
        if [ -n "$(strays)" ]; then
            how+="; processes left: $(strays)"
            failures=$((failures + 1))
            anything_failed=1
        fi
        echo "concurrent $t/$concurrent: the second run $how; $extra duplicate keys; $verdict" >&2
    done
    printf 'concurrent: %d trials, %d duplicate keys (in %d trials), %d differences from one import, %d failures\n' \
        "$concurrent" "$duplicates" "$trials_with_duplicates" "$differences" "$failures"
    printf '            the second run: refused %d, waited %d, ran side by side %d\n' "$refused" "$waited" "$side"
    [ -z "$refusal" ] || echo "            the first refusal said: $refusal"
}
concurrent_trials

if [ "$anything_failed" = 1 ]; then
    echo "kill_trials: FAILED (seed $seed)"
    exit 1
fi
echo "kill_trials: all converged (seed $seed)"
