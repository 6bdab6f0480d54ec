#!/usr/bin/env bash
# Checks that zut-groups-direct, the floor of the groups' refresh, does the refresh's work, so
# that groups_bench.sh compares like with like: on a demo target and ten DBFs of a few rows
# written here, each table's rule (newer, always, different dates, the code service's user,
# never), the code lookups and their failures, new ids that later tables' links find, the
# laboratory setting's SIFRA069 kept by an update, the triggers on again, and the link clean-up
# (a link the files no longer pair is deleted, one whose activity the files leave out is kept).
#
# usage: groups_direct_check.sh --bin DIR
set -euo pipefail

bin="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/zut_groups_direct_check_XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
expect() { # what, expected, actual
    if [ "$2" != "$3" ]; then
        printf 'groups_direct_check: %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3" >&2
        failures=$((failures + 1))
    fi
}

demo="$work/demo"
"$bin/zut-tool" demo "$demo" --rows 200 >/dev/null
sql() { "$bin/zut-tool" sql --ini "$demo/MONITOR.INI" CILJ VORK TORAK51 "$1" | tail -n +2; }
add() { "$bin/zut-tool" dbf append "$demo/delo/$1.dbf" "${@:2}" >/dev/null; }

# Groups: a new one, one newer than the target's, one older, and a row without a code.
add xgk61grp CODE_061=NOVA "DESC_061=Nova skupina" TYPE_061=L STAT_061=1 \
    "DATUMIPL=05032024 10:00:00" USER_IPL=QAL
add xgk61grp CODE_061=BIOK "DESC_061=Biokemija po novem" TYPE_061=L STAT_061=1 \
    DATUMIPL=01012030 USER_IPL=QAL
add xgk61grp CODE_061=HEMA "DESC_061=Stara hematologija" TYPE_061=L STAT_061=1 \
    DATUMIPL=01012000 USER_IPL=QAL
add xgk61grp "DESC_061=Brez kode" DATUMIPL=01012030
# Activities: a new one without a department, one whose department the target lacks, and an
# older copy of one the target has (left alone, but in the files).
add xgk60ak0 CODE_060=ANOVA "OPIS_060=Nova aktivnost" TIP__060=L TRAJ_060=15 STAT_060=1 \
    DATUMIPL=05032024 USER_IPL=QAL
add xgk60ak0 CODE_060=ANEV CODE_031=NEV "OPIS_060=Nevrologija" TIP__060=K STAT_060=1 \
    DATUMIPL=05032024 USER_IPL=QAL
add xgk60ak0 CODE_060=A300 CODE_031=HEM "OPIS_060=Hemogram" TIP__060=L STAT_060=1 \
    DATUMIPL=01012000 USER_IPL=QAL
# Links: two new ones of the new group, one whose both ends the target lacks, one it has.
add xgo61grp CODE_061=NOVA CODE_060=ANOVA "DATUMIPL=05.03.2024 10:00:00" USER_IPL=QAL
add xgo61grp CODE_061=NOVA CODE_060=A100 "DATUMIPL=05.03.2024 10:00:00" USER_IPL=QAL
add xgo61grp CODE_061=XXX CODE_060=YYY "DATUMIPL=05.03.2024 10:00:00" USER_IPL=QAL
add xgo61grp CODE_061=BIOK CODE_060=A110 "DATUMIPL=05.03.2024 10:00:00" USER_IPL=QAL
# A department of the new group; a code found although the file is older; the code of the new
# group; a laboratory setting whose date differs; a code service of the same date by another
# user.
add xgo61spg CODE_061=NOVA CODE_031=OKB ORDR_061=1 PERF_061=D LABG_061=D DATUMIPL=05032024 \
    USER_IPL=QAL
add xgk55hc0 CODE_055=ALP "DESC_055=Alkalna fosfataza" STAT_055=1 COTXL055=2 DATUMIPL=01012000 \
    USER_IPL=QAL
