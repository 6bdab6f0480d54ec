// The groups refresh through the core against the demo's CILJ: each test writes the ten files
// (from their templates) with rows of its own and gives the target the rows it needs, under
// codes of their own (TG.., TA.., TH..), so that what arrives is plain to see.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "dbf/txbase.h"
#include "demo_families_fixture.h"
#include "families/groups/groups.h"
#include "families/groups/groups_files.h"
#include "families/groups/groups_summary.h"
#include "families/linked_tables.h"
#include "families/templates/work_templates.h"
#include "support/dbf_rows.h"
#include "text/text_file_writer.h"

namespace zut::families {
namespace {

using Row = std::map<std::string, std::string>;

// The target's rows the tests build on, written with the triggers off so that their dates
// and users stay as given.
const Lines kTargetBase = {
    "insert into vork.kr031org (sifra031,code_031,desc_031,stat_031) values "
    "(990001,'TD1','Oddelek 1','1')",
    "insert into vork.kr031org (sifra031,code_031,desc_031,stat_031) values "
    "(990002,'TD2','Oddelek 2','1')",
    "insert into vork.kr031org (sifra031,code_031,desc_031,stat_031) values "
    "(990003,'TDX','Zaprt oddelek','0')",
    "insert into vork.ka011nhc (sifra011,code_011,opis_011) values (990001,'TS1','Storitev')",
    "insert into vork.ka061grp (sifra061,code_061,desc_061,stat_061,datumipl,user_ipl) values "
    "(990001,'TG1','Skupina 1','1',to_date('10.01.2024 10:00:00','DD.MM.YYYY HH24:MI:SS'),"
    "'STAR')",
    "insert into vork.ka061grp (sifra061,code_061,desc_061,stat_061) values "
    "(990002,'TG2','Skupina 2','1')",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060) values "
    "(990001,'TA1','Aktivnost 1','1')",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060) values "
    "(990002,'TA2','Aktivnost 2','1')",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060) values "
    "(990003,'TA3','Aktivnost 3','1')",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060) values "
    "(990004,'TA4','Aktivnost 4','1')",
    "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055,datumipl,user_ipl) values "
    "(990001,'TH1','Koda 1','1',to_date('10.01.2024 10:00:00','DD.MM.YYYY HH24:MI:SS'),'STAR')",
    "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
    "(990002,'TH2','Koda 2','1')",
    "insert into vork.ka055lab (sifra055,ref__055,sifra069,datumipl,user_ipl) values "
    "(990001,'R',77,to_date('10.01.2024 10:00:00','DD.MM.YYYY HH24:MI:SS'),'STAR')",
    "insert into vork.ka062nhh (sifra062,sifra055,sifra011,kol1_062,stat_062,datumipl,user_ipl) "
    "values (990001,990001,990001,1,'1',to_date('10.01.2024 10:00:00','DD.MM.YYYY "
    "HH24:MI:SS'),'STAR')",
};

// Drives the groups refresh, osveziGrupe, against the CILJ target and checks what it leaves
// behind. SetUp writes every GRUPE template into the save directory, points the refresh page at
// it, logs on and inserts the base rows, with the audit triggers named in kTriggers switched off
// around them. Each test appends its own DBF rows with rows(), may write the init file, calls
// refresh() and then reads the page's boxes, the failure part of napGrupe.txt, the history flag
// and the target's tables. Files must be filled before refresh(). A test that refreshes several
// times writes the templates again first, which empties the files. The last test calls the date,
// update-rule and bind-variable helpers directly.
const char* const kTriggers[] = {"BTKA061GRP", "BTKA060AK0", "BTPO061SPG",
                                 "BTKA055HC0", "BTPO065HC0", "BT055SHC",
                                 "BTKA062NHC", "BTKA055LAB", "BTKA062NHH"};

// The target's rows of every table the refresh writes, ids and all.
const char* const kAllTables[] = {
    "select * from vork.ka061grp order by 1",    "select * from vork.ka060ak0 order by 1",
    "select * from vork.po061grp order by 1",    "select * from vork.po061spg order by 1",
    "select * from vork.ka055hc0 order by 1",    "select * from vork.po065hc0 order by 1",
    "select * from vork.po055shc order by 1",    "select * from vork.ka062nhc order by 1",
    "select * from vork.ka055lab order by 1",    "select * from vork.ka062nhh order by 1",
    "select * from vork.zut_sequence order by 1"};

// The refresh's history flag for the GRUPE run. The tests expect "N" after a run without failures,
// "D" after any failure or refusal, and "(no row)" after a check-only run, which writes no
// history.
constexpr const char* kHistory = "select napakezut from olma_util.olma_zut where vrstazut='GRUPE'";


// Each test starts from the same ten template files and the same kTargetBase rows. It also shares
// one save directory, dir, with the code under test.
class GroupsRefresh : public DemoFamiliesFixture {
  protected:
    // The base SetUp comes first because it provides app_ and its state, which supply currSaveDir.
    // The page's path must equal dir, or the refresh would read files other than the ones rows()
    // fills. The logon must come before target(), because target() runs on the logged-on session.
    void SetUp() override {
        DemoFamiliesFixture::SetUp();
        dir = app_.state().currSaveDir;
        app_.pages().tabOsveziOBR.edPotOBR = dir;
        for (const WorkTemplate* t : templatesOf("GRUPE")) {
            createTemplate(dir, *t);
        }
        logOn("CILJ");
        target(kTargetBase);
    }

    // Statements on the target with its triggers off, so that dates and users stay as given.
    void target(const Lines& statements) {
        // Disables, statements and enables go to sql() as one list. The statements therefore run
        // between the two halves, and each of the nine triggers is switched back on at the end.
        Lines all;
        for (const char* trigger : kTriggers) {
            all.push_back("alter trigger vork." + std::string(trigger) + " disable");
        }
        all.insert(all.end(), statements.begin(), statements.end());
        for (const char* trigger : kTriggers) {
            all.push_back("alter trigger vork." + std::string(trigger) + " enable");
        }
        sql(all);
    }

