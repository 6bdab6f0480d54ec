// The parameters end to end through the core: prepared from the demo's IZVOR into the working
// directory and refreshed from there in CILJ.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "support/hand_edit.h"
#include "support/log_lines.h"
#include "dbf/txbase.h"
#include "demo_families_fixture.h"
#include "families/parameters/parameters.h"
#include "text/trim.h"

namespace zut::families {
namespace {

// The active parameters with their values and extended values, ids left out.
constexpr const char* kParameters =
    "select p.class007,p.attr_007,p.app__007,p.desc_007,p.depen007,p.pcode007,p.descl007 "
    "from vork.ka007par p where p.stat_007='1' order by p.class007,p.attr_007";
constexpr const char* kValues =
    "select p.class007,p.attr_007,v.app__007,v.class007,v.attr_007,v.depen107,v.wksid107,"
    "v.sifrax31,v.userdef1,v.val1_107,v.tip__x31,v.stat_107 from vork.ka007par p, "
    "vork.pr107par v where v.sifra007=p.sifra007 and p.stat_007='1' "
    "order by p.class007,p.attr_007,v.depen107,v.val1_107";
constexpr const char* kExtended =
    "select p.class007,p.attr_007,v.val1_107,e.val1_207,e.stat_207 from vork.ka007par p, "
    "vork.pr107par v, vork.pr207ext e where v.sifra007=p.sifra007 and e.sifra107=v.sifra107 "
    "and p.stat_007='1' order by p.class007,p.attr_007,v.val1_107,e.val1_207";
constexpr const char* kAllRows[] = {
    "select * from vork.ka007par order by sifra007", "select * from vork.pr107par order by sifra107",
    "select * from vork.pr207ext order by sifra207", "select * from vork.zut_sequence order by name"};
constexpr const char* kHistory =
    "select napakezut from olma_util.olma_zut where vrstazut='PARAMETRI' order by datumzut desc";
constexpr const char* kTriggers =
    "select name||':'||enabled from vork.zut_trigger where name in "
    "('BTKA007PAR','BTPR107PAR','BTPR207EXT') order by name";
constexpr const char* kTitle = "PARAMETRI (KA007PAR,PR107PAR,PR207EXT)";
constexpr const char* kNotWritten = "  parameter ni zapisan v ciljno bazo";

// The demo's new parameters, in the order of the source's ids, with their values.
const Lines kNew = {"NOVO(007): PODPIS  IZVIDI",
                    "NOVO(107): PODPIS  N",
                    "NOVO(107): PODPIS  D",
                    "NOVO(107): PODPIS  D",
                    "NOVO(007): TISKALNIK  NALEPKE",
                    "NOVO(107): TISKALNIK  LPT1",
                    "NOVO(107): TISKALNIK  \\\\tiskalnik\\zebra-lab",
                    "NOVO(007): ZAKLEP_MIN  SEJA",
                    "NOVO(107): ZAKLEP_MIN  15",
                    "NOVO(007): PRIVZETO  DDV",
                    "NOVO(107): PRIVZETO  DDV0"};
// The last parameter's second value names the type row of CILJ's own value, which CILJ's
// unique index refuses: nothing of the parameter arrives, and each of its rows says so.
const Lines kRefused = {std::string("NAPAKA(007): KOPIJE  IZVIDI") + kNotWritten,
                        std::string("NAPAKA(107): KOPIJE  1") + kNotWritten,
                        std::string("NAPAKA(207): 14") + kNotWritten,
                        "NAPAKA(107): KOPIJE  2  ORA-00001"};
// A check cannot know of the index: it finds the parameter new.
const Lines kNewInACheck = {"NOVO(007): KOPIJE  IZVIDI", "NOVO(107): KOPIJE  1",
                            "NOVO(107): KOPIJE  2"};

Lines logLines(const std::string& parameters, const std::string& values,
               const std::string& extended) {
    return {today() + "  REFRESH: VORK  VORK.KA007PAR  " + parameters,
            std::string(21, ' ') + "VORK  VORK.PR107PAR  " + values,
            std::string(21, ' ') + "VORK  VORK.PR207EXT  " + extended};
}

class Parameters : public DemoFamiliesFixture {
  protected:
    void prepare() {
        logOn("IZVOR");
        pripraviParametre(app_);
    }

