# The runs a fixed family's refresh benchmark makes, sourced with measure.sh by each of them:
# the refresh (`ours`) and its floor (`direct`), both defined by the script, in turns over
# $runs rounds on the targets $big (N rows) and $little (N/10 rows), each with its fixed cost on
# empty DBFs; and the peak anonymous memory of one more refresh of a target. A script whose
# refresh ends with another status than 0 when all went as meant sets refresh_accepted_status.

# refresh_turns NAME: fills ours_n ours_0 direct_n direct_0 (N rows) and ours_s ours_s0
# direct_s direct_s0 (N/10 rows).
refresh_turns() {
    ours_n=() ours_0=() direct_n=() direct_0=() ours_s=() ours_s0=() direct_s=() direct_s0=()
    local r who
    for ((r = 0; r < runs; ++r)); do
        echo "$1: run $((r + 1)) of $runs" >&2
        # 1. N rows; ours and the floor take turns going first
        for who in $( ((r % 2 == 0)) && echo "ours direct" || echo "direct ours"); do
            if [ "$who" = ours ]; then
                ours ours_0 "$big" EMPTY.INI
                ours ours_n "$big" MONITOR.INI
            else
                direct direct_0 "$big" "$big/prazno"
                direct direct_n "$big" "$big/delo"
            fi
        done
        # 2. N/10 rows, with the fixed costs of that smaller target
        for who in $( ((r % 2 == 0)) && echo "ours direct" || echo "direct ours"); do
            if [ "$who" = ours ]; then
                ours ours_s0 "$little" EMPTY.INI
                ours ours_s "$little" MONITOR.INI
            else
                direct direct_s0 "$little" "$little/prazno"
                direct direct_s "$little" "$little/delo"
            fi
        done
    done
}

# Peak anonymous memory (heap and stacks, without the memory-mapped DBF files, whose pages count
# in the maximum RSS), sampled from /proc every 50 ms during one more run of each refresh.
peak_anon() { # demo dir
    fresh_target "$1"
    "$bin/zut-batch" --ini "$1/MONITOR.INI" "@$refresh_script" >>"$work/out.log" 2>&1 &
    local pid=$! peak=0 kb
    while kill -0 "$pid" 2>/dev/null; do
        kb=$(awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
        sleep 0.05
    done
    local status=0
    wait "$pid" || status=$?
    if [ "$status" != 0 ] && [ "$status" != "${refresh_accepted_status:-0}" ]; then
        return "$status"
    fi
    echo "$peak"
}

# family_bench_options SCRIPT ROWS RUNS QUICK_ROWS ARGS...: the options every family benchmark
# takes, into rows runs bin work keep; --help prints the script's opening comment.
family_bench_options() {
    local script="$1"
    rows="$2" runs="$3"
    local quick_rows="$4"
    shift 4
    bin="" work="" keep=0
    while [ $# -gt 0 ]; do
        case "$1" in
            --quick) rows="$quick_rows"; runs=1 ;;
            --rows) rows="$2"; shift ;;
            --runs) runs="$2"; shift ;;
            --bin) bin="$2"; shift ;;
            --work) work="$2"; shift ;;
            --keep) keep=1 ;;
            -h|--help) sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
            *) echo "$script: unknown option $1" >&2; exit 2 ;;
        esac
        shift
    done
}