    // The file name comes from kGroupFileNames, indexed by the enum's value, with ".dbf" added.
    // The rows are appended, so a second call on the same file adds after the first. For example,
    // a call with TAN and then a call with TA2 leave TAN as record 1 and TA2 as record 2.
    void rows(GroupFile file, const std::vector<Row>& values) {
        testing::appendDbfRows(
            dir + kGroupFileNames[static_cast<std::size_t>(file)] + ".dbf", values);
    }

    // Writes the init file into dir. The tests use blocks that open with "###", then a group code,
    // then the codes of that group's activities, for example {"###", "TG1", "TA1", "TA2", "TA4",
    // "###", "TG2"}.
    void init(const Lines& lines) { text::writeTextFile(dir + kGroupsInitFile, lines); }

    // The check-only box is assigned on every call. A run after refresh(true) therefore writes,
    // unless it also passes true.
    void refresh(bool checkOnly = false) {
        app_.pages().tabOsveziGrupe.cbGrupeSamoPreverjanje = checkOnly;
        osveziGrupe(app_);
    }

    // napGrupe.txt, its failure and clean-up lines before the summary's first (empty) line.
    Lines failureLines() {
        // The path is relative to the fixture's working area, while the summary tests read the
        // same file through dir. If the file has no empty line, end is the end of the file, and
        // every line is taken.
        Lines lines = fileLines("delo/napGrupe.txt");
        const auto end = std::find(lines.begin(), lines.end(), "");
        return shortened(Lines(lines.begin(), end));
    }

    // A table's boxes on the page: vseh|novih|popr|napak.
    std::string boxes(int row) const {
        const app::GroupsRefreshPageState& p = app_.pages().tabOsveziGrupe;
        const std::string* all[10][4] = {
            {&p.edGrupeVseh, &p.edGrupeNovih, &p.edGrupePopr, &p.edGrupeNap},
            {&p.edAktVseh, &p.edAktNovih, &p.edAktPopr, &p.edAktNap},
            {&p.ed061Vseh, &p.ed061Novih, &p.ed061Popr, &p.ed061Nap},
            {&p.ed055KVseh, &p.ed055KNovih, &p.ed055KPopr, &p.ed055KNap},
            {&p.ed061SVseh, &p.ed061SNovih, &p.ed061SPopr, &p.ed061SNap},
            {&p.ed065Vseh, &p.ed065Novih, &p.ed065Popr, &p.ed065Nap},
            {&p.ed055SVseh, &p.ed055SNovih, &p.ed055SPopr, &p.ed055SNap},
            {&p.ed062Vseh, &p.ed062Novih, &p.ed062Popr, &p.ed062Nap},
            {&p.edLabVseh, &p.edLabNovih, &p.edLabPopr, &p.edLabNap},
            {&p.edNhhVseh, &p.edNhhNovih, &p.edNhhPopr, &p.edNhhNap}};
        return *all[row][0] + "|" + *all[row][1] + "|" + *all[row][2] + "|" + *all[row][3];
    }

    // A snapshot of every table the refresh can write, zut_sequence included. Comparing two
    // snapshots also proves that no id was drawn from the sequence.
    std::vector<Lines> allTables() {
        std::vector<Lines> all;
        for (const char* sql : kAllTables) {
            // The base class is named here because the fixture's own rows(GroupFile, ...) hides
            // the base's rows(sql).
            all.push_back(DemoFamiliesFixture::rows(sql));
        }
        return all;
    }

    // Lists only VORK triggers that are not enabled, so an empty result means the run switched
    // every one of them back on.
    Lines triggerStates() {
        return DemoFamiliesFixture::rows(
            "select trigger_name||' '||status from dba_triggers where owner='VORK' and "
            "status<>'ENABLED' order by 1");
    }

    // Filled in SetUp from currSaveDir. File names are appended to it directly, as in dir +
    // "napGrupe.txt", so it must end with a separator.
    std::string dir;
};

// Summary-page row numbers.
enum : int {
    kGroups,
    kActivities,
    kGroupActivities,
    kCodes,
    kDepartments,
    kGroupCodes,
    kCodeLinks,
    kActivityServices,
    kLab,
    kCodeServices
};

