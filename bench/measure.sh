# What the benchmark scripts measure with, sourced by each of them: wall time and peak memory
# of a whole program run, medians and ratios. `timed` needs $work (where out.log and the rss
# file go) and $have_time (1 when /usr/bin/time can give the peak RSS) of the script.

now() { date +%s%N; }
# Runs a program, appends its wall seconds to the named array (and its peak RSS in KiB to
# NAME_rss when /usr/bin/time is there), and returns the program's exit status. Its output goes
# to out.log.
timed() {
    local into="$1"
    shift
    local start end rssfile="$work/rss" status=0
    start=$(now)
    if [ "$have_time" = 1 ]; then
        /usr/bin/time -f %M -o "$rssfile" "$@" >>"$work/out.log" 2>&1 || status=$?
    else
        "$@" >>"$work/out.log" 2>&1 || status=$?
    fi
    end=$(now)
    eval "$into+=($(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }'))"
    if [ "$have_time" = 1 ]; then
        eval "${into}_rss+=($(tail -n 1 "$rssfile"))"
    fi
    return "$status"
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a - b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