# family_bench_work NAME: the working directory $work (a new temporary one unless --work gave
# it; removed at the end unless --keep), the last output shown when a step fails, $small (a
# tenth of the rows) and $have_time (whether /usr/bin/time gives the peak memory).
family_bench_work() {
    # No dot in the path: a DBF name that holds a dot gets no .DBF added.
    if [ -z "$work" ]; then
        work="$(mktemp -d "${TMPDIR:-/tmp}/zut_${1}_XXXXXX")"
    fi
    mkdir -p "$work"
    work="$(cd "$work" && pwd)"
    [ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
    trap 'echo "'"$1"': a step failed; the last output:" >&2; tail -n 20 "$work"/*.log >&2 || true' ERR
    small=$((rows / 10))
    [ "$small" -ge 1 ] || small=1
    have_time=0
    [ -x /usr/bin/time ] && /usr/bin/time -f %M true >/dev/null 2>&1 && have_time=1
}

# require_programs SCRIPT PROGRAM...: each in $bin (by default build/bin beside bench/), or the
# script ends with status 2 saying which is missing.
require_programs() {
    local script="$1" program
    shift
    [ -n "$bin" ] || bin="$(cd "$(dirname "$0")/../build/bin" 2>/dev/null && pwd || true)"
    bin="$(cd "$bin" 2>/dev/null && pwd || echo "$bin")"
    for program in "$@"; do
        if [ ! -x "$bin/$program" ]; then
            echo "$script: $bin/$program not found (build it, or give --bin DIR)" >&2
            exit 2
        fi
    done
}

# ---- a fixed family on the demo ----------------------------------------------------------------
# What the benchmarks of a fixed family's refresh on the demo share (groups_bench.sh,
# pallets_bench.sh). The script sets, before calling them:
#   name            its name for messages (groups_bench)
#   tables          the family's DBFs, without .dbf
#   prepare_script  the script file of zut-batch PREPARE from IZVOR
#   refresh_script  the script file of zut-batch REFRESH into CILJ
#   direct_program  the floor, called as PROGRAM WORK_DIRECTORY SCHEMA_FILE RESULT_FILE
#   family          how the report names the refresh (REFRESH GRUPE)
#   summary_pattern the lines of the refresh's summary that count rows (an extended regex)
# and $bin $work $rows $runs $have_time from family_bench_options and measure.sh.

crlf() { sed 's/$/\r/' >"$1"; }
script() { # name, lines...: a script file of zut-batch in $work
    local file="$work/$1.txt"
    shift
    printf '%s\n' "$@" | crlf "$file"
    echo "$file"
}
records_of() { "$bin/zut-tool" dbf info "$1" | grep -i -m1 'records' | tr -dc '0-9'; }
# The rows of the family's DBFs in a working directory.
file_rows() {
    local total=0 t
    for t in $tables; do
        total=$((total + $(records_of "$1/$t.dbf")))
    done
    echo "$total"
}

# demo_set_up DIR ROWS: a demo of ROWS rows in DIR, its DBFs prepared from IZVOR (not timed), its
# untouched target kept as DIR/CILJ_TEMPLATE, and a settings file EMPTY.INI whose working
# directory DIR/prazno holds the family's DBFs without records and no init file (the fixed
# cost). A function `after_prepare DIR` of the script, when there is one, runs after the export.
demo_set_up() {
    local demo="$1" t
    echo "$name: setting up a demo of $2 rows in $demo" >&2
    "$bin/zut-tool" demo "$demo" --rows "$2" >/dev/null
    mkdir -p "$demo/prazno"
    for t in $tables; do
        cp "$demo/delo/$t.dbf" "$demo/prazno/$t.dbf"
    done
    "$bin/zut-batch" --ini "$demo/MONITOR.INI" "@$prepare_script" >>"$work/batch.log" 2>&1
    if declare -F after_prepare >/dev/null; then
        after_prepare "$demo"
    fi
    cp -a "$demo/CILJ" "$demo/CILJ_TEMPLATE"
    sed "s|^CURR_SAVE_DIR=.*|CURR_SAVE_DIR=$demo/prazno/|" "$demo/MONITOR.INI" >"$demo/EMPTY.INI"
}
fresh_target() { rm -rf "$1/CILJ" && cp -a "$1/CILJ_TEMPLATE" "$1/CILJ"; }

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
    timed "$1" "$bin/$direct_program" "$3" "$2/CILJ/VORK.db" "$work/direct.rez"
}

# Whether this zut-batch refreshes the family: one run on the demo DIR, which writes its summary
# napGrupe.txt beside the files it read.
refreshes() { # demo dir
    rm -f "$1/delo/napGrupe.txt"
    local probe=()
    ours probe "$1" MONITOR.INI
    [ -s "$1/delo/napGrupe.txt" ]
}

# direct_turns: the floor alone in the rounds of refresh_turns (direct_n direct_0 direct_s
# direct_s0), where there is no refresh of ours to set beside it.
direct_turns() {
    direct_n=() direct_0=() direct_s=() direct_s0=()
    local r
    for ((r = 0; r < runs; ++r)); do
        echo "$name: run $((r + 1)) of $runs (the direct side only)" >&2
        direct direct_0 "$big" "$big/prazno"
        direct direct_n "$big" "$big/delo"
        direct direct_s0 "$little" "$little/prazno"
        direct direct_s "$little" "$little/delo"
    done
}

summary_lines() { tr -d '\r' <"$1" | grep -E "$summary_pattern" | tr -s ' \t' ' '; }