TEST_F(GroupsRefresh, ANewGroupArrivesWithANewIdAndItsLinksFindIt) {
    // The date is written without dots, as "05032021 13:45:10", and is read back later as
    // "05.03.2021 13:45:10". The second row has an empty CODE_061.
    rows(GroupFile::Groups, {{{"CODE_061", "TNEW"},
                              {"DESC_061", "Nova"},
                              {"STAT_061", "1"},
                              {"SIFRA038", "12"},
                              {"DATUMIPL", "05032021 13:45:10"},
                              {"USER_IPL", "ANA"}},
                             {{"CODE_061", ""}, {"DESC_061", "brez kode"}}});
    // Both link files refer to TNEW, which exists only in the Groups file. They can resolve only
    // if the groups are written before the links.
    rows(GroupFile::GroupActivities, {{{"CODE_061", "TNEW"},
                                       {"CODE_060", "TA1"},
                                       {"DATUMIPL", "05.03.2021"},
                                       {"USER_IPL", "ANA"}}});
    rows(GroupFile::GroupDepartments,
         {{{"CODE_061", "TNEW"}, {"CODE_031", "TD1"}, {"ORDR_061", "3"}}});
    refresh();
    // The new group's id is read back so the link rows can be looked up by it. It is the id the
    // run assigned, not one given in the file.
    const std::string id = value("select sifra061 from vork.ka061grp where code_061='TNEW'");
    EXPECT_NE(id, "(no row)");
    // DESC_061, SIFRA038, DATUMIPL and USER_IPL all arrive as written in the file, with the date's
    // dots added.
    EXPECT_EQ(value("select desc_061||'|'||sifra038||'|'||to_char(datumipl,'DD.MM.YYYY "
                    "HH24:MI:SS')||'|'||user_ipl from vork.ka061grp where code_061='TNEW'"),
              "Nova|12|05.03.2021 13:45:10|ANA");
    // CODE_060 TA1 resolves to the base row 990001.
    EXPECT_EQ(value("select sifra060 from vork.po061grp where sifra061=" + id), "990001");
    EXPECT_EQ(value("select sifra031||'|'||ordr_061 from vork.po061spg where sifra061=" + id),
              "990001|3");
    // The row without a code is passed over, not counted.
    EXPECT_EQ(boxes(kGroups), "1|1||");
    EXPECT_EQ(boxes(kGroupActivities), "1|1||");
    EXPECT_EQ(boxes(kDepartments), "1|1||");
    // A clean run leaves the flag "N", an empty failure part, no result window, only the closing
    // message, every trigger enabled and the button usable again.
    EXPECT_EQ(value(kHistory), "N");
    EXPECT_TRUE(failureLines().empty());
    EXPECT_TRUE(port_.resultFiles.empty());
    EXPECT_EQ(port_.messages, Lines{"KONEC osveževanja GRUP !"});
    EXPECT_TRUE(triggerStates().empty());
    EXPECT_TRUE(app_.pages().tabOsveziGrupe.btOsveziGrupeEnabled);
}

// An inactive duplicate of a code, written before the active one, is the row the database
// gives first.
TEST_F(GroupsRefresh, ALinkGoesToTheActiveRowOfItsCode) {
    // Rows 990005 and 990006 share code TA5, and 990005, the first one inserted, is inactive. The
    // same holds for TH5. A link that takes the first row found would therefore pick the inactive
    // one.
    target(
        {"insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060) values "
         "(990005,'TA5','Stara aktivnost 5','0')",
         "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060) values "
         "(990006,'TA5','Aktivnost 5','1')",
         "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
         "(990005,'TH5','Stara koda 5','0')",
         "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
         "(990006,'TH5','Koda 5','1')"});
    rows(GroupFile::GroupActivities, {{{"CODE_061", "TG1"}, {"CODE_060", "TA5"}}});
    rows(GroupFile::GroupCodes, {{{"CODE_061", "TG1"}, {"CODE_055", "TH5"}}});
    refresh();
    // Both link tables store 990006, the active row, for group 990001 (TG1).
    EXPECT_EQ(value("select sifra060 from vork.po061grp where sifra061=990001"), "990006");
    EXPECT_EQ(value("select sifra055 from vork.po065hc0 where sifra061=990001"), "990006");
}

// A link whose codes the target lacks: its lines in their order, one failure, flag D.
struct MissingCase {
    // The file whose row names codes the target lacks, and that row.
    GroupFile file;
    Row row;
    // The failure lines this row must produce, in their order. For a link, this is the order of
    // the row's code fields, for example CODE_055 before CODEN055.
    Lines lines;
    // The summary row whose napak box must read 1.
    int box;
};

TEST_F(GroupsRefresh, CodesTheTargetLacksAreNamedInOrderCountedAndFlagged) {
    // In the order of the tables.
    const std::vector<MissingCase> cases = {
        // An activity's department must be active; an empty one is no failure.
        {GroupFile::Activities,
         {{"CODE_060", "TAN"}, {"OPIS_060", "Nova"}, {"CODE_031", "TDX"}},
         {"Ni oddelka TDX"},
         kActivities},
        {GroupFile::GroupActivities,
         {{"CODE_061", "TGX"}, {"CODE_060", "TAX"}},
         {"Ni aktivnosti TAX", "Ni grupe TGX"},
         kGroupActivities},
        {GroupFile::GroupDepartments,
         {{"CODE_061", "TGX"}, {"CODE_031", "T'DY"}},
         {"Ni oddelka T'DY", "Ni grupe TGX"},
         kDepartments},
        {GroupFile::GroupCodes,
         {{"CODE_061", "TGX"}, {"CODE_055", "THX"}},
         {"Ni HC-ja THX", "Ni grupe TGX"},
         kGroupCodes},
        {GroupFile::CodeLinks,
         {{"CODE_055", "THX"}, {"CODEN055", "THY"}},
         {"Ni HC-ja THX", "Ni HC-ja THY"},
         kCodeLinks},
        {GroupFile::ActivityServices,
         {{"CODE_060", "TAX"}, {"CODE_011", "TSX"}},
         {"Ni aktivnosti TAX", "Ni storitve TSX"},
         kActivityServices},
        {GroupFile::LaboratorySettings, {{"CODE_055", "THX"}}, {"Ni HCja THX"}, kLab},
        {GroupFile::CodeServices,
         {{"CODE_055", "THX"}, {"CODE_011", "TSX"}},
         {"Ni HCja THX", "Ni storitve TSX"},
         kCodeServices},
    };
    Lines expected;
    // One failing row goes into each file, and the expected lines are joined in the order of the
    // cases. The test therefore checks the order of the tables as well as the order within each
    // row.
    for (const MissingCase& c : cases) {
        rows(c.file, {c.row});
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    }
    // TAE, an activity without CODE_031, is not a failure and arrives with a null department. This
    // is checked below.
    rows(GroupFile::Activities, {{{"CODE_060", "TAE"}, {"OPIS_060", "Brez oddelka"}}});
    // Automatic mode, so the run must neither open the result window nor ask a question.
    app_.state().pAutomatika = true;
    refresh();
    const Lines lines = failureLines();
    EXPECT_EQ(lines, expected);
    for (const MissingCase& c : cases) {
        // Takes the text after the last '|', which is the napak box.
        EXPECT_EQ(boxes(c.box).substr(boxes(c.box).rfind('|') + 1), "1")
            << kGroupFileNames[static_cast<std::size_t>(c.file)];
    }
    // Each line says where the code stands.
    EXPECT_NE(fileLines("delo/napGrupe.txt").front().find("polje "), std::string::npos);
    // Two activity rows were read. TAE is new, and TAN, whose department TDX is inactive in the
    // base rows, is the one error.
    EXPECT_EQ(boxes(kActivities), "2|1||1");
    EXPECT_EQ(value("select nvl(to_char(sifra031),'NULL') from vork.ka060ak0 where "
                    "code_060='TAE'"),
              "NULL");
    // Any failure sets the flag to "D".
    EXPECT_EQ(value(kHistory), "D");
    // Unattended: no window, no question.
    EXPECT_TRUE(port_.resultFiles.empty());
    EXPECT_TRUE(port_.questions.empty());
}

