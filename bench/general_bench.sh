#!/usr/bin/env bash
# The general transfers against their peers, measured side by side in one run:
#   1. export (zut-batch PREPARE) of DEMO_SIFRANT into a DBF against GDAL's ogr2ogr writing the
#      same rows and columns from the same SQLite schema file into a DBF;
#   2. import (zut-batch REFRESH) of that DBF into a target holding half of the rows, a quarter
#      of those changed, against zut-general-direct, the same per-row work on the SQLite C API;
#   3. import of a table with four master references at N/10 and at N rows: how it scales;
#   4. peak memory of those two imports.
# Each pair runs in turns (ours, peer, ours, peer, ...) and the medians are compared.
#
# zut-batch waits 500 ms before an unattended run and logs on, reads settings and the structure
# before its rows; that fixed cost is measured by the same command on zero rows (an export with
# the filter "where 1=0", an import of an empty DBF into the same target) and subtracted, so the
# "rows" ratios compare the work per row. ogr2ogr's own start-up is subtracted the same way.
# The whole-process ratios are printed too.
#
# usage: general_bench.sh [--quick] [--rows N] [--runs R] [--bin DIR] [--work DIR] [--keep]
set -eEuo pipefail

rows=200000
runs=3
bin=""
work=""
keep=0
quick=0
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) quick=1; rows=2000; runs=1 ;;
        --rows) rows="$2"; shift ;;
        --runs) runs="$2"; shift ;;
        --bin) bin="$2"; shift ;;
        --work) work="$2"; shift ;;
        --keep) keep=1 ;;
        -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "general_bench.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ -n "$bin" ] || bin="$(cd "$(dirname "$0")/../build/bin" 2>/dev/null && pwd || true)"
for program in zut-tool zut-batch zut-general-direct; do
    if [ ! -x "$bin/$program" ]; then
        echo "general_bench.sh: $bin/$program not found (build it, or give --bin DIR)" >&2
        exit 2
    fi
done
# No dot in the path: a DBF name that holds a dot gets no .DBF added.
if [ -z "$work" ]; then
    work="$(mktemp -d "${TMPDIR:-/tmp}/zut_general_bench_XXXXXX")"
fi
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
trap 'echo "general_bench: a step failed; the last output:" >&2; tail -n 20 "$work"/*.log >&2 || true' ERR
small=$((rows / 10))
[ "$small" -ge 1 ] || small=1

have_ogr=0
command -v ogr2ogr >/dev/null 2>&1 && have_ogr=1
have_time=0
[ -x /usr/bin/time ] && /usr/bin/time -f %M true >/dev/null 2>&1 && have_time=1

demo="$work/demo"
delo="$demo/delo"
ini="$demo/MONITOR.INI"
tool() { "$bin/zut-tool" "$@"; }
sql() { tool sql --ini "$ini" "$@" >/dev/null; }
crlf() { sed 's/$/\r/' >"$1"; }

# ---- set-up ------------------------------------------------------------------------------------
echo "general_bench: setting up $rows rows in $work" >&2
tool demo "$demo" --rows "$rows" >/dev/null

# The import finds rows by their key; like a real installation the tables have an index on it.
{
    echo "create unique index vork.gb_sifrant_code on demo_sifrant (code)"
    # Four master tables and a table that refers to each of them by id, at N/10 and N rows.
    for m in 1 2 3 4; do
        echo "create table vork.gb_m$m (m$m number(10) not null primary key, code_m$m varchar2(10) not null)"
        echo "create unique index vork.gb_m${m}_code on gb_m$m (code_m$m)"
        echo "insert into vork.gb_m$m (m$m, code_m$m) select id, 'K$m-' || to_char(id) from vork.demo_sifrant where id <= 1000"
    done
    for t in a b; do
        echo "create table vork.gb_os_$t (id number(10) not null primary key, code varchar2(10) not null, naziv varchar2(60), m1 number(10), m2 number(10), m3 number(10), m4 number(10))"
        echo "create unique index vork.gb_os_${t}_code on gb_os_$t (code)"
    done
    echo "insert into vork.gb_os_a select id, code, naziv, mod(id,1000)+1, mod(id*7,1000)+1, mod(id*13,1000)+1, mod(id*31,1000)+1 from vork.demo_sifrant where id <= $small"
    echo "insert into vork.gb_os_b select id, code, naziv, mod(id,1000)+1, mod(id*7,1000)+1, mod(id*13,1000)+1, mod(id*31,1000)+1 from vork.demo_sifrant"
} | sql IZVOR VORK TORAK51

