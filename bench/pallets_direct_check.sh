#!/usr/bin/env bash
# Checks that zut-pallets-direct, the floor of the pallets' refresh, does the refresh's work, so
# that pallets_bench.sh compares like with like: on a demo target and three DBFs of a few rows
# written here, only what the target lacks is inserted (a pallet or service it has keeps its
# text), an empty department or article binds NULL, a missing department, article, tax rate,
# pallet or service is reported and its row skipped, a link to a service arriving in the same
# run finds it (services go before links), dates arrive as the database's, and a second run
# inserts nothing. Then --export writes from the demo's source the DBFs the refresh reads.
#
# usage: pallets_direct_check.sh --bin DIR
set -euo pipefail

bin="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/zut_pallets_direct_check_XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
expect() { # what, expected, actual
    if [ "$2" != "$3" ]; then
        printf 'pallets_direct_check: %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3" >&2
        failures=$((failures + 1))
    fi
}

demo="$work/demo"
"$bin/zut-tool" demo "$demo" --rows 200 >/dev/null
sql() { "$bin/zut-tool" sql --ini "$demo/MONITOR.INI" CILJ VORK TORAK51 "$1" | tail -n +2; }
add() { "$bin/zut-tool" dbf append "$demo/delo/$1.dbf" "${@:2}" >/dev/null; }

# Pallets: a new one, one without a department, one whose department the target lacks, and one
# the target has with another description.
add xp116pal CODE_116=NOVA "DESC_116=Nova paleta" SERV_116=D STAT_116=1 CODE_031=OKB
add xp116pal CODE_116=PRAZNA "DESC_116=Brez oddelka" SERV_116=N STAT_116=1
add xp116pal CODE_116=NEVR "DESC_116=Nevrologija" SERV_116=D STAT_116=1 CODE_031=NEV
add xp116pal CODE_116=LAB-OSN "DESC_116=Drugo besedilo" SERV_116=D STAT_116=1 CODE_031=OKB
# Services: a new one without an article, one whose article and one whose tax rate the target
# lacks, and one it has with another text.
add xp011nhc CODE_011=NOVA1 "OPIS_011=Nova storitev" TYPE_011=S KOL__011=2 CODE_170=DDV0 \
    DATOD011=01032024 "DATDO011=2030-12-31 00:00:00" STAT_011=1
add xp011nhc CODE_011=NOVA2 "OPIS_011=Brez artikla" CODE_170=DDV0 CODE_010=XXX STAT_011=1
add xp011nhc CODE_011=NOVA3 "OPIS_011=Brez davka" CODE_170=YYY CODE_010=MAT01 STAT_011=1
add xp011nhc CODE_011=L00001 "OPIS_011=Drugo besedilo" CODE_170=DDV0 CODE_010=MAT01 STAT_011=1
# Links: two of the new pallet (one to the service of this run), one of a pallet the target
# lacks, one to a refused service, and one the target has.
add xp116nhc CODE_116=NOVA CODE_011=NOVA1
add xp116nhc CODE_116=NOVA CODE_011=L00001
add xp116nhc CODE_116=XXX CODE_011=L00001
add xp116nhc CODE_116=NOVA CODE_011=NOVA2
add xp116nhc CODE_116=LAB-OSN CODE_011=L00001

"$bin/zut-pallets-direct" "$demo/delo" "$demo/CILJ/VORK.db" "$work/direct.rez" >"$work/out.txt"
counts() { tr -d '\r' <"$work/direct.rez" | grep -E "^ {16}$1" | tr -s ' \t' ' '; }
expect "pallets counted" " palete 4 2 0 1" "$(counts palete)"
expect "links counted" " povez. 5 2 0 2" "$(counts povez)"
expect "services counted" " storitve 4 1 0 2" "$(counts storitve)"
expect "the lines of the codes not found" \
    "Ni oddelka NEV|Ni artikla XXX|Ni davka YYY|Ni palete XXX|Ni storitve NOVA2" \
    "$(tr -d '\r' <"$work/direct.rez" | grep '^Ni ' | paste -sd '|')"
expect "the new pallets, one without a department" "NOVA|OKB|QAL PRAZNA||QAL" \
    "$(sql "select p.code_116, o.code_031, p.user_ipl from vork.ka116pal p left join vork.kr031org o on o.sifra031 = p.sifra031 where p.code_116 in ('NOVA', 'PRAZNA') order by 1" | tr '\t' '|' | paste -sd ' ')"
expect "the pallet the target has keeps its text" "Osnovni laboratorijski profil" \
    "$(sql "select desc_116 from vork.ka116pal where code_116 = 'LAB-OSN'")"
expect "the new service without an article, its tax and dates" "|DDV0|2|01.03.2024|31.12.2030" \
    "$(sql "select s.sifra010, d.code_170, s.kol__011, to_char(s.datod011,'DD.MM.YYYY'), to_char(s.datdo011,'DD.MM.YYYY') from vork.ka011nhc s, vork.pr170dk0 d where d.sifra170 = s.sifra170 and s.code_011 = 'NOVA1'" | tr '\t' '|')"
expect "the service the target has keeps its text" "0" \
    "$(sql "select count(*) from vork.ka011nhc where opis_011 = 'Drugo besedilo'")"
expect "the new pallet's links find it and the service of this run" "L00001 NOVA1" \
    "$(sql "select s.code_011 from vork.po116nhc l, vork.ka116pal p, vork.ka011nhc s where p.sifra116 = l.sifra116 and s.sifra011 = l.sifra011 and p.code_116 = 'NOVA' order by 1" | paste -sd ' ')"
expect "the link the target has is there once" "1" \
    "$(sql "select count(*) from vork.po116nhc l, vork.ka116pal p, vork.ka011nhc s where p.sifra116 = l.sifra116 and s.sifra011 = l.sifra011 and p.code_116 = 'LAB-OSN' and s.code_011 = 'L00001'")"
"$bin/zut-pallets-direct" "$demo/delo" "$demo/CILJ/VORK.db" "$work/again.rez" >>"$work/out.txt"
expect "a second run inserts nothing" " palete 4 0 0 1| povez. 5 0 0 2| storitve 4 0 0 2" \
    "$(tr -d '\r' <"$work/again.rez" | grep -E '^ {16}(palete|povez|storitve)' | tr -s ' \t' ' ' | paste -sd '|')"

# The export: the demo's pallets of xp_palet.str, the links and services only of those marked
# STORITVE (NEV-AMB is not), each service once.
mkdir "$work/izvoz"
cp "$demo/delo/xp_palet.str" "$work/izvoz/"
"$bin/zut-pallets-direct" --export "$demo/IZVOR/VORK.db" "$work/izvoz" >>"$work/out.txt"
records() { "$bin/zut-tool" dbf info "$work/izvoz/$1.dbf" | grep -i -m1 'records' | tr -dc '0-9'; }
pallets=$(grep -c '^###' "$work/izvoz/xp_palet.str")
expect "every pallet of the init file exported" "$pallets" "$(records xp116pal)"
expect "NEV-AMB without its links" "0" \
    "$("$bin/zut-tool" dbf dump "$work/izvoz/xp116nhc.dbf" | grep -c 'NEV-AMB' || true)"
expect "each service once" "$(records xp011nhc)" \
    "$("$bin/zut-tool" dbf dump "$work/izvoz/xp011nhc.dbf" | grep -oE '\b[LS][0-9]{5}\b' | sort -u | wc -l)"
if [ "$failures" -gt 0 ]; then
    cat "$work/out.txt" "$work/direct.rez" >&2
    exit 1
fi
echo "pallets_direct_check: zut-pallets-direct does the refresh's work"