// The update rule of each table against the target's row dated 10.01.2024 10:00:00 by STAR.
struct RuleCase {
    // Shown by SCOPED_TRACE, so a failing case can be told apart.
    const char* name;
    GroupFile file;
    Row row;  // besides DATUMIPL and USER_IPL
    // DATUMIPL as written to the file. Both the dotted and the undotted form are used.
    const char* date;
    const char* user;
    // Whether the target's row must change, which shows as popr 1 and as a changed value.
    bool updated;
    int box;
};

TEST_F(GroupsRefresh, EachTableUpdatesByItsRule) {
    // Each of these rows changes one value against the base, for example DESC_061 from "Skupina 1"
    // to "Novo ime".
    const Row group = {{"CODE_061", "TG1"}, {"DESC_061", "Novo ime"}};
    const Row code = {{"CODE_055", "TH1"}, {"DESC_055", "Novo ime"}};
    const Row lab = {{"CODE_055", "TH1"}, {"REF__055", "NOVO"}};
    const Row nhh = {{"CODE_055", "TH1"}, {"CODE_011", "TS1"}, {"KOL1_062", "2.5"}};
    // The rules shown here are these. A group updates only when the file's date is newer. A code
    // updates even when the date is older. A lab row updates when the date is older, but not at
    // the same date with another user. A code service updates when the date is older or the user
    // differs, but not when both date and user are the same.
    const std::vector<RuleCase> cases = {
        {"group newer", GroupFile::Groups, group, "11012024 10:00:00", "STAR", true, kGroups},
        {"group same date", GroupFile::Groups, group, "10.01.2024 10:00:00", "ANA", false, kGroups},
        {"group older", GroupFile::Groups, group, "09012024", "STAR", false, kGroups},
        {"code older", GroupFile::Codes, code, "01012020", "STAR", true, kCodes},
        {"lab older", GroupFile::LaboratorySettings, lab, "01012020", "STAR", true, kLab},
        {"lab same", GroupFile::LaboratorySettings, lab, "10012024 10:00:00", "ANA", false, kLab},
        {"nhh same date other user", GroupFile::CodeServices, nhh, "10012024 10:00:00", "ANA", true,
         kCodeServices},
        {"nhh same", GroupFile::CodeServices, nhh, "10.01.2024 10:00:00", "STAR", false,
         kCodeServices},
        {"nhh older", GroupFile::CodeServices, nhh, "01.01.2020", "STAR", true, kCodeServices},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewriting the templates empties the files, so only this case's single row is read.
        for (const WorkTemplate* t : templatesOf("GRUPE")) {
            createTemplate(dir, *t);
        }
        // Restores the four base rows to their values, date and user, because an earlier case may
        // have changed one of them.
        target(
            {"update vork.ka061grp set desc_061='Skupina 1',datumipl=to_date('10.01.2024 "
             "10:00:00','DD.MM.YYYY HH24:MI:SS'),user_ipl='STAR' where sifra061=990001",
             "update vork.ka055hc0 set desc_055='Koda 1',datumipl=to_date('10.01.2024 "
             "10:00:00','DD.MM.YYYY HH24:MI:SS'),user_ipl='STAR' where sifra055=990001",
             "update vork.ka055lab set ref__055='R',datumipl=to_date('10.01.2024 "
             "10:00:00','DD.MM.YYYY HH24:MI:SS'),user_ipl='STAR' where sifra055=990001",
             "update vork.ka062nhh set kol1_062=1,datumipl=to_date('10.01.2024 "
             "10:00:00','DD.MM.YYYY HH24:MI:SS'),user_ipl='STAR' where sifra062=990001"});
        Row row = c.row;
        row["DATUMIPL"] = c.date;
        row["USER_IPL"] = c.user;
        rows(c.file, {row});
        refresh();
        // One row is read in every case. It either counts as corrected or is passed over.
        EXPECT_EQ(boxes(c.box), c.updated ? "1||1|" : "1|||");
        const std::string changed = value(
            "select (select desc_061 from vork.ka061grp where sifra061=990001)||'|'||"
            "(select desc_055 from vork.ka055hc0 where sifra055=990001)||'|'||"
            "(select ref__055 from vork.ka055lab where sifra055=990001)||'|'||"
            "(select kol1_062 from vork.ka062nhh where sifra062=990001) from dual");
        // The four values are compared together against the base, so an update in the wrong table
        // also fails the case.
        EXPECT_EQ(changed != "Skupina 1|Koda 1|R|1", c.updated) << changed;
    }
    // Links are never updated.
    target(
        {"insert into vork.po061grp (idpo_061,sifra061,sifra060,user_ipl) values "
         "(990001,990001,990001,'STAR')"});
    for (const WorkTemplate* t : templatesOf("GRUPE")) {
        createTemplate(dir, *t);
    }
    rows(GroupFile::GroupActivities, {{{"CODE_061", "TG1"},
                                       {"CODE_060", "TA1"},
                                       {"DATUMIPL", "01012030"},
                                       {"USER_IPL", "ANA"}}});
    refresh();
    // The link is read, but it is neither new nor corrected.
    EXPECT_EQ(boxes(kGroupActivities), "1|||");
    EXPECT_EQ(value("select user_ipl from vork.po061grp where idpo_061=990001"), "STAR");
}