# Structure files and their DBFs. GB_PRAZEN is DEMO_SIFRANT's structure over an empty DBF: the
# import's fixed cost.
sifrant_str() {
    printf '%s\n' "TABELA=VORK.DEMO_SIFRANT" "KLJUC=CODE VARCHAR2" \
        "AUTO=ID begin:naslednji:=   vork.getSequence('DEMO_SIFRANT');end;" "STRUKTURA" \
        "CODE,,VARCHAR2,10,,,," "NAZIV,U,VARCHAR2,60,,,," "CENA,U,NUMBER,13,2,,," \
        "DATUM,U,DATE,19,,,,"
}
sifrant_str | crlf "$delo/GB_SIFRANT.str"
sifrant_str | crlf "$delo/GB_PRAZEN.str"
for t in GB_SIFRANT GB_PRAZEN; do
    tool dbf create "$delo/$t.DBF" POPRAVI=C1 CODE=C10 NAZIV=C60 CENA=C13 DATUM=C19 >/dev/null
done
for m in 1 2 3 4; do
    printf '%s\n' "TABELA=VORK.GB_M$m" "KLJUC=M$m INTEGER" "STRUKTURA" \
        "M$m,,INTEGER,10,,,," "CODE_M$m,,VARCHAR2,10,,,," | crlf "$delo/GB_M$m.str"
    tool dbf create "$delo/GB_M$m.DBF" POPRAVI=C1 "M$m=C10" "CODE_M$m=C10" >/dev/null
done
for t in A B; do
    printf '%s\n' "TABELA=VORK.GB_OS_$t" "KLJUC=CODE VARCHAR2" \
        "AUTO=ID begin:naslednji:=   vork.getSequence('GB_OS_$t');end;" "STRUKTURA" \
        "CODE,,VARCHAR2,10,,,," "NAZIV,U,VARCHAR2,60,,,," \
        "M1,U,INTEGER,10,,,CODE_M1,GB_M1" "M2,U,INTEGER,10,,,CODE_M2,GB_M2" \
        "M3,U,INTEGER,10,,,CODE_M3,GB_M3" "M4,U,INTEGER,10,,,CODE_M4,GB_M4" |
        crlf "$delo/GB_OS_$t.str"
    tool dbf create "$delo/GB_OS_$t.DBF" POPRAVI=C1 CODE=C10 NAZIV=C60 M1=C10 M2=C10 M3=C10 \
        M4=C10 >/dev/null
done

script() { # name, lines...
    local file="$work/$1.txt"
    shift
    printf '%s\n' "$@" | crlf "$file"
    echo "$file"
}
batch() { "$bin/zut-batch" --ini "$ini" "@$1" >>"$work/batch.log" 2>&1; }

# The master and referring tables' DBFs, exported once (not timed).
batch "$(script masters 'CONNECT VORK TORAK51 IZVOR' 'PREPARE GB_M1' 'PREPARE GB_M2' \
    'PREPARE GB_M3' 'PREPARE GB_M4' 'PREPARE GB_OS_A' 'PREPARE GB_OS_B')"

# The target: a copy of the source with half of the rows gone and a quarter of the rest changed;
# its master rows have ids of their own, so every reference must be translated.
target="$work/CILJ_TEMPLATE"
rm -rf "$target"
cp -a "$demo/IZVOR" "$target"
rm -rf "$demo/CILJ"
cp -a "$target" "$demo/CILJ"
{
    echo "delete from vork.demo_sifrant where mod(id,2)=0"
    echo "update vork.demo_sifrant set cena = cena + 1, naziv = substr(naziv, 1, 50) || ' (staro)' where mod(id,8)=1"
    for t in a b; do
        echo "delete from vork.gb_os_$t where mod(id,2)=0"
        echo "update vork.gb_os_$t set naziv = substr(naziv, 1, 50) || ' (staro)' where mod(id,8)=1"
        echo "update vork.gb_os_$t set m1 = m1 + 100000, m2 = m2 + 100000, m3 = m3 + 100000, m4 = m4 + 100000"
    done
    for m in 1 2 3 4; do
        echo "update vork.gb_m$m set m$m = m$m + 100000"
    done
} | sql CILJ VORK TORAK51
rm -rf "$target"
mv "$demo/CILJ" "$target"
fresh_target() { rm -rf "$demo/CILJ" && cp -a "$target" "$demo/CILJ"; }

