#!/usr/bin/env bash
# A DBF round trip to look at: makes demo/SIFRANT.DBF (with its memo file) in the repository
# through zut-tool, fills it with Slovenian text and shows what the file holds; then an
# embedded database in demo/BAZA answers Oracle-dialect SQL. The demo folder is made anew on
# every run.
#   usage: bash scripts/demo.sh BIN_DIR      (make demo passes build/bin)
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: bash scripts/demo.sh BIN_DIR" >&2
  exit 1
fi
tool="$(cd "$1" && pwd)/zut-tool"
cd "$(dirname "$0")/.."
demo=demo
table="$demo/SIFRANT.DBF"

rm -rf "$demo"
mkdir -p "$demo"

"$tool" dbf create "$table" SIFRA=N10 KODA=C10 NAZIV=C40 CENA=N12,2 DATUM=D AKTIVEN=L OPIS=M
echo

memo=$'Navodilo za uporabo čistilnega materiala v laboratoriju.\r\n'
for step in 1 2 3 4 5 6; do
  memo+="Korak $step: površine očistite s čistilom, počakajte pet minut in jih obrišite "
  memo+=$'s suho krpo. Ščetke in žičnike po uporabi sperite pod tekočo vodo.\r\n'
done
memo+='Opozorilo: hranite zunaj dosega otrok – ne mešajte z drugimi čistili!'

"$tool" dbf append "$table" SIFRA=1 KODA=ČIST-01 NAZIV="Čistilni material" CENA=12.50 \
  DATUM=20250314 AKTIVEN=T OPIS="$memo"
"$tool" dbf append "$table" SIFRA=2 KODA=ŠOLA NAZIV="Šola za življenje" CENA=0.00 \
  DATUM=20240901 AKTIVEN=T OPIS=$'Tečaj za bolnike s sladkorno boleznijo.\r\nVodi: dr. Žiga Čuk'
"$tool" dbf append "$table" SIFRA=3 KODA=ŽAR-60 NAZIV="Žarnica, 60 W, \"toplo bela\"" \
  CENA=3.99 DATUM=20231115 AKTIVEN=F
"$tool" dbf append "$table" SIFRA=4 KODA=ĆEV NAZIV="Ćevapčiči in đuveč (jedilnik)" CENA=8.40 \
  DATUM=20250102 AKTIVEN=T
"$tool" dbf append "$table" SIFRA=5 KODA=RČK NAZIV="Rokavice, nitril, vel. M" CENA=14.75 \
  DATUM=20250220 AKTIVEN=T OPIS="Škatla po 100 kosov."
echo

"$tool" dbf info "$table"
echo
"$tool" dbf dump "$table"
echo

# An embedded database answering Oracle-dialect SQL: an outer join and the dictionary.
"$tool" db create "$demo/BAZA" VORK=1
printf 'BAZA = BAZA\r\n' > "$demo/ZUT_ALIASES.INI"
"$tool" sql --ini "$demo/MONITOR.INI" BAZA VORK 1 <<'SQL'
create table vork.kr031org (sifra031 number(10) primary key, code_031 varchar2(10), naziv031 varchar2(60))
create table vork.ka116pal (sifra116 number(10) primary key, code_116 varchar2(10), sifra031 number(10), datumipl date)
insert into vork.kr031org values (1, 'LAB', 'Laboratorij za klinično kemijo')
insert into vork.ka116pal values (10, 'PAL1', 1, to_date('05032021 13:45:10','DD.MM.YYYY HH24:MI:SS'))
insert into vork.ka116pal values (11, 'PAL2', null, sysdate)
SQL
"$tool" sql --ini "$demo/MONITOR.INI" BAZA VORK 1 \
  "select pal.code_116, odd.code_031, odd.naziv031, to_char(pal.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.ka116pal pal, vork.kr031org odd where odd.sifra031(+)=pal.sifra031 and instr('PAL1,PAL2,' ,code_116||',')>0 order by 1"
echo
"$tool" sql --ini "$demo/MONITOR.INI" BAZA VORK 1 \
  "select table_name, column_name, data_type, data_length, data_precision, data_scale, nullable from all_tab_columns where owner='VORK' order by table_name, column_id"