# refresh_report HAVE_REFRESH WHY: the figures of refresh_turns (or of direct_turns when
# HAVE_REFRESH is 0, saying WHY), and whether both sides counted alike; ends the script with 1
# when they did not. Needs a last run of the floor on N rows in $work/direct.rez and, with a
# refresh, its napGrupe.txt of N rows and anon_n anon_s from peak_anon.
refresh_report() {
    local have_refresh="$1" why="$2"
    local dn d0 ds ds0 mn m0 ms ms0
    dn=$(median "${direct_n[@]}") d0=$(median "${direct_0[@]}")
    ds=$(median "${direct_s[@]}") ds0=$(median "${direct_s0[@]}")
    printf '%s, demo of %d rows (%s rows in the DBFs; %d rows: %s), median of %d runs (seconds, whole processes)\n' \
        "$family" "$rows" "$(file_rows "$big/delo")" "$small" "$(file_rows "$little/delo")" "$runs"
    if [ "$have_refresh" = 0 ]; then
        echo "   $why: the direct side only"
        printf '   direct SQLite C API: %d rows %.3f (fixed %.3f), %d rows %.3f (fixed %.3f)\n' "$rows" \
            "$dn" "$d0" "$small" "$ds" "$ds0"
        printf '   the direct floor itself, %d/%d rows, rows only: %s\n' "$rows" "$small" \
            "$(ratio "$(minus "$dn" "$d0")" "$(minus "$ds" "$ds0")")"
        summary_lines "$work/direct.rez"
        return 0
    fi
    mn=$(median "${ours_n[@]}") m0=$(median "${ours_0[@]}")
    ms=$(median "${ours_s[@]}") ms0=$(median "${ours_s0[@]}")
    printf '1. %s of the DBFs into the demo target\n' "$family"
    printf '   zut-batch %s: %.3f, of which fixed (empty DBFs): %.3f\n' "$family" "$mn" "$m0"
    printf '   direct SQLite C API:     %.3f, of which fixed (empty DBFs): %.3f\n' "$dn" "$d0"
    printf '   ratio ours/direct, rows only: %s (goal <= 1.5); whole processes: %s\n' \
        "$(ratio "$(minus "$mn" "$m0")" "$(minus "$dn" "$d0")")" "$(ratio "$mn" "$dn")"
    printf '2. the same at %d rows: zut-batch %.3f (fixed %.3f), direct %.3f (fixed %.3f)\n' \
        "$small" "$ms" "$ms0" "$ds" "$ds0"
    printf '   ratio ours/direct at %d rows, rows only: %s; whole processes: %s\n' "$small" \
        "$(ratio "$(minus "$ms" "$ms0")" "$(minus "$ds" "$ds0")")" "$(ratio "$ms" "$ds")"
    printf '   ratio %d/%d rows, rows only: %s (goal <= 11); whole processes: %s\n' "$rows" "$small" \
        "$(ratio "$(minus "$mn" "$m0")" "$(minus "$ms" "$ms0")")" "$(ratio "$mn" "$ms")"
    printf '   the direct floor itself, %d/%d rows, rows only: %s\n' "$rows" "$small" \
        "$(ratio "$(minus "$dn" "$d0")" "$(minus "$ds" "$ds0")")"
    if [ "$have_time" = 1 ]; then
        printf '3. peak memory (max RSS with the mapped DBF files, MiB) of %s: %d rows %s, %d rows %s, fixed (empty DBFs) %s\n' \
            "$family" "$small" "$(mib "$(median "${ours_s_rss[@]}")")" "$rows" \
            "$(mib "$(median "${ours_n_rss[@]}")")" "$(mib "$(median "${ours_0_rss[@]}")")"
        printf '   direct (the DBFs read whole): %d rows %s, %d rows %s\n' "$small" \
            "$(mib "$(median "${direct_s_rss[@]}")")" "$rows" "$(mib "$(median "${direct_n_rss[@]}")")"
    else
        printf '3. peak memory: /usr/bin/time not found, not measured\n'
    fi
    if [ -n "$anon_n" ]; then
        printf '   peak anonymous memory (without the mapped DBF files), MiB: %d rows %s, %d rows %s\n' \
            "$small" "$(mib "$anon_s")" "$rows" "$(mib "$anon_n")"
    fi
    if [ "$(summary_lines "$big/delo/napGrupe.txt")" != "$(summary_lines "$work/direct.rez")" ]; then
        echo "$name: ours and the direct refresh disagree about the rows (vseh novih popr napak):" >&2
        diff <(summary_lines "$big/delo/napGrupe.txt") <(summary_lines "$work/direct.rez") >&2 || true
        exit 1
    fi
    echo "   both counted alike (vseh novih popr napak):"
    summary_lines "$work/direct.rez"
}
