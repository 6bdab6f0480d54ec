#!/usr/bin/env bash
# The general import through the Oracle client backend against the same import on the embedded
# backend, side by side in one run: zut-batch REFRESH of DEMO_SIFRANT (N rows) into a target
# holding half of them, a quarter of those changed, once with the target's alias naming its
# directory and once with it naming an Oracle database that the stand-in client library serves
# from the same directory. Both runs take turns and their medians are compared; the stand-in's
# round-trip counters give the round trips per imported row beside the statements per row.
#
# usage: oci_bench.sh --client LIB [--quick] [--rows N] [--runs R] [--bin DIR] [--work DIR] [--keep]
set -eEuo pipefail

rows=20000
runs=3
bin=""
work=""
client=""
keep=0
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) rows=1000; runs=1 ;;
        --rows) rows="$2"; shift ;;
        --runs) runs="$2"; shift ;;
        --bin) bin="$2"; shift ;;
        --work) work="$2"; shift ;;
        --client) client="$2"; shift ;;
        --keep) keep=1 ;;
        -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "oci_bench.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ -n "$bin" ] || bin="$(cd "$(dirname "$0")/../build/bin" 2>/dev/null && pwd || true)"
[ -n "$client" ] || client="$(dirname "$bin")/tests/oci/client/libclntsh.so"
for program in "$bin/zut-tool" "$bin/zut-batch" "$client"; do
    if [ ! -e "$program" ]; then
        echo "oci_bench.sh: $program not found (build the tests, or give --bin DIR / --client LIB)" >&2
        exit 2
    fi
done
client="$(cd "$(dirname "$client")" && pwd)/$(basename "$client")"
if [ -z "$work" ]; then
    work="$(mktemp -d "${TMPDIR:-/tmp}/zut_oci_bench_XXXXXX")"
fi
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
trap 'echo "oci_bench: a step failed; the last output:" >&2; tail -n 20 "$work"/*.log >&2 || true' ERR
have_time=0

demo="$work/demo"
delo="$demo/delo"
ini="$demo/MONITOR.INI"
tool() { "$bin/zut-tool" "$@"; }
sql() { tool sql --ini "$ini" "$@" >/dev/null; }
crlf() { sed 's/$/\r/' >"$1"; }

echo "oci_bench: setting up $rows rows in $work" >&2
tool demo "$demo" --rows "$rows" >/dev/null
echo "create unique index vork.ob_sifrant_code on demo_sifrant (code)" | sql IZVOR VORK TORAK51
printf '%s\n' "TABELA=VORK.DEMO_SIFRANT" "KLJUC=CODE VARCHAR2" \
    "AUTO=ID begin:naslednji:=   vork.getSequence('DEMO_SIFRANT');end;" "STRUKTURA" \
    "CODE,,VARCHAR2,10,,,," "NAZIV,U,VARCHAR2,60,,,," "CENA,U,NUMBER,13,2,,," \
    "DATUM,U,DATE,19,,,," | crlf "$delo/OB_SIFRANT.str"
tool dbf create "$delo/OB_SIFRANT.DBF" POPRAVI=C1 CODE=C10 NAZIV=C60 CENA=C13 DATUM=C19 >/dev/null

script() { # name, lines...
    local file="$work/$1.txt"
    shift
    printf '%s\n' "$@" | crlf "$file"
    echo "$file"
}
"$bin/zut-batch" --ini "$ini" "@$(script export 'CONNECT VORK TORAK51 IZVOR' 'PREPARE OB_SIFRANT')" \
    >>"$work/batch.log" 2>&1

target="$work/CILJ_TEMPLATE"
cp -a "$demo/IZVOR" "$demo/CILJ_NEW"
rm -rf "$demo/CILJ" && mv "$demo/CILJ_NEW" "$demo/CILJ"
{
    echo "delete from vork.demo_sifrant where mod(id,2)=0"
    echo "update vork.demo_sifrant set cena = cena + 1, naziv = substr(naziv, 1, 50) || ' (staro)' where mod(id,8)=1"
} | sql CILJ VORK TORAK51
mv "$demo/CILJ" "$target"
fresh_target() { rm -rf "$demo/CILJ" && cp -a "$target" "$demo/CILJ"; }

# The same target under a second alias that names an Oracle database.
printf '%s\n' "ORACLE_CLIENT = $client" "CILJ_OCI = oracle://localhost:1521/CILJ" \
    >>"$demo/ZUT_ALIASES.INI"
printf '%s\n' "CILJ = $demo/CILJ" >"$work/STAND_IN_DATABASES.INI"
export ZUT_STAND_IN_DATABASES="$work/STAND_IN_DATABASES.INI"

embedded=$(script embedded 'CONNECT VORK TORAK51 CILJ' 'REFRESH OB_SIFRANT')
oracle=$(script oracle 'CONNECT VORK TORAK51 CILJ_OCI' 'REFRESH OB_SIFRANT')

. "$(dirname "${BASH_SOURCE[0]}")/measure.sh"
zut_batch=("$bin/zut-batch" --ini "$ini")
ours_e=() ours_o=()
for ((r = 0; r < runs; ++r)); do
    echo "oci_bench: run $((r + 1)) of $runs" >&2
    for who in $( ((r % 2 == 0)) && echo "embedded oracle" || echo "oracle embedded"); do
        fresh_target
        if [ "$who" = embedded ]; then
            timed ours_e "${zut_batch[@]}" "@$embedded"
        else
            ZUT_STAND_IN_COUNTS="$work/counts" timed ours_o "${zut_batch[@]}" "@$oracle"
        fi
    done
done

# Both imports must have done the same, and every row must have arrived.
result() { grep -c "^$1:" "$(find "$delo" -iname 'DEMO_SIFRANT.rez' | head -n 1)" || true; }
fresh_target; "${zut_batch[@]}" "@$embedded" >>"$work/batch.log" 2>&1
novo_e=$(result NOVO) popr_e=$(result POPR)
fresh_target; "${zut_batch[@]}" "@$oracle" >>"$work/batch.log" 2>&1
novo_o=$(result NOVO) popr_o=$(result POPR)
count() { awk -v k="$1" '$1 == k { n = $2 } END { print n + 0 }' "$work/counts"; }
imported=$rows
trips=$(( $(count all) - $(count logon) - $(count logoff) ))
statements=$(( $(count execute) + $(count commit) + $(count rollback) + $(count lob_write) ))

me=$(median "${ours_e[@]}") mo=$(median "${ours_o[@]}")
printf 'general import of %d rows (%d new, %d changed), median of %d runs (seconds, whole processes)\n' \
    "$rows" "$novo_o" "$popr_o" "$runs"
printf '   embedded backend:                        %.3f\n' "$me"
printf '   Oracle client backend, stand-in library: %.3f\n' "$mo"
printf '   ratio Oracle client / embedded: %s\n' "$(ratio "$mo" "$me")"
printf '   round trips after the logon: %d for %d statements (%d fetches beyond the prefetched rows)\n' \
    "$trips" "$statements" "$(count fetch)"
printf '   per imported row: %s round trips, %s statements\n' \
    "$(ratio "$trips" "$imported")" "$(ratio "$statements" "$imported")"
if [ "$novo_e" != "$novo_o" ] || [ "$popr_e" != "$popr_o" ]; then
    echo "oci_bench: the two backends disagree about the rows ($novo_e/$popr_e against $novo_o/$popr_o)" >&2
    exit 1
fi
if [ "$trips" -gt "$statements" ]; then
    echo "oci_bench: more round trips than statements" >&2
    exit 1
fi