TEST_F(GroupsRefresh, TheLaboratorySourceIdNeverReachesTheTarget) {
    // Both rows carry SIFRA069 5. TH1 already has a lab row, with 77, and TH2 has none.
    rows(GroupFile::LaboratorySettings,
         {{{"CODE_055", "TH1"},
           {"SIFRA069", "5"},
           {"REFMI055", "1.5"},
           {"STDEC055", "2"},
           {"DATUMIPL", "01012020"}},
          {{"CODE_055", "TH2"}, {"SIFRA069", "5"}, {"DATUMIPL", "01012020"}}});
    refresh();
    // TH2 is new, and TH1 is corrected because its 2020 date is older than the base date, which is
    // what makes lab rows update.
    EXPECT_EQ(boxes(kLab), "2|1|1|");
    // REFMI055 and STDEC055 arrive, while SIFRA069 keeps the target's 77.
    EXPECT_EQ(value("select sifra069||'|'||refmi055||'|'||stdec055 from vork.ka055lab where "
                    "sifra055=990001"),
              "77|1.5|2");
    // The new row gets no SIFRA069 at all, not the file's 5.
    EXPECT_EQ(value("select nvl(to_char(sifra069),'NULL') from vork.ka055lab where "
                    "sifra055=990002"),
              "NULL");
}

TEST_F(GroupsRefresh, ANumberFieldThatIsNoNumberRefusesItsRowNamingThePlace) {
    // The first row's KOL1_062 "x1" is not a number, and the second row is valid.
    rows(GroupFile::ActivityServices,
         {{{"CODE_060", "TA1"}, {"CODE_011", "TS1"}, {"KOL1_062", "x1"}},
          {{"CODE_060", "TA2"}, {"CODE_011", "TS1"}, {"KOL1_062", "4"}}});
    app_.state().pAutomatika = true;
    refresh();
    // The refused row is an error only, never a new one.
    EXPECT_EQ(boxes(kActivityServices), "2|1||1");
    const Lines lines = fileLines("delo/napGrupe.txt");
    ASSERT_FALSE(lines.empty());
    // The line names the file, the record number starting from 1, the field and the refused value
    // in quotes.
    EXPECT_NE(lines.front().find("xgk62nhc.dbf, zapis 1, polje KOL1_062, vrednost 'x1'"),
              std::string::npos)
        << lines.front();
    // The valid second row still arrives, so one refusal does not stop the table.
    EXPECT_EQ(value("select kol1_062 from vork.ka062nhc where sifra060=990002"), "4");
    EXPECT_EQ(value(kHistory), "D");
}

TEST_F(GroupsRefresh, NoAtTheFirstRefusalSkipsTheRestButTheClosingFollows) {
    // The first group lacks its description, which the target requires.
    rows(GroupFile::Groups, {{{"CODE_061", "TBAD"}}, {{"CODE_061", "TOK"}, {"DESC_061", "Ok"}}});
    // Record 1 of the activities file. Record 2, TA2, is appended below.
    rows(GroupFile::Activities, {{{"CODE_060", "TAN"}, {"OPIS_060", "Nova"}}});
    rows(GroupFile::GroupActivities, {{{"CODE_061", "TG1"}, {"CODE_060", "TA1"}}});
    // Two links for TG1: 990001 to TA1, which the link file keeps, and 990002 to TA2.
    target(
        {"insert into vork.po061grp (idpo_061,sifra061,sifra060) values (990001,990001,990001)",
         "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (990002,990001,990002)"});
    init({"###", "TG1"});
    // TA2 was exported, without its link to TG1.
    rows(GroupFile::Activities, {{{"CODE_060", "TA2"}, {"OPIS_060", "Aktivnost 2"}}});
    // The one question is answered with kNe, which stops the writing of tables.
    port_.answers = {app::kNe};
    refresh();
    ASSERT_EQ(port_.questions.size(), 1u);
    // The question starts with the table's name and the database error, here "GRUPE:ORA-".
    EXPECT_EQ(port_.questions.front().rfind("GRUPE:ORA-", 0), 0u) << port_.questions.front();
    // The error counts once, and TOK, after TBAD, is not written either.
    EXPECT_EQ(boxes(kGroups), "1|||1");
    // The activities table is never reached, so its boxes stay blank.
    EXPECT_EQ(boxes(kActivities), "|||");
    EXPECT_EQ(value("select count(*) from vork.ka061grp where code_061 in ('TBAD','TOK')"), "0");
    EXPECT_EQ(value("select count(*) from vork.ka060ak0 where code_060='TAN'"), "0");
    // The clean-up, the history, the summary and the window follow.
    EXPECT_EQ(DemoFamiliesFixture::rows("select idpo_061 from vork.po061grp where "
                                        "sifra061=990001"),
              Lines{"990001"});
    EXPECT_EQ(value(kHistory), "D");
    const Lines lines = failureLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "GRUPE:ORA-01400");
    EXPECT_EQ(lines[1], "Izbrisana odvečna povezava grupe TG1 z aktivnostjo TA2 (PO061GRP)");
    // The run was not automatic, so the summary file is offered as a result.
    EXPECT_EQ(port_.resultFiles, Lines{dir + "napGrupe.txt"});
    EXPECT_TRUE(triggerStates().empty());
}

