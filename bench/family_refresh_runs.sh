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