export_script=$(script export 'CONNECT VORK TORAK51 IZVOR' 'PREPARE GB_SIFRANT')
export_empty=$(script export_empty 'CONNECT VORK TORAK51 IZVOR' 'PREPARE GB_SIFRANT "where 1=0"')
import_script=$(script import 'CONNECT VORK TORAK51 CILJ' 'REFRESH GB_SIFRANT')
import_empty=$(script import_empty 'CONNECT VORK TORAK51 CILJ' 'REFRESH GB_PRAZEN')
import_a=$(script import_a 'CONNECT VORK TORAK51 CILJ' 'REFRESH GB_OS_A')
import_b=$(script import_b 'CONNECT VORK TORAK51 CILJ' 'REFRESH GB_OS_B')

# ---- measuring ---------------------------------------------------------------------------------
. "$(dirname "${BASH_SOURCE[0]}")/measure.sh"

zut_batch=("$bin/zut-batch" --ini "$ini")
ogr_export() { # array name, where clause
    rm -f "$work"/ogr.*
    timed "$1" ogr2ogr -f "ESRI Shapefile" -lco ENCODING=CP1250 "$work/ogr.dbf" \
        "$demo/IZVOR/VORK.db" -nln ogr -sql "select code, naziv, cena, datum from demo_sifrant $2"
}
direct_import() { # array name, DBF
    fresh_target
    timed "$1" "$bin/zut-general-direct" "$2" "$demo/CILJ/VORK.db" "$work/direct.rez"
}

ours_x=() ours_x0=() ogr_x=() ogr_x0=()
ours_i=() ours_i0=() direct_i=() direct_i0=()
os_a=() os_b=()
for ((r = 0; r < runs; ++r)); do
    echo "general_bench: run $((r + 1)) of $runs" >&2
    # 1. export
    timed ours_x0 "${zut_batch[@]}" "@$export_empty"
    timed ours_x "${zut_batch[@]}" "@$export_script"
    if [ "$have_ogr" = 1 ]; then
        ogr_export ogr_x0 "where 1=0"
        ogr_export ogr_x ""
    fi
    # 2. import; ours and the floor take turns going first
    for who in $( ((r % 2 == 0)) && echo "ours direct" || echo "direct ours"); do
        if [ "$who" = ours ]; then
            fresh_target; timed ours_i0 "${zut_batch[@]}" "@$import_empty"
            fresh_target; timed ours_i "${zut_batch[@]}" "@$import_script"
        else
            direct_import direct_i0 "$delo/GB_PRAZEN.DBF"
            direct_import direct_i "$delo/GB_SIFRANT.DBF"
        fi
    done
    # 3. master references at N/10 and N rows
    fresh_target; timed os_a "${zut_batch[@]}" "@$import_a"
    fresh_target; timed os_b "${zut_batch[@]}" "@$import_b"
done