TEST_F(GroupsRefresh, TheCleanUpDeletesOnlyTheLinksTheSourceNoLongerHas) {
    target({
        // TG1: activities TA1 (kept: in the file), TA2 (gone), TA3 (left out by the block's
        // filter), TA4 (not exported); departments TD1 (kept), TD2 (gone); codes TH1 (kept),
        // TH2 (gone).
        "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (990001,990001,990001)",
        "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (990002,990001,990002)",
        "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (990003,990001,990003)",
        "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (990004,990001,990004)",
        "insert into vork.po061spg (idpo_061,sifra061,sifra031) values (990001,990001,990001)",
        "insert into vork.po061spg (idpo_061,sifra061,sifra031) values (990002,990001,990002)",
        "insert into vork.po065hc0 (idpo_065,sifra061,sifra055) values (990001,990001,990001)",
        "insert into vork.po065hc0 (idpo_065,sifra061,sifra055) values (990002,990001,990002)",
        // TG2: listed, without rows in the link files: keeps all.
        "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (990005,990002,990002)",
        "insert into vork.po061spg (idpo_061,sifra061,sifra031) values (990003,990002,990002)",
        "insert into vork.po065hc0 (idpo_065,sifra061,sifra055) values (990003,990002,990002)",
    });
    init({"###", "TG1", "TA1", "TA2", "TA4", "###", "TG2"});
    rows(GroupFile::Activities,
         {{{"CODE_060", "TA1"}, {"OPIS_060", "Aktivnost 1"}},
          {{"CODE_060", "TA2"}, {"OPIS_060", "Aktivnost 2"}},
          {{"CODE_060", "TA3"}, {"OPIS_060", "Aktivnost 3"}, {"CODE_031", "TD2"}}});
    rows(GroupFile::GroupActivities, {{{"CODE_061", "TG1"}, {"CODE_060", "TA1"}}});
    rows(GroupFile::GroupDepartments, {{{"CODE_061", "TG1"}, {"CODE_031", "TD1"}}});
    rows(GroupFile::Codes, {{{"CODE_055", "TH1"}, {"DESC_055", "Koda 1"}},
                            {{"CODE_055", "TH2"}, {"DESC_055", "Koda 2"}}});
    rows(GroupFile::GroupCodes, {{{"CODE_061", "TG1"}, {"CODE_055", "TH1"}}});
    // Taken after all files and target rows are in place, so it can be compared with the state
    // after the check-only run.
    const std::vector<Lines> before = allTables();
    app_.state().pAutomatika = true;
    // The check-only run reports what the clean-up would delete, one line for each link table, and
    // must leave every table, the sequence included, unchanged.
    refresh(true);
    const Lines wouldGo = {
        "Odvečna povezava grupe TG1 z aktivnostjo TA2 (PO061GRP) bi bila izbrisana",
        "Odvečna povezava grupe TG1 z oddelkom TD2 (PO061SPG) bi bila izbrisana",
        "Odvečna povezava grupe TG1 z HC-jem TH2 (PO065HC0) bi bila izbrisana"};
    EXPECT_EQ(failureLines(), wouldGo);
    EXPECT_EQ(allTables(), before);
    // The same files are refreshed again, this time writing. The check-only run did not consume
    // them.
    refresh();
    EXPECT_EQ(failureLines(),
              (Lines{"Izbrisana odvečna povezava grupe TG1 z aktivnostjo TA2 (PO061GRP)",
                     "Izbrisana odvečna povezava grupe TG1 z oddelkom TD2 (PO061SPG)",
                     "Izbrisana odvečna povezava grupe TG1 z HC-jem TH2 (PO065HC0)"}));
    // 990002 is gone. 990003 (TA3) and 990004 (TA4) stay, and so does 990005, which belongs to
    // TG2.
    EXPECT_EQ(DemoFamiliesFixture::rows(
                  "select idpo_061 from vork.po061grp where idpo_061>990000 order by 1"),
              (Lines{"990001", "990003", "990004", "990005"}));
    EXPECT_EQ(DemoFamiliesFixture::rows(
                  "select idpo_061 from vork.po061spg where idpo_061>990000 order by 1"),
              (Lines{"990001", "990003"}));
    EXPECT_EQ(DemoFamiliesFixture::rows(
                  "select idpo_065 from vork.po065hc0 where idpo_065>990000 order by 1"),
              (Lines{"990001", "990003"}));
    // Deletions are no failures.
    EXPECT_EQ(value(kHistory), "N");
    // Committed by the run: another logon sees them gone.
    logOn("CILJ");
    EXPECT_EQ(value("select count(*) from vork.po061grp where idpo_061=990002"), "0");
}

