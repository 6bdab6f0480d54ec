// The print forms end to end through the core: prepared from the demo's IZVOR into the working
// directory and refreshed from there in CILJ, with small fixtures of each test's own made in
// the databases and the DBF files.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "support/hand_edit.h"
#include "support/log_lines.h"
#include "dbf/txbase.h"
#include "demo_families_fixture.h"
#include "error/zut_error.h"
#include "families/print_forms/print_forms.h"
#include "text/trim.h"

namespace zut::families {
namespace {

// What moves of the demo's forms, by description and order number, ids left out; the forms
// coded OBVTERM (the target's own and the source's form the target refuses) stay out.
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
constexpr const char* kTitle = "OBRAZCI (KA900REP,KA901RAT,KA902RPR)";
constexpr const char* kNotWritten = "  obrazec ni zapisan v ciljno bazo";

// The demo's differences, form by form (source ids, target ids): Ovojnica (1, 2) without
// details and Laboratorijski izvid (2, 3) are equal; Napotnica (3, 4) moved on the page;
// Nalepka (4) is new, with three fields and a text, shown under the source's id; Odpustno
// pismo (5, 5) lacks its fourth field and differs in its second field (source id 19) and its
// text PODPIS (9); Račun (6, 6) carries another second name.
const Lines kDemoChanges = {kTitle,
                            "POPR(900): 4",
                            "NOVO(900): Nalepka za epruveto",
                            "NOVO(901): 4  1",
                            "NOVO(901): 4  2",
                            "NOVO(901): 4  3",
                            "NOVO(902): 4  ODDELEK",
                            "POPR(901): 5  19",
                            "NOVO(901): 5  4",
                            "POPR(902): 5  9",
                            "POPR(900): 6"};
// The last form (8) shares its code with the target's own form, which the target's unique index
// refuses: a real run refuses it with its three fields and two texts.
const Lines kRefusedForm = {"NAPAKA(900): Obvestilo o terminu preiskave  ORA-00001",
                            std::string("NAPAKA(901): 8  1") + kNotWritten,
                            std::string("NAPAKA(901): 8  2") + kNotWritten,
                            std::string("NAPAKA(901): 8  3") + kNotWritten,
                            std::string("NAPAKA(902): 8  NASLOV") + kNotWritten,
                            std::string("NAPAKA(902): 8  NOGA") + kNotWritten};
// A check cannot know of the index: it finds the form new, with its fields and texts, under
// the source's id, and the description's first 20 letters.
const Lines kNewForm = {"NOVO(900): Obvestilo o terminu ", "NOVO(901): 8  1", "NOVO(901): 8  2",
                        "NOVO(901): 8  3", "NOVO(902): 8  NASLOV", "NOVO(902): 8  NOGA"};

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

    // CILJ keeps the codes of its forms unique, and a form of its own holds Nalepka's code, so
    // inserting Nalepka is refused. (The index written as the embedded engine takes it; the
    // demo's own index on the codes would do as well.)
    void anotherFormHoldsTheCodeOfNalepka() {
        sql({"create unique index vork.ka900rep_code on ka900rep (code_900)",
             "insert into vork.ka900rep (sifra900,desc_900,code_900,stat_900) "
             "values (50,'Stara nalepka','NALEP','1')"});
    }

    // CILJ takes the demo's last form too: a check and a real run then find the same.
    void codesNeedNotBeUnique() { sql({"drop index vork.ka900rep_code900"}); }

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
        testing::editedByHand(app_.state().currSaveDir + name);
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
              "7|29|14");  // the inactive form stays at home
    EXPECT_TRUE(prepared.btPripraviObrEnabled);
    logOn("CILJ");
    const std::size_t histories = rows(kHistory).size();

    refresh();
    EXPECT_EQ(withErrorCodes(result()), joined(kDemoChanges, kRefusedForm));
    EXPECT_EQ(boxes(), (Lines{"7|1|2|1", "29|4|1|3", "14|1|1|2"}));
    EXPECT_EQ(rows(kForms), forms);
    EXPECT_EQ(rows(kFields), fields);
    EXPECT_EQ(rows(kTexts), texts);
    EXPECT_EQ(testing::withoutStartLines(fileLines("log/OLMA_SYS.LOG")), logLines("INS:1  UPD:2  ERR:1", "INS:4  UPD:1  ERR:3",
                                                      "INS:1  UPD:1  ERR:2"));
    const Lines history = rows(kHistory);
    ASSERT_EQ(history.size(), histories + 1);
    EXPECT_EQ(history.front(), "D");
    // Asked once, about the refused form, then whether to review the result.
    ASSERT_EQ(port_.questions.size(), 2u);
    EXPECT_EQ(port_.questions[0].rfind("NAPAKA \r\nORA-00001", 0), 0u) << port_.questions[0];
    EXPECT_EQ(port_.questions[1], "Konec osveževanja OBRAZCEV .       PREGLED?\r\n");
    EXPECT_TRUE(contains(port_.messages, "NAPAKA pri osveževanju OBRAZCEV!"));
    EXPECT_TRUE(app_.pages().tabOsveziOBR.btOsveziOBREnabled);
    EXPECT_FALSE(app_.pages().tabOsveziOBR.btPrekiniObrEnabled);
    EXPECT_FALSE(app_.taDBF.Active() || app_.taDBF2.Active() || app_.taDBF3.Active());

