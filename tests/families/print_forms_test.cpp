// The print forms end to end through the core: prepared from the demo's IZVOR into the working
// directory and refreshed from there in CILJ, with small fixtures of each test's own made in
// the databases and the DBF files.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "dbf/txbase.h"
#include "demo_families_fixture.h"
#include "error/zut_error.h"
#include "families/print_forms/print_forms.h"
#include "text/trim.h"

namespace zut::families {
namespace {

// What moves of the demo's forms, by description and order number, ids left out; the
// target's own form stays out of the comparison.
constexpr const char* kForms =
    "select desc_900,left_900,top_900,relx_900,rely_900,sifrax03,code_900,class900,name_900,"
    "activ900,name2900,param900 from vork.ka900rep where stat_900='1' and code_900<>'OBVTERM' "
    "order by desc_900";
constexpr const char* kFields =
    "select f.desc_900,r.ordin901,r.desc_901,r.type_901,r.axisx901,r.axisy901,r.leng_901,"
    "r.pict_901,r.font_901,r.cond_901,r.deflt901,r.info901,r.ratid901,r.stat_901 "
    "from vork.ka900rep f, vork.ka901rat r where r.sifra900=f.sifra900 and f.stat_900='1' "
    "and f.code_900<>'OBVTERM' order by f.desc_900,r.ordin901";
constexpr const char* kTexts =
    "select f.desc_900,t.desc_902,t.init_902,t.left_902,t.top__902,t.relx_902,t.rely_902,"
    "t.stat_902 from vork.ka900rep f, vork.ka902rpr t where t.sifra900=f.sifra900 "
    "and f.stat_900='1' and f.code_900<>'OBVTERM' order by f.desc_900,t.desc_902";
// Every row of the three tables as it stands, and the numbering.
constexpr const char* kAllRows[] = {
    "select * from vork.ka900rep order by sifra900", "select * from vork.ka901rat order by sifra901",
    "select * from vork.ka902rpr order by sifra902", "select * from vork.zut_sequence order by name"};
constexpr const char* kHistory =
    "select napakezut from olma_util.olma_zut where vrstazut='OBR' order by datumzut desc";

// The demo's differences, form by form: Napotnica (target id 3) moved on the page; Nalepka is
// new, with its three fields and a text, shown under the source's id 3; Odpustno pismo lacks
// its fourth field and differs in its second field and its text PODPIS; Račun carries another
// second name.
const Lines kDemoResult = {"OBRAZCI (KA900REP,KA901RAT,KA902RPR)",
                           "POPR(900): 3",
                           "NOVO(900): Nalepka za epruveto",
                           "NOVO(901): 3  1",
                           "NOVO(901): 3  2",
                           "NOVO(901): 3  3",
                           "NOVO(902): 3  ODDELEK",
                           "POPR(901): 4  19",
                           "NOVO(901): 4  4",
                           "POPR(902): 4  9",
                           "POPR(900): 5"};

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

Lines logLines(const std::string& forms, const std::string& fields, const std::string& texts) {
    return {today() + "  REFRESH: VORK  VORK.KA900REP  " + forms,
            std::string(21, ' ') + "VORK  VORK.KA901RAT  " + fields,
            std::string(21, ' ') + "VORK  VORK.KA902RPR  " + texts};
}

bool contains(const Lines& lines, const std::string& start) {
    for (const std::string& line : lines) {
        if (line.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

class PrintForms : public DemoFamiliesFixture {
  protected:
    void prepare() {
        logOn("IZVOR");
        pripraviObrazce(app_);
    }

    void refresh(bool checkOnly = false) {
        logOn("CILJ");
        app::PrintFormsRefreshPageState& page = app_.pages().tabOsveziOBR;
        if (page.edPotOBR.empty()) {
            page.edPotOBR = app_.state().currSaveDir;
        }
        page.cbOBRsamoPreverjanje = checkOnly;
        osveziObrazce(app_);
    }

    Lines result() { return fileLines("delo/rezultati/OBR.rez"); }

    // The page's boxes, table by table: read, new, changed, errors.
    Lines boxes() const {
        const app::PrintFormsRefreshPageState& p = app_.pages().tabOsveziOBR;
        return {p.edSt900 + "|" + p.edIns900 + "|" + p.edUp900 + "|" + p.edErr900,
                p.edSt901 + "|" + p.edIns901 + "|" + p.edUp901 + "|" + p.edErr901,
                p.edSt902 + "|" + p.edIns902 + "|" + p.edUp902 + "|" + p.edErr902};
    }

    std::vector<Lines> allRows() {
        std::vector<Lines> all;
        for (const char* sql : kAllRows) {
            all.push_back(rows(sql));
        }
        return all;
    }

    // Sets a field of the record of a prepared DBF file whose `keyField` holds `key`.
    void editDbf(const std::string& name, const std::string& keyField, const std::string& key,
                 const std::string& field, const std::string& value) {
        dbf::TXBase table;
        table.SetFilename(app_.state().currSaveDir + name);
        table.Open();
        for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
            if (text::trimRight(table.GetFieldByName(keyField)) == key) {
                table.PutFieldByName(field, value);
                table.Post();
                table.Close();
                return;
            }
        }
        FAIL() << name << " has no row " << keyField << "=" << key;
    }
};

TEST_F(PrintForms, TheDemoFormsArriveNewChangedAndEqualAndASecondRunFindsThemEqual) {
    logOn("IZVOR");
    const Lines forms = rows(kForms);
    const Lines fields = rows(kFields);
    const Lines texts = rows(kTexts);
    prepare();
    const app::PrintFormsPreparationPageState& prepared = app_.pages().tabPripravaObr;
    EXPECT_EQ(prepared.ed900PrObr + "|" + prepared.ed901PrObr + "|" + prepared.ed902PrObr,
              "5|26|12");  // the inactive form stays at home
    EXPECT_TRUE(prepared.btPripraviObrEnabled);
    logOn("CILJ");
    const std::size_t histories = rows(kHistory).size();

    refresh();
    EXPECT_EQ(result(), kDemoResult);
    EXPECT_EQ(boxes(), (Lines{"5|1|2|", "26|4|1|", "12|1|1|"}));
    EXPECT_EQ(rows(kForms), forms);
    EXPECT_EQ(rows(kFields), fields);
    EXPECT_EQ(rows(kTexts), texts);
    EXPECT_EQ(fileLines("log/OLMA_SYS.LOG"), logLines("INS:1  UPD:2  ERR:", "INS:4  UPD:1  ERR:",
                                                      "INS:1  UPD:1  ERR:"));
    const Lines history = rows(kHistory);
    ASSERT_EQ(history.size(), histories + 1);
    EXPECT_EQ(history.front(), "N");
    EXPECT_EQ(port_.questions, Lines{"Konec osveževanja OBRAZCEV .       PREGLED?\r\n"});
    EXPECT_TRUE(app_.pages().tabOsveziOBR.btOsveziOBREnabled);
    EXPECT_FALSE(app_.pages().tabOsveziOBR.btPrekiniObrEnabled);
    EXPECT_FALSE(app_.taDBF.Active() || app_.taDBF2.Active() || app_.taDBF3.Active());

    refresh();
    EXPECT_EQ(result(), Lines{"OBRAZCI (KA900REP,KA901RAT,KA902RPR)"});
    EXPECT_EQ(boxes(), (Lines{"5|||", "26|||", "12|||"}));
    EXPECT_EQ(port_.messages.back(), "Konec osveževanju OBRAZCEV!");
}

// The new form's fields and texts are new, not compared with CILJ's form 3 (Napotnica), which
// happens to carry the source's id; nothing is written and no id is drawn.
TEST_F(PrintForms, ACheckReportsWhatARefreshWritesWritesNothingAndDrawsNoId) {
    prepare();
    logOn("CILJ");
    const std::vector<Lines> before = allRows();
    const std::size_t histories = rows(kHistory).size();
    refresh(true);
    EXPECT_EQ(result(), kDemoResult);
    EXPECT_EQ(boxes(), (Lines{"5|1|2|", "26|4|1|", "12|1|1|"}));
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(rows(kHistory).size(), histories);
    EXPECT_EQ(fileLines("log/OLMA_SYS.LOG"), logLines("INS:1  UPD:2  ERR:", "INS:4  UPD:1  ERR:",
                                                      "INS:1  UPD:1  ERR:"));
    EXPECT_EQ(port_.questions, Lines{"Konec preverjanja OBRAZCEV .       PREGLED?\r\n"});
}

TEST_F(PrintForms, AnInactiveTargetFormIsFoundAndMadeActiveAgainAndSoAreItsFields) {
    prepare();
    logOn("CILJ");
    sql({"update vork.ka900rep set stat_900='0' where desc_900='Laboratorijski izvid'",
         "update vork.ka901rat set stat_901='0' where sifra900=2 and ordin901=1",
         // An inactive copy beside the active Napotnica: the active one is the target.
         "insert into vork.ka900rep (sifra900,desc_900,left_900,stat_900) "
         "values (100,'Napotnica za laboratorijske preiskave',99,'0')"});
    refresh();
    const Lines lines = result();
    EXPECT_TRUE(contains(lines, "POPR(900): 2")) << lines.size();
    EXPECT_TRUE(contains(lines, "POPR(901): 2  1"));
    EXPECT_FALSE(contains(lines, "NOVO(900): Laboratorijski"));
    EXPECT_EQ(boxes(), (Lines{"5|1|3|", "26|4|2|", "12|1|1|"}));
    EXPECT_EQ(rows("select sifra900||stat_900 from vork.ka900rep where desc_900 in "
                   "('Laboratorijski izvid','Napotnica za laboratorijske preiskave') "
                   "order by sifra900"),
              (Lines{"21", "31", "1000"}));
    EXPECT_EQ(value("select count(*)||stat_901 from vork.ka901rat where sifra900=2 "
                    "group by stat_901"),
              "91");
    EXPECT_EQ(value("select left_900 from vork.ka900rep where sifra900=100"), "99");
}

TEST_F(PrintForms, AFormTheTargetRefusesTakesItsFieldsAndTextsWithIt) {
    prepare();
    logOn("CILJ");
    sql({"create unique index vork.ka900rep_code on ka900rep (code_900)",
         "insert into vork.ka900rep (sifra900,desc_900,code_900,stat_900) "
         "values (50,'Stara nalepka','NALEP','1')"});
    refresh();
    const Lines lines = result();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[2].rfind("NAPAKA(900): Nalepka za epruveto  ORA-00001", 0), 0u) << lines[2];
    EXPECT_EQ(Lines(lines.begin() + 3, lines.begin() + 7),
              (Lines{"NAPAKA(901): 3  1  obrazec ni zapisan v ciljno bazo",
                     "NAPAKA(901): 3  2  obrazec ni zapisan v ciljno bazo",
                     "NAPAKA(901): 3  3  obrazec ni zapisan v ciljno bazo",
                     "NAPAKA(902): 3  ODDELEK  obrazec ni zapisan v ciljno bazo"}));
    EXPECT_EQ(lines.back(), "POPR(900): 5");  // the run went on
    EXPECT_EQ(boxes(), (Lines{"5||2|1", "26|1|1|3", "12||1|1"}));
    EXPECT_EQ(value("select count(*) from vork.ka901rat r where not exists "
                    "(select 1 from vork.ka900rep f where f.sifra900=r.sifra900)"),
              "0");
    EXPECT_EQ(value("select count(*) from vork.ka902rpr r where not exists "
                    "(select 1 from vork.ka900rep f where f.sifra900=r.sifra900)"),
              "0");
    // Asked once, for the form; the closing message tells of the errors.
    ASSERT_EQ(port_.questions.size(), 2u);
    EXPECT_EQ(port_.questions[0].rfind("NAPAKA \r\nORA-00001", 0), 0u) << port_.questions[0];
    EXPECT_TRUE(contains(port_.messages, "NAPAKA pri osveževanju OBRAZCEV!"));
    EXPECT_EQ(value(kHistory), "D");
    EXPECT_EQ(fileLines("log/OLMA_SYS.LOG"), logLines("INS:  UPD:2  ERR:1", "INS:1  UPD:1  ERR:3",
                                                      "INS:  UPD:1  ERR:1"));
}

TEST_F(PrintForms, NewFormsAndTextsCountOnFromTheHighestIdsOfTheTarget) {
    prepare();
    logOn("CILJ");
    sql({"delete from vork.ka901rat where sifra900=5", "delete from vork.ka902rpr where sifra900=5",
         "delete from vork.ka900rep where sifra900=5",
         "insert into vork.ka900rep (sifra900,desc_900,stat_900) values (70,'Opuščen','0')",
         "insert into vork.ka902rpr (sifra902,sifra900,desc_902,stat_902) "
         "values (500,1,'ROB','1')"});
    refresh();
    EXPECT_EQ(rows("select sifra900||' '||desc_900 from vork.ka900rep where sifra900>70 "
                   "order by sifra900"),
              (Lines{"71 Nalepka za epruveto", "72 Račun za samoplačnike"}));
    EXPECT_EQ(rows("select sifra902||' '||sifra900||' '||desc_902 from vork.ka902rpr "
                   "where sifra902>500 order by sifra902"),
              (Lines{"501 71 ODDELEK", "502 72 NASLOV", "503 72 DDV"}));
    EXPECT_EQ(rows("select sifra900||' '||count(*) from vork.ka901rat where sifra900>70 "
                   "group by sifra900 order by sifra900"),
              (Lines{"71 3", "72 4"}));
}

TEST_F(PrintForms, AFormWithoutDetailsFirstCostsTheLaterFormsNothing) {
    logOn("IZVOR");
    sql({"insert into vork.ka900rep (sifra900,desc_900,left_900,stat_900) "
         "values (0,'Prazen obrazec',1,'1')"});
    const Lines fields = rows(kFields);
    const Lines texts = rows(kTexts);
    prepare();
    refresh();
    EXPECT_EQ(result()[1], "NOVO(900): Prazen obrazec");
    EXPECT_EQ(boxes(), (Lines{"6|2|2|", "26|4|1|", "12|1|1|"}));
    EXPECT_EQ(rows(kFields), fields);
    EXPECT_EQ(rows(kTexts), texts);
}

TEST_F(PrintForms, ARunStoppedAfterThreeFormsStillWritesItsHistoryLogAndResult) {
    prepare();
    logOn("CILJ");
    const std::size_t histories = rows(kHistory).size();
    int forms = 0;
    port_.onEvents = [&] {
        if (++forms == 3) {
            app_.state().pKonec = true;  // "Prekini" while the third form is handled
        }
    };
    refresh();
    EXPECT_EQ(boxes(), (Lines{"3|1|1|", "17|3||", "7|1||"}));
    EXPECT_EQ(result(), Lines(kDemoResult.begin(), kDemoResult.begin() + 7));
    EXPECT_EQ(fileLines("log/OLMA_SYS.LOG"),
              logLines("INS:1  UPD:1  ERR:", "INS:3  UPD:  ERR:", "INS:1  UPD:  ERR:"));
    EXPECT_EQ(rows(kHistory).size(), histories + 1);
    EXPECT_FALSE(app_.taDBF.Active() || app_.taDBF2.Active() || app_.taDBF3.Active());
    EXPECT_TRUE(app_.pages().tabOsveziOBR.btOsveziOBREnabled);
}

TEST_F(PrintForms, TheFilterPreparesTheFormsItNamesAndNothingButWholeNumbers) {
    const app::PrintFormsPreparationPageState& page = app_.pages().tabPripravaObr;
    const struct {
        const char* filter;
        const char* counts;
    } cases[] = {{"%", "5|26|12"}, {"", "5|26|12"}, {" 2, 4", "2|10|5"}, {"6", "||"}};
    for (const auto& c : cases) {
        app_.pages().tabPripravaObr.edFilterObr = c.filter;
        prepare();
        EXPECT_EQ(page.ed900PrObr + "|" + page.ed901PrObr + "|" + page.ed902PrObr, c.counts)
            << c.filter;
    }
    app_.pages().tabPripravaObr.edFilterObr = " 2, 4";
    prepare();
    // An item that is no id never reaches the SQL text; the last package stays as it was.
    app_.pages().tabPripravaObr.edFilterObr = "2) or (1=1";
    EXPECT_THROW(prepare(), ZutError);
    dbf::TXBase forms;
    forms.SetFilename(app_.state().currSaveDir + "KA900REP.DBF");
    forms.Open();
    EXPECT_EQ(forms.RecordCount(), 2);
    EXPECT_TRUE(page.btPripraviObrEnabled);
}

TEST_F(PrintForms, TheFilesAndTheResultFileAreInThePagesPath) {
    prepare();
    const std::filesystem::path elsewhere = demo_ + "/drugje";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(demo_ + "/prazno");
    for (const char* name : {"KA900REP.DBF", "KA901RAT.DBF", "KA902RPR.DBF"}) {
        std::filesystem::rename(app_.state().currSaveDir + name, elsewhere / name);
    }
    app_.pages().tabOsveziOBR.edPotOBR = demo_ + "/prazno/";
    refresh();
    EXPECT_EQ(port_.messages, Lines{"Datoteka " + demo_ + "/prazno/KA900REP.DBF ne obstaja"});
    EXPECT_EQ(fileLines("prazno/rezultati/OBR.rez"),
              Lines{"OBRAZCI (KA900REP,KA901RAT,KA902RPR)"});
    EXPECT_TRUE(app_.pages().tabOsveziOBR.btOsveziOBREnabled);

    app_.pages().tabOsveziOBR.edPotOBR = demo_ + "/drugje/";
    refresh();
    EXPECT_EQ(fileLines("drugje/rezultati/OBR.rez"), kDemoResult);
}

TEST_F(PrintForms, TheScriptItemsPrepareAndRefreshTheFormsInTheirPath) {
    app::TransferRegistry transfers;
    registerPrintFormTransfers(transfers);
    logOn("IZVOR");
    transfers.prepare.at("OBR")(app_, "OBR", "");
    EXPECT_EQ(app_.pages().tabPripravaObr.ed900PrObr, "5");
    logOn("CILJ");
    app::PrintFormsRefreshPageState& page = app_.pages().tabOsveziOBR;
    page.edPotOBR = demo_ + "/";
    page.cbOBRsamoPreverjanje = true;  // a person's tick on the page does not hold for a script
    transfers.refresh.at("OBR")(app_, "OBR", app_.state().currSaveDir);
    EXPECT_EQ(page.edPotOBR, app_.state().currSaveDir);
    EXPECT_FALSE(page.cbOBRsamoPreverjanje);
    EXPECT_EQ(result(), kDemoResult);
    EXPECT_EQ(value("select count(*) from vork.ka900rep where desc_900='Nalepka za epruveto'"), "1");
    EXPECT_EQ(port_.pages.front(), app::Page::tabPripravaObr);
    EXPECT_TRUE(std::find(port_.pages.begin(), port_.pages.end(), app::Page::tabOsveziOBR) !=
                port_.pages.end());
    // A run that only checks keeps the whole script from writing.
    app_.state().checkOnlyRun = true;
    transfers.refresh.at("OBR")(app_, "OBR", "");
    EXPECT_TRUE(page.cbOBRsamoPreverjanje);
}

// A value a real run cannot write refuses its row, in a check as in a real run: counted and
// told with its place, and the run goes on.
struct DamagedValue {
    const char* file;
    const char* keyField;
    const char* key;
    const char* field;
    const char* value;
    const char* line;  // how the result line starts
    Lines boxes;
};

class PrintFormsDamagedValue
    : public PrintForms,
      public ::testing::WithParamInterface<std::tuple<DamagedValue, bool>> {};

TEST_P(PrintFormsDamagedValue, RefusesItsRowAndTheRunGoesOn) {
    const auto& [damage, checkOnly] = GetParam();
    prepare();
    editDbf(damage.file, damage.keyField, damage.key, damage.field, damage.value);
    refresh(checkOnly);
    const Lines lines = result();
    EXPECT_TRUE(contains(lines, damage.line)) << ::testing::PrintToString(lines);
    EXPECT_TRUE(contains(lines, std::string("NAPAKA(") + damage.line[7] + "0"));
    bool placed = false;
    for (const std::string& line : lines) {
        placed = placed || (line.rfind(damage.line, 0) == 0 &&
                            line.find(std::string("polje ") + damage.field) != std::string::npos);
    }
    EXPECT_TRUE(placed) << "the line names the field";
    EXPECT_EQ(lines.back(), "POPR(900): 5");
    EXPECT_EQ(boxes(), damage.boxes);
}

const DamagedValue kDamagedValues[] = {
    // Napotnica moved on the page: its new place is no number.
    {"KA900REP.DBF", "SIFRA900", "2", "LEFT_900", "1x",
     "NAPAKA(900): Napotnica za laboratorijske preiskave  ",
     {"5|1|1|1", "26|4|1|", "12|1|1|"}},
    // The field Odpustno pismo lacks: its position is no number.
    {"KA901RAT.DBF", "SIFRA901", "21", "AXISX901", "x", "NAPAKA(901): 4  4  ",
     {"5|1|2|", "26|3|1|1", "12|1|1|"}},
    // A field of Laboratorijski izvid without an order number.
    {"KA901RAT.DBF", "SIFRA901", "1", "ORDIN901", "a", "NAPAKA(901): 2  a  ",
     {"5|1|2|", "26|4|1|1", "12|1|1|"}},
    // The text of Odpustno pismo that differs: its place is no number.
    {"KA902RPR.DBF", "SIFRA902", "9", "TOP__902", "9x", "NAPAKA(902): 4  PODPIS  ",
     {"5|1|2|", "26|4|1|", "12|1||1"}},
};

INSTANTIATE_TEST_SUITE_P(CheckAndRun, PrintFormsDamagedValue,
                         ::testing::Combine(::testing::ValuesIn(kDamagedValues),
                                            ::testing::Bool()));

}  // namespace
}  // namespace zut::families