add xgo65hc0 CODE_061=NOVA CODE_055=ALP ORDIN065=1 CARD_065=1 DATUMIPL=05032024 USER_IPL=QAL
add xgk55lab CODE_055=ALP IZVID055=BIO "REFMI055=0,5" REFMA055=2.25 STDEC055=2 SIFRA069=99 \
    "DATUMIPL=12042024 09:34:47" USER_IPL=QAL
add xgk62nhh CODE_055=ALT CODE_011=L00035 KOL1_062=1 STAT_062=1 "DATUMIPL=21032024 07:20:20" \
    USER_IPL=DRUGI
printf '###\r\nBIOK STORITVE\r\n###\r\nNOVA\r\n' >"$demo/delo/xg_grupe.str"
sql "update vork.ka055lab set sifra069 = 7 where sifra055 = (select sifra055 from vork.ka055hc0 where code_055 = 'ALP' and stat_055 = '1')" >/dev/null

"$bin/zut-groups-direct" "$demo/delo" "$demo/CILJ/VORK.db" "$work/direct.rez" >"$work/out.txt"
counts() { tr -d '\r' <"$work/direct.rez" | grep -E "^ {16}$1" | tr -s ' \t' ' '; }
expect "groups counted" " GRUPE 3 1 1 " "$(counts GRUPE)"
expect "activities counted" " AKTIVNOSTI 3 1 0 1" "$(counts AKTIVNOSTI)"
expect "activity links counted" " PO061GRP 4 2 0 1" "$(counts PO061GRP)"
expect "codes counted" " HC-ji 1 0 1 " "$(counts HC-ji)"
expect "code services counted" " KA062NHH 1 0 1 " "$(counts KA062NHH)"
expect "laboratory settings counted" " KA055LAB 1 0 1 " "$(counts KA055LAB)"
expect "the lines of the codes not found" "Ni oddelka NEV|Ni aktivnosti YYY|Ni grupe XXX" \
    "$(tr -d '\r' <"$work/direct.rez" | grep '^Ni ' | paste -sd '|')"
expect "the new group's links find it and its activity" "A100 ANOVA" \
    "$(sql "select a.code_060 from vork.po061grp p, vork.ka061grp g, vork.ka060ak0 a where p.sifra061 = g.sifra061 and a.sifra060 = p.sifra060 and g.code_061 = 'NOVA' order by 1" | paste -sd ' ')"
expect "the new activity has no department" "" \
    "$(sql "select sifra031 from vork.ka060ak0 where code_060 = 'ANOVA'")"
expect "the newer group updated, the older one not" "Biokemija po novem|Hematologija in koagulacija" \
    "$(sql "select desc_061 from vork.ka061grp where code_061 in ('BIOK', 'HEMA') order by code_061" | paste -sd '|')"
expect "the laboratory setting updated, its SIFRA069 kept" "12.04.2024 09:34:47|7|0.5" \
    "$(sql "select to_char(l.datumipl,'DD.MM.YYYY HH24:MI:SS'), l.sifra069, l.refmi055 from vork.ka055lab l, vork.ka055hc0 c where c.sifra055 = l.sifra055 and c.code_055 = 'ALP' and c.stat_055 = '1'" | tr '\t' '|')"
expect "the code service updated for its user" "DRUGI" \
    "$(sql "select h.user_ipl from vork.ka062nhh h, vork.ka055hc0 c where c.sifra055 = h.sifra055 and c.code_055 = 'ALT' and c.stat_055 = '1'")"
expect "the triggers on again" "ENABLED" \
    "$(sql "select distinct status from dba_triggers where trigger_name like 'BT%'")"
expect "the clean-up deleted BIOK-A300 and kept the links of activities left out" \
    "A100 A110 A200 A210" \
    "$(sql "select a.code_060 from vork.po061grp p, vork.ka061grp g, vork.ka060ak0 a where p.sifra061 = g.sifra061 and a.sifra060 = p.sifra060 and g.code_061 = 'BIOK' order by 1" | paste -sd ' ')"
if [ "$failures" -gt 0 ]; then
    cat "$work/out.txt" "$work/direct.rez" >&2
    exit 1
fi
echo "groups_direct_check: zut-groups-direct does the refresh's work"