    refresh();
    EXPECT_EQ(withErrorCodes(result()), joined({kTitle}, kRefusedForm));
    EXPECT_EQ(boxes(), (Lines{"7|||1", "29|||3", "14|||2"}));
}

// The new forms' fields and texts are new, not compared with CILJ's forms 4 (Napotnica) and 8,
// which happen to carry the source's ids; nothing is written and no id is drawn.
TEST_F(PrintForms, ACheckReportsWhatARefreshWritesWritesNothingAndDrawsNoId) {
    prepare();
    logOn("CILJ");
    sql({"insert into vork.ka900rep (sifra900,desc_900,stat_900) values (8,'Drug obrazec','1')",
         "insert into vork.ka901rat (sifra901,sifra900,ordin901,desc_901,stat_901) "
         "values (90,8,1,'Drugo polje','1')"});
    const std::vector<Lines> before = allRows();
    const std::size_t histories = rows(kHistory).size();
    refresh(true);
    EXPECT_EQ(result(), joined(kDemoChanges, kNewForm));
    EXPECT_EQ(boxes(), (Lines{"7|2|2|", "29|7|1|", "14|3|1|"}));
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(rows(kHistory).size(), histories);
    EXPECT_EQ(testing::withoutStartLines(fileLines("log/OLMA_SYS.LOG")), logLines("INS:2  UPD:2  ERR:", "INS:7  UPD:1  ERR:",
                                                      "INS:3  UPD:1  ERR:"));
    EXPECT_EQ(port_.questions, Lines{"Konec preverjanja OBRAZCEV .       PREGLED?\r\n"});
}

TEST_F(PrintForms, AnInactiveTargetFormIsFoundAndMadeActiveAgainAndSoAreItsFields) {
    prepare();
    logOn("CILJ");
    sql({"update vork.ka900rep set stat_900='0' where desc_900='Laboratorijski izvid'",
         "update vork.ka901rat set stat_901='0' where sifra900=3 and ordin901=1",
         // An inactive copy beside the active Napotnica: the active one is the target.
         "insert into vork.ka900rep (sifra900,desc_900,left_900,stat_900) "
         "values (100,'Napotnica za laboratorijske preiskave',99,'0')"});
    refresh();
    const Lines lines = result();
    EXPECT_TRUE(contains(lines, "POPR(900): 3"));
    EXPECT_TRUE(contains(lines, "POPR(901): 3  1"));
    EXPECT_FALSE(contains(lines, "NOVO(900): Laboratorijski"));
    EXPECT_EQ(boxes(), (Lines{"7|1|3|1", "29|4|2|3", "14|1|1|2"}));
    EXPECT_EQ(rows("select sifra900||stat_900 from vork.ka900rep where desc_900 in "
                   "('Laboratorijski izvid','Napotnica za laboratorijske preiskave') "
                   "order by sifra900"),
              (Lines{"31", "41", "1000"}));
    EXPECT_EQ(rows("select count(*)||stat_901 from vork.ka901rat where sifra900=3 "
                   "group by stat_901"),
              Lines{"91"});
    EXPECT_EQ(value("select left_900 from vork.ka900rep where sifra900=4"), "10");
    EXPECT_EQ(value("select left_900 from vork.ka900rep where sifra900=100"), "99");
}

TEST_F(PrintForms, AFormTheTargetRefusesTakesItsFieldsAndTextsWithIt) {
    prepare();
    logOn("CILJ");
    anotherFormHoldsTheCodeOfNalepka();
    refresh();
    EXPECT_EQ(withErrorCodes(result()),
              joined({kTitle, "POPR(900): 4", "NAPAKA(900): Nalepka za epruveto  ORA-00001",
                      std::string("NAPAKA(901): 4  1") + kNotWritten,
                      std::string("NAPAKA(901): 4  2") + kNotWritten,
                      std::string("NAPAKA(901): 4  3") + kNotWritten,
                      std::string("NAPAKA(902): 4  ODDELEK") + kNotWritten, "POPR(901): 5  19",
                      "NOVO(901): 5  4", "POPR(902): 5  9", "POPR(900): 6"},
                     kRefusedForm));
    EXPECT_EQ(boxes(), (Lines{"7||2|2", "29|1|1|6", "14||1|3"}));
    EXPECT_EQ(value("select count(*) from vork.ka901rat r where not exists "
                    "(select 1 from vork.ka900rep f where f.sifra900=r.sifra900)"),
              "0");
    EXPECT_EQ(value("select count(*) from vork.ka902rpr r where not exists "
                    "(select 1 from vork.ka900rep f where f.sifra900=r.sifra900)"),
              "0");
    // Asked about each form, never about the fields and texts they took with them.
    EXPECT_EQ(port_.questions.size(), 3u);
    EXPECT_EQ(value(kHistory), "D");
    EXPECT_EQ(testing::withoutStartLines(fileLines("log/OLMA_SYS.LOG")), logLines("INS:  UPD:2  ERR:2", "INS:1  UPD:1  ERR:6",
                                                      "INS:  UPD:1  ERR:3"));
}

