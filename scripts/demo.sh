#!/usr/bin/env bash
# A DBF round trip to look at: makes demo/SIFRANT.DBF (with its memo file) in the repository
# through zut-tool, fills it with Slovenian text and shows what the file holds; then the
# complete demo setup in demo/setup (zut-tool demo), a look at its source and target
# databases, and a run of its general tables' script through zut-batch with the result files
# and log lines it leaves. The demo folder is made anew on every run.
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

# The complete demo setup: the source database IZVOR, the target CILJ whose data differ from it
# in every way a transfer handles, SKUPNA with two installations, MONITOR.INI and the alias
# file; then a look at IZVOR and CILJ side by side through zut-tool sql.
setup="$demo/setup"
"$tool" demo "$setup"
echo
ini="$setup/MONITOR.INI"
sql() { "$tool" sql --ini "$ini" "$1" VORK TORAK51 "$2"; }

groups="select code_061, desc_061, type_061, to_char(datumipl,'DD.MM.YYYY HH24:MI:SS') datumipl, sifra061 from vork.ka061grp order by code_061"
services="select p.code_116, s.code_011, s.opis_011 from vork.ka116pal p, vork.po116nhc l, vork.ka011nhc s where l.sifra116=p.sifra116 and s.sifra011=l.sifra011 and p.code_116 in ('LAB-OSN','KARDIO') order by 1, 2"
for alias in IZVOR CILJ; do
  echo "== $alias: work groups (CILJ lacks some, holds others older, newer or changed, under ids of its own)"
  sql "$alias" "$groups"
  echo
  echo "== $alias: services of two pallets"
  sql "$alias" "$services"
  echo
done

printf '%-26s %8s %8s\n' "Rows" IZVOR CILJ
for table in KA000HED KG000SS0 KA900REP KA901RAT KA007PAR PR107PAR PR908CXR KA011NHC KA116PAL \
  KA061GRP KA060AK0 KA055HC0 KA055LAB KA023GRP DEMO_SIFRANT DEMO_ODDELEK_OSEBA; do
  count="select count(*) from vork.$table"
  printf '%-26s %8s %8s\n' "VORK.$table" "$(sql IZVOR "$count" | tail -n 1)" \
    "$(sql CILJ "$count" | tail -n 1)"
done
echo

# The programs look for MONITOR.INI and the alias file beside themselves when no --ini is
# given: put the demo's there, so that they reach the demo databases as they are.
bin="$(dirname "$tool")"
cp "$ini" "$bin/MONITOR.INI"
printf '# The demo databases (zut-tool demo, make demo).\r\nIZVOR = %s\r\nCILJ = %s\r\nSKUPNA = %s\r\n' \
  "$(pwd)/$setup/IZVOR" "$(pwd)/$setup/CILJ" "$(pwd)/$setup/SKUPNA" > "$bin/ZUT_ALIASES.INI"
echo "\$ zut-tool sql IZVOR VORK TORAK51 \"select count(*) from vork.kg000ss0\""
"$tool" sql IZVOR VORK TORAK51 "select count(*) from vork.kg000ss0"
echo

# The general tables: the demo script splosne.txt exports KR031ORG, DEMO_SIFRANT and
# DEMO_ODDELEK_OSEBA from IZVOR into the DBFs of delo/ and refreshes the last two in CILJ. The
# result files tell row by row what was new and what differed; the log has a line per table.
batch="$bin/zut-batch"
echo "\$ cd $setup && zut-batch --ini MONITOR.INI --report delo/rezultati/porocilo_splosne.html @splosne.txt IZVOR CILJ"
(cd "$setup" && "$batch" --ini MONITOR.INI --report delo/rezultati/porocilo_splosne.html \
  @splosne.txt IZVOR CILJ)