TEST_F(GroupsRefresh, TheSummaryIsExactlyItsLayout) {
    // Three group rows: TNEW is new, TG1 with a 2030 date is corrected, and TG1 with a 2000 date
    // is older and is passed over. That gives 3|1|1.
    rows(GroupFile::Groups,
         {{{"CODE_061", "TNEW"}, {"DESC_061", "Nova"}},
          {{"CODE_061", "TG1"}, {"DESC_061", "Novo"}, {"DATUMIPL", "01012030"}},
          {{"CODE_061", "TG1"}, {"DESC_061", "Staro"}, {"DATUMIPL", "01012000"}}});
    // TGX is missing, which gives one error on the PO061GRP line.
    rows(GroupFile::GroupActivities, {{{"CODE_061", "TGX"}, {"CODE_060", "TA1"}}});
    app_.state().pAutomatika = true;
    refresh();
    const std::string blanks(16, ' ');
    // Expected bytes, including the CRLF line endings, 16 leading blanks and a line of 94 dashes.
    // The failure line keeps its location in parentheses and is followed by the empty line. The
    // HC-ji line has one more tab than the others.
    const std::string expected =
        "Ni grupe TGX (datoteka " + dir + "xgo61grp.dbf, zapis 1, polje CODE_061)\r\n" + "\r\n" +
        blanks + "tabela\t             vseh\tnovih\tpopr\tnapak\r\n" + blanks +
        std::string(94, '-') + "\r\n" + blanks + "GRUPE      \t3\t1\t1\t\r\n" + blanks +
        "AKTIVNOSTI \t0\t0\t0\t\r\n" + blanks + "PO061GRP \t1\t0\t0\t1\r\n" + blanks +
        "HC-ji      \t\t0\t0\t0\t\r\n" + blanks + "PO061SPG \t0\t0\t0\t\r\n" + blanks +
        "PO065HC0 \t0\t0\t0\t\r\n" + blanks + "PO055SHC \t0\t0\t0\t\r\n" + blanks +
        "KA062NHC \t0\t0\t0\t\r\n" + blanks + "KA055LAB \t0\t0\t0\t\r\n" + blanks +
        "KA062NHH \t0\t0\t0\t\r\n";
    EXPECT_EQ(testing::readBytes(dir + "napGrupe.txt"), expected);
    // The log entry: the date, " REFRESH GRUPE : " and the summary.
    ASSERT_FALSE(app_.meDyn.empty());
    // today() is the fixture's date text, the same as the log's.
    EXPECT_EQ(app_.meDyn.front(), today() + " REFRESH GRUPE : ");
    // The log gets 13 entries in all, the first of which is the header checked above.
    EXPECT_EQ(app_.meDyn.size(), 13u);
}

TEST_F(GroupsRefresh, AStopRequestEndsTheWalksAndTheClosingFollows) {
    rows(GroupFile::Groups, {{{"CODE_061", "TS1"}, {"DESC_061", "Prva"}},
                             {{"CODE_061", "TS2"}, {"DESC_061", "Druga"}}});
    rows(GroupFile::Activities, {{{"CODE_060", "TAN"}, {"OPIS_060", "Nova"}}});
    // Every event-processing call sets the stop flag. Even so, one group is written before the
    // walk ends, which is why the counts are 1|1.
    port_.onProcessEvents = [this] { app_.state().pKonec = true; };
    refresh();
    EXPECT_EQ(boxes(kGroups), "1|1||");
    // The activities are not walked at all after the stop.
    EXPECT_EQ(boxes(kActivities), "|||");
    EXPECT_EQ(value("select count(*) from vork.ka061grp where code_061 in ('TS1','TS2')"), "1");
    EXPECT_EQ(value(kHistory), "N");
    // After a stop the closing still runs: the summary file is written, the history stays "N" and
    // the triggers are back on.
    EXPECT_TRUE(std::filesystem::exists(dir + "napGrupe.txt"));
    EXPECT_TRUE(triggerStates().empty());
}

TEST_F(GroupsRefresh, ACheckWritesNothingAndCountsWhatWouldArrive) {
    // TNEW is new and TG1, with a 2030 date, would be corrected. The links below refer to the
    // codes TNEW, TAN and THN, which exist only in the files.
    rows(GroupFile::Groups,
         {{{"CODE_061", "TNEW"}, {"DESC_061", "Nova"}},
          {{"CODE_061", "TG1"}, {"DESC_061", "Novo"}, {"DATUMIPL", "01012030"}}});
    rows(GroupFile::Activities, {{{"CODE_060", "TAN"}, {"OPIS_060", "Nova"}}});
    rows(GroupFile::Codes, {{{"CODE_055", "THN"}, {"DESC_055", "Nova"}}});
    rows(GroupFile::GroupActivities, {{{"CODE_061", "TNEW"}, {"CODE_060", "TAN"}}});
    rows(GroupFile::GroupCodes, {{{"CODE_061", "TNEW"}, {"CODE_055", "THN"}}});
    rows(GroupFile::LaboratorySettings, {{{"CODE_055", "THN"}}});
    const std::vector<Lines> before = allTables();
    refresh(true);
    // A check draws no ids, so zut_sequence is unchanged too.
    EXPECT_EQ(allTables(), before);
    EXPECT_EQ(boxes(kGroups), "2|1|1|");
    // The links to codes that would arrive in the same run count as new, not as missing codes.
    EXPECT_EQ(boxes(kGroupActivities), "1|1||");
    EXPECT_EQ(boxes(kGroupCodes), "1|1||");
    EXPECT_EQ(boxes(kLab), "1|1||");
    EXPECT_TRUE(failureLines().empty());
    // A check-only run leaves no history row.
    EXPECT_EQ(value(kHistory), "(no row)");
}

TEST_F(GroupsRefresh, AMissingFileIsToldAndNothingIsWritten) {
    rows(GroupFile::Groups, {{{"CODE_061", "TNEW"}, {"DESC_061", "Nova"}}});
    // One of the ten files is removed, which stops the run before anything is read.
    std::filesystem::remove(dir + "xgk55lab.dbf");
    const std::vector<Lines> before = allTables();
    refresh();
    EXPECT_EQ(port_.messages, Lines{"Datoteka " + dir + "xgk55lab.dbf ne obstaja"});
    // The run counts as one transfer not started. No table is written, no summary file appears,
    // and the button is usable again.
    EXPECT_EQ(app_.state().transfersNotStarted, 1);
    EXPECT_EQ(allTables(), before);
    EXPECT_FALSE(std::filesystem::exists(dir + "napGrupe.txt"));
    EXPECT_TRUE(app_.pages().tabOsveziGrupe.btOsveziGrupeEnabled);
}

