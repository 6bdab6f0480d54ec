// The help page's texts. They describe this program as it is built now.
#include "ui/simple_pages.h"

namespace zut::ui {

// Returns the command-line help as fixed HTML. QStringLiteral builds it at compile time, and the
// raw literal lets the quotes in the PREPARE example stand without escapes. The text covers the
// six positional parameters, whose meaning depends on whether the first names a script (@...) or
// is a single command, then the script commands, the check-only switch of the batch program and
// its exit codes 0 to 3. It is text only; nothing here enforces what it says.
QString helpCallParameters() {
    return QStringLiteral(R"(
<h3>Klicni parametri</h3>
<p>Program <b>zut</b> brez parametrov odpre okno za prijavo in čaka na delo z meniji.
S parametri teče samodejno: po prijavi počaka pol sekunde, izvede ukaze in se zapre.
Enako delo brez okna opravi <b>zut-batch</b> z istimi parametri.</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><th>Parameter</th><th>Pomen</th></tr>
<tr><td>1</td><td><tt>@DATOTEKA</tt>: skripta z ukazi, po en ukaz v vrstici; prva vrstica je
navadno <tt>CONNECT uporabnik geslo baza</tt>. <tt>@MU_...</tt> pomeni skripto, ki teče za
vsako instalacijo skupne baze.<br>Ali pa en sam ukaz, npr. <tt>REFRESH</tt>.</td></tr>
<tr><td>2</td><td>pri skripti: baza, ki nadomesti <tt>XXXXXS</tt> v vrsticah CONNECT (NULL: ne nadomesti);
pri ukazu: njegov prvi argument</td></tr>
<tr><td>3</td><td>pri skripti: baza, ki nadomesti ostale <tt>XXXXX...</tt>; pri ukazu: drugi argument</td></tr>
<tr><td>4</td><td>pri skripti: oznake pogojnih vrstic <tt>/OZNAKA_UKAZ</tt>, ki naj se izvedejo; pri ukazu: tretji argument</td></tr>
<tr><td>5</td><td>direktorij za datoteke in dnevnik (nadomesti nastavitev)</td></tr>
<tr><td>6</td><td>direktorij za dnevnik</td></tr>
</table>
<h4>Ukazi v skripti</h4>
<ul>
<li><tt>CONNECT uporabnik geslo baza</tt>: prijava. Geslo iz ene števke izbere vgrajeno ali shranjeno geslo.</li>
<li><tt>PREPARE seznam</tt>: priprava (izvoz); splošna tabela je ime njene strukturne datoteke brez
<tt>.str</tt>, lahko s filtrom v narekovajih: <tt>PREPARE KR031ORG "where stat_031 is null"</tt>.</li>
<li><tt>REFRESH seznam</tt>: osveževanje (uvoz) istih tabel v ciljni bazi.</li>
<li><tt>REPLIKACIJA</tt>: do konca skripte veljajo direktoriji za replikacijo; priprava vzame le vrstice,
spremenjene po zadnjem uspešnem osveževanju, osveževanje teče z izklopljenimi prožilci.</li>
<li><tt>SQL "stavek"</tt>: izvede stavek. <tt>LARGERB ON|OFF</tt>: velik segment za razveljavitev.</li>
</ul>
<p><b>zut-batch --check-only</b> vsa osveževanja le preveri. Izhodna koda zut-batch: 0 normalen konec,
1 napaka je končala delo, 2 napačni parametri, 3 prijava ni uspela.</p>
)");
}

// Returns the preparation help: first building a .str structure with the columns to transfer and
// to update, the key, the auto-numbered column and the statement for new numbers, then running
// Priprava with an optional WHERE/ORDER BY filter. The captions it quotes, such as the menu item
// "Kreiranje strukture za splošne tabele" and the buttons Priprava, Prekini and Pregled DBF, are
// the ones set on the menus and the export page, so a renamed caption needs the same change here.
QString helpPreparation() {
    return QStringLiteral(R"(
<h3>Priprava podatkov</h3>
<p>Priprava prepiše izbrane vrstice tabele v izvorni bazi v tabelo DBF v delovnem direktoriju
(<i>Nastavitev &rsaquo; Pot za datoteke</i>). Direktorij z datotekami DBF nato prenesete na ciljno
instalacijo in tam zaženete osveževanje.</p>
<h4>Splošne tabele</h4>
<ol>
<li>Strukturo prenosa naredite v <i>Priprava &rsaquo; Kreiranje strukture za splošne tabele</i>:
izberite lastnika in tabelo, označite kolone za prenos (PR) in za popravljanje (UPD), ključ,
kolono s samodejnim številčenjem in stavek za nove številke (<tt>GETSEQUENCE</tt>,
<tt>NEXTVAL</tt> ali <tt>MAX(...)</tt>). Kolona, ki kaže na drugo tabelo, dobi odvisno kolono
(kodo, enako v obeh instalacijah) in odvisno tabelo. <i>Pripravi</i> pokaže besedilo strukture,
<i>Shrani</i> ga zapiše v datoteko <tt>.str</tt> in naredi prazno tabelo DBF.</li>
<li>V <i>Priprava &rsaquo; Splošne tabele</i> izberite strukturno datoteko, po želji vpišite filter
(<tt>WHERE ... ORDER BY ...</tt>) in pritisnite <i>Priprava</i>. Števec kaže zapisane vrstice,
<i>Prekini</i> ustavi delo. <i>Pregled DBF</i> odpre pripravljeno tabelo.</li>
<li>Tabele z odvisnimi kolonami potrebujejo tudi tabelo DBF odvisne tabele (pripravite tudi njo).</li>
</ol>
<p>Vsaka vrednost potuje kot besedilo: datumi v obliki DD.MM.YYYY HH24:MI:SS, številke s piko,
daljša besedila (MEMO) cela v datoteki <tt>.DBT</tt>.</p>
)");
}

// Returns the refresh help. The counter names in bold (Novih, Dodanih, Različnih, Popravljenih,
// Napak) and Samo preverjanje are the labels on the import page, so they must change together. The
// backslash in rezultati\TABELA.rez is literal only because the string is raw; in an ordinary
// literal it would begin an escape sequence.
QString helpRefresh() {
    return QStringLiteral(R"(
<h3>Osveževanje</h3>
<p>Osveževanje prebere tabelo DBF, pripravljeno na drugi instalaciji, in uskladi ciljno tabelo z njo.
Številkam izvorne instalacije ne zaupa: vrstice poišče po ključu, odvisne kolone prevede prek kod.</p>
<ul>
<li>Vrstica, ki je v cilju ni, se doda z novo številko iz cilja (<b>Novih</b>, <b>Dodanih</b>).</li>
<li>Vrstica, ki obstaja, se primerja po kolonah za popravljanje; če se razlikuje, se popravi
(<b>Različnih</b>, <b>Popravljenih</b>).</li>
<li>Napake pri vpisu se štejejo (<b>Napak</b>); program vpraša, ali nadaljuje.</li>
<li>Vrstica z odvisno kodo, ki je v cilju ni, se preskoči.</li>
<li>Vpisujejo se le vrstice z oznako * v polju POPRAVI; ostale se le primerjajo in izpišejo.</li>
</ul>
<p>Z oznako <b>Samo preverjanje</b> program vse primerja in izpiše, v bazo pa ne piše ničesar.</p>
<p>Rezultat je v datoteki <tt>rezultati\TABELA.rez</tt> delovnega direktorija (vrstice
<tt>NOVO:</tt> in <tt>POPR:</tt> s staro in novo vrednostjo), ki jo program ponudi v pregled;
vrstica z izidom gre v dnevnik (<tt>OLMA_SYS.LOG</tt> v direktoriju dnevnika), zapis o izvedbi
v zgodovino osveževanj v bazi.</p>
)");
}

}  // namespace zut::ui