# The files are Windows-1250 with CR LF: lines are cut before the conversion, where a letter is
# one byte.
show() {
  tr -d '\r' < "$1" | LC_ALL=C awk '{ print (length($0) > 110 ? substr($0, 1, 107) "..." : $0) }' |
    iconv -f WINDOWS-1250 -t UTF-8
}
for result in "$setup"/delo/rezultati/*.rez; do
  echo "== ${result#"$setup"/}"
  show "$result"
done
echo "== log/OLMA_SYS.LOG"
show "$setup/log/OLMA_SYS.LOG"
# Every export leaves delo/ZUT_MANIFEST.json beside its files: a package per export with each
# file's records, size and SHA-256 digest. The refreshes above checked their files against it
# before they wrote anything, and their log lines name the package they applied (MANIFEST).
echo "== delo/ZUT_MANIFEST.json"
cat "$setup/delo/ZUT_MANIFEST.json"
echo "\$ sha256sum delo/DEMO_SIFRANT.DBF delo/DEMO_SIFRANT.DBT"
(cd "$setup" && sha256sum delo/DEMO_SIFRANT.DBF delo/DEMO_SIFRANT.DBT)

# The fixed families: prepared from IZVOR into delo/ and refreshed in CILJ, one refresh after
# another, each result file shown after its run (the print forms, the parameters and the
# analyses write the same OBR.rez). CILJ refuses one new form on purpose (its code belongs to
# another form there) and one new parameter (its second value names a type row of CILJ's own
# value), and two analyses cannot arrive (one lacks its item there, one has no XML document),
# so those runs end with status 6, rows refused; their result files name them and every other
# row. The groups travel from the init file delo/xg_grupe.str through ten files; CILJ lacks some
# departments, services and an activity they name, so that run too ends with status 6, and its
# summary napGrupe.txt names each row that did not arrive and each link the clean-up removed.
# The pallets follow from xp_palet.str (their summary replaces the groups' napGrupe.txt), and
# the groups 023 from XG_023.STR, summed up in napGrupe023.txt.
# batch_step NAME ITEMS RESULT...: the script NAME.txt with a refresh of ITEMS (or a
# preparation, when ITEMS begins with PREPARE), run, its status told, its result files (paths
# below delo/) shown.
batch_step() {
  local name="$1" command="$2"
  shift 2
  printf '%s\r\n' "$command" > "$setup/$name.txt"
  echo
  # A refresh leaves its report beside the result files; a preparation imports nothing.
  local report=()
  [[ "$command" == *PREPARE* ]] || report=(--report "delo/rezultati/porocilo_$name.html")
  echo "\$ cd $setup && zut-batch --ini MONITOR.INI ${report[*]} @$name.txt IZVOR CILJ    # $(tail -n 1 "$setup/$name.txt" | tr -d '\r')"
  local status=0
  (cd "$setup" && "$batch" --ini MONITOR.INI "${report[@]}" "@$name.txt" IZVOR CILJ) ||
    status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 6 ]; then
    echo "zut-batch ended with status $status" >&2
    exit "$status"
  fi
  [ "$status" -eq 0 ] || echo "(zut-batch status 6: rows were refused; each is named in the result file)"
  for result in "$@"; do
    echo "== delo/$result"
    show "$setup/delo/$result"
  done
}
batch_step druzine_priprava $'CONNECT VORK TORAK51 XXXXXS\r\nPREPARE SKS,OBR,PARAM,ANALIZEHC,GRUPE,PALETE,GRUPE023'
batch_step sifranti_obrazci $'CONNECT VORK TORAK51 XXXXXD\r\nREFRESH SKS,OBR' rezultati/SKS.rez rezultati/OBR.rez
batch_step parametri $'CONNECT VORK TORAK51 XXXXXD\r\nREFRESH PARAM' rezultati/OBR.rez
batch_step analize $'CONNECT VORK TORAK51 XXXXXD\r\nREFRESH ANALIZEHC' rezultati/OBR.rez
batch_step grupe $'CONNECT VORK TORAK51 XXXXXD\r\nREFRESH GRUPE' napGrupe.txt
batch_step palete $'CONNECT VORK TORAK51 XXXXXD\r\nREFRESH PALETE' napGrupe.txt
batch_step grupe023 $'CONNECT VORK TORAK51 XXXXXD\r\nREFRESH GRUPE023' napGrupe023.txt
echo "== log/OLMA_SYS.LOG (the families' lines)"
show "$setup/log/OLMA_SYS.LOG" | tail -n 38

# What a second refresh would still do, checked without writing at CILJ and at IZVOR itself in
# one run (--targets), and reported together: the report's matrix puts the installations side
# by side. Every run above left its report beside its result files too.
printf 'CONNECT VORK TORAK51 XXXXXD\r\nREFRESH SKS,OBR,PARAM,ANALIZEHC\r\nREFRESH DEMO_SIFRANT,DEMO_ODDELEK_OSEBA\r\n' \
  > "$setup/preverjanje.txt"
echo
echo "\$ cd $setup && zut-batch --ini MONITOR.INI --check-only --report delo/rezultati/porocilo_preverjanje.html --targets CILJ,IZVOR @preverjanje.txt IZVOR"
status=0
(cd "$setup" && "$batch" --ini MONITOR.INI --check-only \
  --report delo/rezultati/porocilo_preverjanje.html --targets CILJ,IZVOR @preverjanje.txt IZVOR) ||
  status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 6 ]; then
  echo "zut-batch ended with status $status" >&2
  exit "$status"
fi
echo "== the reports (HTML pages that open offline, and the same as CSV)"
ls "$setup"/delo/rezultati/porocilo_*
# The matrix report as a browser shows it, rendered by headless Chromium (installed by
# scripts/setup.sh) into build/rendered/demo_report.png.
if command -v chromium > /dev/null; then
  rendered="$(pwd)/build/rendered"
  mkdir -p "$rendered"
  chromium --headless --no-sandbox --disable-gpu --disable-dev-shm-usage \
    --screenshot="$rendered/demo_report.png" \
    --window-size=1280,1600 --user-data-dir="$rendered/chromium-profile" \
    "file://$(pwd)/$setup/delo/rezultati/porocilo_preverjanje.html" > /dev/null 2>&1 &&
    echo "rendered: build/rendered/demo_report.png" ||
    echo "chromium could not render the report; open it in a browser instead"
fi