TEST_F(PrintForms, NoAfterARefusedFormEndsTheRunWithThatForm) {
    prepare();
    logOn("CILJ");
    anotherFormHoldsTheCodeOfNalepka();
    port_.answers = {app::kNe};
    refresh();
    EXPECT_EQ(boxes(), (Lines{"4||1|1", "17|||3", "7|||1"}));
    // Asked about the form only, then whether to review the result.
    ASSERT_EQ(port_.questions.size(), 2u);
    EXPECT_EQ(port_.questions[1], "Konec osveževanja OBRAZCEV .       PREGLED?\r\n");
    EXPECT_EQ(value(kHistory), "D");
}

TEST_F(PrintForms, NewFormsAndTextsCountOnFromTheHighestIdsOfTheTarget) {
    prepare();
    logOn("CILJ");
    codesNeedNotBeUnique();
    sql({"delete from vork.ka901rat where sifra900=6", "delete from vork.ka902rpr where sifra900=6",
         "delete from vork.ka900rep where sifra900=6",
         "insert into vork.ka900rep (sifra900,desc_900,stat_900) values (70,'Opuščen','0')",
         "insert into vork.ka902rpr (sifra902,sifra900,desc_902,stat_902) "
         "values (500,1,'ROB','1')"});
    refresh();
    EXPECT_EQ(rows("select sifra900||' '||desc_900 from vork.ka900rep where sifra900>70 "
                   "order by sifra900"),
              (Lines{"71 Nalepka za epruveto", "72 Račun za samoplačnike",
                     "73 Obvestilo o terminu preiskave"}));
    EXPECT_EQ(rows("select sifra902||' '||sifra900||' '||desc_902 from vork.ka902rpr "
                   "where sifra902>500 order by sifra902"),
              (Lines{"501 71 ODDELEK", "502 72 NASLOV", "503 72 DDV", "504 73 NASLOV",
                     "505 73 NOGA"}));
    EXPECT_EQ(rows("select sifra900||' '||count(*) from vork.ka901rat where sifra900>70 "
                   "group by sifra900 order by sifra900"),
              (Lines{"71 3", "72 4", "73 3"}));
    // The result line shows the first 20 letters of a new form's description.
    EXPECT_TRUE(contains(result(), "NOVO(900): Račun za samoplačnik"));
    EXPECT_FALSE(contains(result(), "NOVO(900): Račun za samoplačnike"));
}

TEST_F(PrintForms, FormsWithoutDetailsFirstCostTheLaterFormsNothing) {
    logOn("IZVOR");
    // Before the demo's own Ovojnica, which has no details either.
    sql({"insert into vork.ka900rep (sifra900,desc_900,left_900,stat_900) "
         "values (0,'Prazen obrazec',1,'1')"});
    const Lines fields = rows(kFields);
    const Lines texts = rows(kTexts);
    prepare();
    refresh();
    EXPECT_EQ(result()[1], "NOVO(900): Prazen obrazec");
    EXPECT_EQ(boxes(), (Lines{"8|2|2|1", "29|4|1|3", "14|1|1|2"}));
    EXPECT_EQ(rows(kFields), fields);
    EXPECT_EQ(rows(kTexts), texts);
}

TEST_F(PrintForms, ARunStoppedAfterThreeFormsStillWritesItsHistoryLogAndResult) {
    prepare();
    logOn("CILJ");
    const std::size_t histories = rows(kHistory).size();
    int forms = 0;
    port_.onProcessEvents = [&] {
        if (++forms == 3) {
            app_.state().pKonec = true;  // "Prekini" while the third form is handled
        }
    };
    refresh();
    EXPECT_EQ(boxes(), (Lines{"3||1|", "14|||", "6|||"}));
    EXPECT_EQ(result(), (Lines{kTitle, "POPR(900): 4"}));
    EXPECT_EQ(testing::withoutStartLines(fileLines("log/OLMA_SYS.LOG")),
              logLines("INS:  UPD:1  ERR:", "INS:  UPD:  ERR:", "INS:  UPD:  ERR:"));
    const Lines history = rows(kHistory);
    ASSERT_EQ(history.size(), histories + 1);
    EXPECT_EQ(history.front(), "N");
    EXPECT_FALSE(app_.taDBF.Active() || app_.taDBF2.Active() || app_.taDBF3.Active());
    EXPECT_TRUE(app_.pages().tabOsveziOBR.btOsveziOBREnabled);
}