# Peak anonymous memory (heap and stacks, without the memory-mapped DBF files, whose pages count
# in the maximum RSS), sampled from /proc every 50 ms during one more run of each import.
peak_anon() { # script
    "${zut_batch[@]}" "@$1" >>"$work/out.log" 2>&1 &
    local pid=$! peak=0 kb
    while kill -0 "$pid" 2>/dev/null; do
        kb=$(awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
        sleep 0.05
    done
    wait "$pid"
    echo "$peak"
}
anon_a="" anon_b=""
if [ -r /proc/self/status ]; then
    fresh_target; anon_a=$(peak_anon "$import_a")
    fresh_target; anon_b=$(peak_anon "$import_b")
fi

# Both imports must have done the same: the same new and changed rows.
fresh_target
batch "$import_script"
ours_rez="$delo/rezultati/DEMO_SIFRANT.rez"
[ -f "$ours_rez" ] || ours_rez="$(find "$delo" -iname 'DEMO_SIFRANT.rez' | head -n 1)"
novo_ours=$(grep -c '^NOVO:' "$ours_rez" || true)
popr_ours=$(grep -c '^POPR:' "$ours_rez" || true)
novo_direct=$(grep -c '^NOVO:' "$work/direct.rez" || true)
popr_direct=$(grep -c '^POPR:' "$work/direct.rez" || true)
records=$(tool dbf info "$delo/GB_SIFRANT.DBF" 2>/dev/null | grep -i -m1 'records' | tr -dc '0-9' || true)

# ---- report ------------------------------------------------------------------------------------
mx=$(median "${ours_x[@]}") mx0=$(median "${ours_x0[@]}")
mi=$(median "${ours_i[@]}") mi0=$(median "${ours_i0[@]}")
md=$(median "${direct_i[@]}") md0=$(median "${direct_i0[@]}")
ma=$(median "${os_a[@]}") mb=$(median "${os_b[@]}")
printf 'general transfers, %d rows, median of %d runs (seconds, whole processes)\n' "$rows" "$runs"
printf '1. export of DEMO_SIFRANT (CODE, NAZIV, CENA, DATUM) into a DBF\n'
printf '   zut-batch PREPARE: %.3f, of which fixed (same run on 0 rows): %.3f\n' "$mx" "$mx0"
if [ "$have_ogr" = 1 ]; then
    mo=$(median "${ogr_x[@]}") mo0=$(median "${ogr_x0[@]}")
    printf '   ogr2ogr:           %.3f, of which fixed (same run on 0 rows): %.3f\n' "$mo" "$mo0"
    printf '   ratio ours/ogr2ogr, rows only: %s (goal <= 0.5); whole processes: %s\n' \
        "$(ratio "$(minus "$mx" "$mx0")" "$(minus "$mo" "$mo0")")" "$(ratio "$mx" "$mo")"
else
    printf '   ogr2ogr not found: the peer side is skipped (apt-get install gdal-bin)\n'
fi
printf '2. import of that DBF into a target holding half of the rows, a quarter of them changed\n'
printf '   zut-batch REFRESH:  %.3f, of which fixed (empty DBF): %.3f\n' "$mi" "$mi0"
printf '   direct SQLite C API: %.3f, of which fixed (empty DBF): %.3f\n' "$md" "$md0"
printf '   new/changed rows found: ours %s/%s, direct %s/%s (DBF records: %s)\n' \
    "$novo_ours" "$popr_ours" "$novo_direct" "$popr_direct" "${records:-?}"
printf '   ratio ours/direct, rows only: %s (goal <= 1.5); whole processes: %s\n' \
    "$(ratio "$(minus "$mi" "$mi0")" "$(minus "$md" "$md0")")" "$(ratio "$mi" "$md")"
printf '3. import with 4 master references: %d rows %.3f, %d rows %.3f\n' "$small" "$ma" "$rows" "$mb"
printf '   ratio %d/%d rows, rows only: %s (goal <= 11); whole processes: %s\n' "$rows" "$small" \
    "$(ratio "$(minus "$mb" "$mi0")" "$(minus "$ma" "$mi0")")" "$(ratio "$mb" "$ma")"
if [ "$have_time" = 1 ]; then
    printf '4. peak memory (max RSS, MiB) of the import with master references: %d rows %.1f, %d rows %.1f\n' \
        "$small" "$(awk -v k="$(median "${os_a_rss[@]}")" 'BEGIN { print k / 1024 }')" \
        "$rows" "$(awk -v k="$(median "${os_b_rss[@]}")" 'BEGIN { print k / 1024 }')"
    printf '   export %.1f MiB, import without references %.1f MiB, fixed (empty import) %.1f MiB\n' \
        "$(awk -v k="$(median "${ours_x_rss[@]}")" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="$(median "${ours_i_rss[@]}")" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="$(median "${ours_i0_rss[@]}")" 'BEGIN { print k / 1024 }')"
else
    printf '4. peak memory: /usr/bin/time not found, not measured\n'
fi
if [ -n "$anon_a" ]; then
    printf '   peak anonymous memory (without the mapped DBF files), MiB: %d rows %.1f, %d rows %.1f\n' \
        "$small" "$(awk -v k="$anon_a" 'BEGIN { print k / 1024 }')" \
        "$rows" "$(awk -v k="$anon_b" 'BEGIN { print k / 1024 }')"
fi
if [ "$novo_ours" != "$novo_direct" ] || [ "$popr_ours" != "$popr_direct" ]; then
    echo "general_bench: ours and the direct import disagree about the rows" >&2
    exit 1
fi