TEST_F(GroupsRefresh, AFileLackingAFieldStopsTheRunBeforeAnyTableIsWritten) {
    std::filesystem::remove(dir + "xgk55lab.dbf");
    // A new xgk55lab.dbf holds only POPRAVI and CODE_055, so DATUMIPL, which the refresh needs, is
    // missing.
    createTemplate(dir, {"GRUPE", "xgk55lab.dbf", {"POPRAVI=C1", "CODE_055=C10"}});
    rows(GroupFile::Groups, {{{"CODE_061", "TNEW"}, {"DESC_061", "Nova"}}});
    // The refresh must throw. Reaching FAIL means it went on.
    try {
        refresh();
        FAIL() << "the run went on";
    } catch (const ZutError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("xgk55lab.dbf"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("DATUMIPL"));
    }
    // The field check fails before any table is written, so even the groups file's TNEW does not
    // arrive.
    EXPECT_EQ(value("select count(*) from vork.ka061grp where code_061='TNEW'"), "0");
    // The button is enabled again even though the run ended with an exception.
    EXPECT_TRUE(app_.pages().tabOsveziGrupe.btOsveziGrupeEnabled);
}

TEST_F(GroupsRefresh, TriggersAreOnAgainAfterAnError) {
    // A table the target lacks ends the run at that table with the database's error.
    sql({"drop table vork.ka055hc0"});
    rows(GroupFile::Groups, {{{"CODE_061", "TNEW"}, {"DESC_061", "Nova"}}});
    // The lab row makes the run reach a table that needs the dropped table.
    rows(GroupFile::LaboratorySettings, {{{"CODE_055", "X"}}});
    EXPECT_THROW(refresh(), ZutError);
    EXPECT_TRUE(triggerStates().empty());
    // TNEW, written by the earlier groups table, is still there after the error. The triggers are
    // on and the button is usable.
    EXPECT_EQ(value("select count(*) from vork.ka061grp where code_061='TNEW'"), "1");
    EXPECT_TRUE(app_.pages().tabOsveziGrupe.btOsveziGrupeEnabled);
}

TEST_F(GroupsRefresh, ASummaryThatCannotBeSavedIsToldAndTheRunEndsAsUsual) {
    // A directory with the summary file's name, so the file cannot be written.
    std::filesystem::create_directory(dir + "napGrupe.txt");
    rows(GroupFile::Groups, {{{"CODE_061", "TNEW"}, {"DESC_061", "Nova"}}});
    // The script-preparation mode suppresses the closing message.
    app_.state().p_autoPrepare = true;
    refresh();
    // No final message while a script prepares.
    EXPECT_EQ(port_.messages, Lines{"Napaka pri pisanju v LOG datoteko"});
    // The failed save does not count as a failure: the history is "N" and the log entry is still
    // made.
    EXPECT_EQ(value(kHistory), "N");
    EXPECT_EQ(app_.meDyn.front(), today() + " REFRESH GRUPE : ");
}

// A second installation in CILJ's database: its own audit triggers are the ones switched off,
// so its rows keep the file's date and user.
TEST_F(GroupsRefresh, AnotherInstallationsTriggersAreTheOnesSwitched) {
    // Logs off VORK and logs on as a second installation, VORK2, in the same database. Its
    // location comes from the demo's ZUT_ALIASES.INI for CILJ.
    app_.osOracle.LogOff();
    const std::string location =
        testing::databaseDirectoryOf(demo_ + "/ZUT_ALIASES.INI", "CILJ");
    ASSERT_FALSE(location.empty());
    db::standin::addInstallation(location, "VORK2", "GESLO2", "PELKOR2", "GESLO3");
    app_.osOracle.SetLogonUsername("VORK2");
    app_.osOracle.SetLogonPassword("GESLO2");
    app_.osOracle.LogOn();
    // The refresh takes its schema names from these two state values, not from the logon alone.
    app_.state().currUserAsVork = "VORK2";
    app_.state().currUserAsPelkor = "PELKOR2";
    rows(GroupFile::Groups, {{{"CODE_061", "TNEW"},
                              {"DESC_061", "Nova"},
                              {"DATUMIPL", "05032021 13:45:10"},
                              {"USER_IPL", "ANA"}}});
    refresh();
    // The row arrives in vork2 with the file's user and date, so vork2's own audit triggers were
    // the ones switched off.
    EXPECT_EQ(value("select user_ipl||'|'||to_char(datumipl,'DD.MM.YYYY HH24:MI:SS') from "
                    "vork2.ka061grp where code_061='TNEW'"),
              "ANA|05.03.2021 13:45:10");
    // Nothing arrives in vork.
    EXPECT_EQ(value("select count(*) from vork.ka061grp where code_061='TNEW'"), "0");
    // Checked over all schemas, so both installations' triggers are enabled afterwards.
    EXPECT_EQ(value("select count(*) from dba_triggers where status<>'ENABLED'"), "0");
}

TEST(LinkedTables, DatesBindWithTheirDotsAndCompareInTimeOrder) {
    // Dots are added after the day and the month of an undotted date, and a dotted date is left as
    // it is.
    EXPECT_EQ(linkedDateWithDots("05032021 13:45:10"), "05.03.2021 13:45:10");
    EXPECT_EQ(linkedDateWithDots("05.03.2021"), "05.03.2021");
    // The file's 01012021 is later than the target's 31.12.2020, so the row updates. Compared as
    // text, "31.12.2020" would sort after "01.01.2021", so this passes only if the dates are
    // compared in time order.
    EXPECT_TRUE(linkedRowUpdates(UpdateRule::Newer, "31.12.2020 00:00:00", "01012021", "", ""));
    // The same instant is not newer, so the row does not update.
    EXPECT_FALSE(linkedRowUpdates(UpdateRule::Newer, "01.01.2021 00:00:00", "01012021", "", ""));
    // Names are collected across the lines in the order they first appear, in upper case, and each
    // only once, so :a_1 appears once. The :MI:SS inside the quoted format text is not taken as a
    // name.
    EXPECT_EQ(bindVariables({"select to_char(d,'DD.MM.YYYY HH24:MI:SS') from t where a=:a_1",
                             " and b=:B and c=:a_1"}),
              (Lines{"A_1", "B"}));
}

}  // namespace
}  // namespace zut::families