    void refresh(bool checkOnly = false) {
        logOn("CILJ");
        app::PrintFormsRefreshPageState& forms = app_.pages().tabOsveziOBR;
        if (forms.edPotOBR.empty()) {
            forms.edPotOBR = app_.state().currSaveDir;
        }
        app_.pages().tabOsveziParametri.cbOsveziParametri = checkOnly;
        osveziParametre(app_);
    }

    Lines result() { return fileLines("delo/rezultati/OBR.rez"); }

    // The page's boxes, table by table: read, new, errors.
    Lines boxes() const {
        const app::ParametersRefreshPageState& p = app_.pages().tabOsveziParametri;
        return {p.edSt007 + "|" + p.edIns007 + "|" + p.edErr007,
                p.edSt107 + "|" + p.edIns107 + "|" + p.edErr107,
                p.edSt207 + "|" + p.edIns207 + "|" + p.edErr207};
    }

    std::string prepared() const {
        const app::ParametersPreparationPageState& p = app_.pages().tabPripravaParametri;
        return p.ed007PrPar + "|" + p.ed107PrPar + "|" + p.ed207PrPar;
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

    const Lines triggersOn = {"BTKA007PAR:1", "BTPR107PAR:1", "BTPR207EXT:1"};
};

TEST_F(Parameters, NewParametersArriveWholeExistingOnesAreLeftAloneAndARefusedOneLeavesNothing) {
    logOn("CILJ");
    const Lines existing = rows(
        "select class007,attr_007,desc_007 from vork.ka007par where stat_007='1' order by 1,2");
    const std::size_t histories = rows(kHistory).size();
    prepare();
    EXPECT_EQ(prepared(), "8|14|6");  // the inactive parameter stays at home
    EXPECT_TRUE(app_.pages().tabPripravaParametri.btPripravaParEnabled);

    refresh();
    EXPECT_EQ(withErrorCodes(result()), joined(joined({kTitle}, kNew), kRefused));
    EXPECT_EQ(boxes(), (Lines{"8|4|1", "9|7|2", "5|4|1"}));
    // Each new parameter with all its values; the value without an extended value does not
    // cost the later value its own; of two extended values the first travels.
    EXPECT_EQ(rows(kExtended),
              (Lines{"DDV|PRIVZETO|DDV0|Zdravstvene storitve so oproščene DDV.|1",
                     "IZVIDI|PODPIS|D|Podpisuje dežurni specialist klinične biokemije|1",
                     "IZVIDI|PODPIS|N|Podpisnik: vodja laboratorija, dr. Špela Žagar|1",
                     "NALEPKE|TISKALNIK|\\\\tiskalnik\\zebra-lab|Zebra ZD421, 203 dpi|1"}));
    EXPECT_EQ(rows("select count(*) from vork.ka007par where attr_007='KOPIJE'"), Lines{"0"});
    EXPECT_EQ(rows("select count(*) from vork.pr107par where attr_007='KOPIJE'"), Lines{"0"});
    // What the target had is as it was; the new rows are stamped by the refresh itself, the
    // triggers being off, and the triggers are on again.
    const Lines after = rows(
        "select class007,attr_007,desc_007 from vork.ka007par where stat_007='1' order by 1,2");
    for (const std::string& row : existing) {
        EXPECT_NE(std::find(after.begin(), after.end(), row), after.end()) << row;
    }
    EXPECT_EQ(rows("select distinct v.user_ipl from vork.pr107par v, vork.ka007par p where "
                   "v.sifra007=p.sifra007 and p.attr_007='PODPIS' and p.stat_007='1'"),
              Lines{"QAL"});
    EXPECT_EQ(rows(kTriggers), triggersOn);
    EXPECT_EQ(testing::withoutStartLines(fileLines("log/OLMA_SYS.LOG")),
              logLines("INS:4  ERR:1", "INS:7  ERR:2", "INS:4  ERR:1"));
    const Lines history = rows(kHistory);
    ASSERT_EQ(history.size(), histories + 1);
    EXPECT_EQ(history.front(), "D");
    ASSERT_EQ(port_.questions.size(), 2u);
    EXPECT_EQ(port_.questions[0].rfind("NAPAKA \r\nORA-00001", 0), 0u) << port_.questions[0];
    EXPECT_EQ(port_.questions[1], "Konec osveževanja PARAMETROV .       PREGLED?\r\n");
    EXPECT_FALSE(app_.taDBF.Active() || app_.taDBF2.Active() || app_.taDBF3.Active());
    EXPECT_TRUE(app_.pages().tabOsveziParametri.btOsveziParamEnabled);
    EXPECT_FALSE(app_.pages().tabOsveziParametri.btParPrekiniEnabled);

    // A second run finds them all but the refused one.
    refresh();
    EXPECT_EQ(withErrorCodes(result()), joined({kTitle}, kRefused));
    EXPECT_EQ(boxes(), (Lines{"8||1", "2||2", "1||1"}));
}

TEST_F(Parameters, ACheckWritesNothingDrawsNoIdAndLeavesTheTriggersAlone) {
    prepare();
    logOn("CILJ");
    const std::vector<Lines> before = allRows();
    const std::size_t histories = rows(kHistory).size();
    refresh(true);
    EXPECT_EQ(result(), joined(joined({kTitle}, kNew), kNewInACheck));
    EXPECT_EQ(boxes(), (Lines{"8|5|", "9|9|", "5|5|"}));
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(rows(kHistory).size(), histories);
    EXPECT_EQ(rows(kTriggers), triggersOn);
    EXPECT_EQ(port_.questions, Lines{"Konec preverjanja PARAMETROV .       PREGLED?\r\n"});
}

// The triggers come on again on every way out: a stop, and an error that ends the run.
TEST_F(Parameters, ARunStoppedAfterThreeParametersWritesItsHistoryLogAndResultTriggersOn) {
    prepare();
    logOn("CILJ");
    const std::size_t histories = rows(kHistory).size();
    int parameters = 0;
    port_.onProcessEvents = [&] {
        if (++parameters == 3) {
            app_.state().pKonec = true;  // "Prekini" while the third parameter is handled
        }
    };
    refresh();
    EXPECT_EQ(result(), (Lines{kTitle, kNew[0], kNew[1], kNew[2], kNew[3]}));
    EXPECT_EQ(boxes(), (Lines{"3|1|", "3|3|", "2|2|"}));
    EXPECT_EQ(testing::withoutStartLines(fileLines("log/OLMA_SYS.LOG")), logLines("INS:1  ERR:", "INS:3  ERR:", "INS:2  ERR:"));
    const Lines history = rows(kHistory);
    ASSERT_EQ(history.size(), histories + 1);
    EXPECT_EQ(history.front(), "N");
    EXPECT_EQ(rows(kTriggers), triggersOn);

    app_.state().pKonec = false;
    parameters = 0;
    port_.onProcessEvents = [&] {
        if (++parameters == 4) {
            throw std::runtime_error("the window went away");
        }
    };
    EXPECT_THROW(refresh(), std::runtime_error);
    EXPECT_EQ(rows(kTriggers), triggersOn);
    EXPECT_TRUE(app_.pages().tabOsveziParametri.btOsveziParamEnabled);
}

// A value its variable cannot take refuses its whole parameter, naming the file, the record and
// the field; the run goes on with the next parameter.
TEST_F(Parameters, AValueItsVariableCannotTakeRefusesItsWholeParameterAndTheRunGoesOn) {
    const struct {
        const char* field;
        const char* value;
        const char* place;
    } cases[] = {{"SIFRAX31", "12a", "PR107PAR.DBF, zapis 5, polje SIFRAX31"},
                 {"SIFRA107", "x5", "PR107PAR.DBF, zapis 5, polje SIFRA107"}};
    for (const auto& c : cases) {
        prepare();
        // The second value of PODPIS, the first new parameter.
        editDbf("PR107PAR.DBF", "SIFRA107", "5", c.field, c.value);
        refresh();
        const Lines lines = result();
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[1], std::string("NAPAKA(007): PODPIS  IZVIDI") + kNotWritten);
        EXPECT_EQ(lines[2], std::string("NAPAKA(107): PODPIS  N") + kNotWritten);
        EXPECT_EQ(lines[3], std::string("NAPAKA(207): 4") + kNotWritten);
        EXPECT_EQ(lines[4].rfind("NAPAKA(107): PODPIS  D  ", 0), 0u) << lines[4];
        EXPECT_NE(lines[4].find(c.place), std::string::npos) << lines[4];
        EXPECT_EQ(lines[5], std::string("NAPAKA(107): PODPIS  D") + kNotWritten);
        EXPECT_EQ(rows("select count(*) from vork.ka007par where attr_007='PODPIS'"),
                  Lines{"0"});
        EXPECT_EQ(rows("select count(*) from vork.ka007par where attr_007='TISKALNIK'"),
                  Lines{"1"});
        const app::ParametersRefreshPageState& p = app_.pages().tabOsveziParametri;
        EXPECT_EQ(p.edErr007 + "|" + p.edErr107 + "|" + p.edErr207, "2|5|3") << c.field;
        EXPECT_EQ(rows(kTriggers), triggersOn);
    }
}

TEST_F(Parameters, TheFiltersChooseParametersAndValues) {
    app::ParametersPreparationPageState& page = app_.pages().tabPripravaParametri;
    const struct {
        const char* parameters;
        const char* values;
        bool defaultsOnly;
        const char* counts;
    } cases[] = {
        {"%", "%", false, "8|14|6"},
        {"", "", false, "8|14|6"},  // an empty value filter: every value, as "%"
        {"%", "%", true, "8|9|5"},
        {"where class007='IZVIDI'", "%", false, "3|6|3"},
        {"%", "depen107='HEM'", false, "2|2|"},
    };
    for (const auto& c : cases) {
        page.edFilterPar = c.parameters;
        page.edFIlter107 = c.values;
        page.cbSamoDef = c.defaultsOnly;
        prepare();
        EXPECT_EQ(prepared(), c.counts) << c.parameters << " / " << c.values;
    }
}

TEST_F(Parameters, TheScriptItemsSetThePathAndTheParametersOwnCheckBox) {
    app::TransferRegistry transfers;
    registerParameterTransfers(transfers);
    logOn("IZVOR");
    transfers.prepare.at("PARAM")(app_, "PARAM", "");
    EXPECT_EQ(app_.pages().tabPripravaParametri.ed007PrPar, "8");
    logOn("CILJ");
    app_.pages().tabOsveziOBR.edPotOBR = demo_ + "/";
    app_.pages().tabOsveziOBR.cbOBRsamoPreverjanje = true;  // the print forms' box is theirs
    app_.pages().tabOsveziParametri.cbOsveziParametri = true;
    app_.state().checkOnlyRun = false;
    transfers.refresh.at("PARAM")(app_, "PARAM", app_.state().currSaveDir);
    EXPECT_EQ(app_.pages().tabOsveziOBR.edPotOBR, app_.state().currSaveDir);
    EXPECT_FALSE(app_.pages().tabOsveziParametri.cbOsveziParametri);
    EXPECT_TRUE(app_.pages().tabOsveziOBR.cbOBRsamoPreverjanje);
    EXPECT_EQ(withErrorCodes(result()), joined(joined({kTitle}, kNew), kRefused));
}

}  // namespace
}  // namespace zut::families