TEST_F(PrintForms, TheFilterPreparesTheFormsItNamesAndNothingButWholeNumbers) {
    const app::PrintFormsPreparationPageState& page = app_.pages().tabPripravaObr;
    const struct {
        const char* filter;
        const char* counts;
    } cases[] = {{"%", "7|29|14"}, {"", "7|29|14"}, {" 2, 4", "2|12|5"}, {"7", "||"}};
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
    EXPECT_EQ(fileLines("prazno/rezultati/OBR.rez"), Lines{kTitle});
    EXPECT_TRUE(app_.pages().tabOsveziOBR.btOsveziOBREnabled);

    app_.pages().tabOsveziOBR.edPotOBR = demo_ + "/drugje/";
    refresh();
    EXPECT_EQ(withErrorCodes(fileLines("drugje/rezultati/OBR.rez")),
              joined(kDemoChanges, kRefusedForm));
}

TEST_F(PrintForms, TheScriptItemsPrepareAndRefreshTheFormsInTheirPath) {
    app::TransferRegistry transfers;
    registerPrintFormTransfers(transfers);
    logOn("IZVOR");
    transfers.prepare.at("OBR")(app_, "OBR", "");
    EXPECT_EQ(app_.pages().tabPripravaObr.ed900PrObr, "7");
    logOn("CILJ");
    app::PrintFormsRefreshPageState& page = app_.pages().tabOsveziOBR;
    page.edPotOBR = demo_ + "/";
    page.cbOBRsamoPreverjanje = true;  // a person's tick on the page does not hold for a script
    transfers.refresh.at("OBR")(app_, "OBR", app_.state().currSaveDir);
    EXPECT_EQ(page.edPotOBR, app_.state().currSaveDir);
    EXPECT_FALSE(page.cbOBRsamoPreverjanje);
    EXPECT_EQ(withErrorCodes(result()), joined(kDemoChanges, kRefusedForm));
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
    logOn("CILJ");
    codesNeedNotBeUnique();
    editDbf(damage.file, damage.keyField, damage.key, damage.field, damage.value);
    refresh(checkOnly);
    const Lines lines = result();
    bool placed = false;
    for (const std::string& line : lines) {
        placed = placed || (line.rfind(damage.line, 0) == 0 &&
                            line.find(std::string("polje ") + damage.field) != std::string::npos);
    }
    EXPECT_TRUE(placed) << "the line names the field: " << ::testing::PrintToString(lines);
    EXPECT_TRUE(contains(lines, "POPR(900): 6"));  // the run went on
    EXPECT_EQ(boxes(), damage.boxes);
}

const DamagedValue kDamagedValues[] = {
    // Napotnica moved on the page: its new place is no number.
    {"KA900REP.DBF", "SIFRA900", "3", "LEFT_900", "1x",
     "NAPAKA(900): Napotnica za laboratorijske preiskave  ",
     {"7|2|1|1", "29|7|1|", "14|3|1|"}},
    // Nalepka's id is no number: the form is refused, and its fields and texts, which no
    // form of the run asked for, are told at the end.
    {"KA900REP.DBF", "SIFRA900", "4", "SIFRA900", "4x", "NAPAKA(900): Nalepka za epruveto  ",
     {"7|1|2|1", "26|4|1|3", "13|2|1|1"}},
    // The field Odpustno pismo lacks: its position is no number.
    {"KA901RAT.DBF", "SIFRA901", "21", "AXISX901", "x", "NAPAKA(901): 5  4  ",
     {"7|2|2|", "29|6|1|1", "14|3|1|"}},
    // A field of Laboratorijski izvid without an order number.
    {"KA901RAT.DBF", "SIFRA901", "1", "ORDIN901", "a", "NAPAKA(901): 3  a  ",
     {"7|2|2|", "29|7|1|1", "14|3|1|"}},
    // The text of Odpustno pismo that differs: its place is no number.
    {"KA902RPR.DBF", "SIFRA902", "9", "TOP__902", "9x", "NAPAKA(902): 5  PODPIS  ",
     {"7|2|2|", "29|7|1|", "14|3||1"}},
};

INSTANTIATE_TEST_SUITE_P(CheckAndRun, PrintFormsDamagedValue,
                         ::testing::Combine(::testing::ValuesIn(kDamagedValues),
                                            ::testing::Bool()));

}  // namespace
}  // namespace zut::families
