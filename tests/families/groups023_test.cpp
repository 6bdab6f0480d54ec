// The groups 023 through the core against the demo: the export from IZVOR (which groups the
// init text takes, as whole items, the list bound), and the refresh in CILJ from files each
// test writes with rows of its own under codes of their own (T23.., TH1, TS1): what arrives,
// what is updated once and then left alone, what is missing or empty and how it is told, a
// refused row, the summary, check-only, and the files opened before any is emptied.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/log_lines.h"
#include "dbf/txbase.h"
#include "demo_families_fixture.h"
#include "families/groups/groups023.h"
#include "families/groups/groups023_files.h"
#include "families/templates/work_templates.h"
#include "support/dbf_rows.h"
#include "text/trim.h"

namespace zut::families {
namespace {

using Row = std::map<std::string, std::string>;

// An Oracle to_date expression stamping seeded rows with an old time. The files' DATUMIPL values
// in the update tests are later than it.
const char* const kOld = "to_date('10.01.2024 10:00:00','DD.MM.YYYY HH24:MI:SS')";

// The rows of the three tables and the sequences, ids and all.
const char* const kAllTables[] = {"select * from vork.ka023grp order by 1",
                                  "select * from vork.po011hc0 order by 1",
                                  "select * from vork.po023grp order by 1",
                                  "select * from vork.zut_sequence order by 1"};


// The groups 023 tests get fresh empty templates in the demo's working directory for every test.
// rows() then appends each test's own file rows.
class Groups023 : public DemoFamiliesFixture {
  protected:
    void SetUp() override {
        DemoFamiliesFixture::SetUp();
        dir = app_.state().currSaveDir;
        app_.pages().tabOsveziOBR.edPotOBR = dir;
        // Creating every GRUPE023 template gives each test empty files to append to.
        for (const WorkTemplate* t : templatesOf("GRUPE023")) {
            createTemplate(dir, *t);
        }
    }

    // The target's rows the refresh tests build on: a code TH1, a service TS1, and a group
    // T23O with a code and a service, all of an old date.
    void target() {
        // On CILJ: code TH1, services TS1 and TS2, and group T23O linked to TH1 and TS1, all
        // stamped with kOld.
        logOn("CILJ");
        sql({"insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
             "(990001,'TH1','Koda 1','1')",
             "insert into vork.ka011nhc (sifra011,code_011,opis_011) values (990001,'TS1','S')",
             "insert into vork.ka011nhc (sifra011,code_011,opis_011) values (990002,'TS2','S')",
             std::string("insert into vork.ka023grp (sifra023,code_023,desc_023,type_023,"
                         "stat_023,datumipl,user_ipl) values (990001,'T23O','Stara','L','1',") +
                 kOld + ",'STAR')",
             std::string("insert into vork.po011hc0 (idpo_011,sifra023,sifra055,ordin011,"
                         "card_011,stat_011,datumipl,user_ipl) values (990001,990001,990001,1,1,"
                         "'1',") +
                 kOld + ",'STAR')",
             std::string("insert into vork.po023grp (idpo_023,sifra023,sifra011,stat_023,"
                         "datumipl,user_ipl) values (990001,990001,990001,'1',") +
                 kOld + ",'STAR')"});
    }

    // The enum value indexes kGroup023FileNames, and ".dbf" is added to the name found there.
    void rows(Group023File file, const std::vector<Row>& values) {
        testing::appendDbfRows(
            dir + kGroup023FileNames[static_cast<std::size_t>(file)] + ".dbf", values);
    }

    // The rows of a file of the working directory, the fields trimmed and joined by '|'.
    Lines fileRows(Group023File file, const Lines& fields) {
        dbf::TXBase table;
        table.SetFilename(dir + kGroup023FileNames[static_cast<std::size_t>(file)] + ".dbf");
        table.Open();
        Lines out;
        for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
            std::string row;
            for (const std::string& field : fields) {
                // The address test detects the first field, which takes no leading '|'.
                row += (&field == &fields.front() ? "" : "|") +
                       std::string(text::trim(text::fromCp1250(table.GetFieldByName(field))));
            }
            out.push_back(row);
        }
        table.Close();
        return out;
    }

    // "Osveži" on the page: the logging user set, then the refresh.
    void refresh(bool checkOnly = false) {
        app_.pages().TabOsvezi023.cb023SamoPreverjanje = checkOnly;
        // The click handler reads the check-only box set just before it.
        btOsvezi023Click(app_);
    }

    // napGrupe023.txt, its failure lines before the summary's first (empty) line.
    Lines failureLines() {
        const Lines lines = fileLines("delo/napGrupe023.txt");
        // Failure lines stop at the first empty line, where the summary begins. Without one, every
        // line is returned.
        return Lines(lines.begin(), std::find(lines.begin(), lines.end(), ""));
    }

    // A table's boxes on the page, vseh|novih|popr|napak: 0 groups, 1 codes, 2 services.
    std::string boxes(int row) const {
        const app::Groups023RefreshPageState& p = app_.pages().TabOsvezi023;
        // Rows follow the enum below (kGroups, kCodes, kServices). Columns are read, new, updated
        // and failed, with zero as an empty box, as in "1|1||".
        const std::string* all[3][4] = {
            {&p.ed023Vseh, &p.ed023Novih, &p.ed023Popr, &p.ed023Nap},
            {&p.edPo011Vseh, &p.edPo011Novih, &p.edPo011Popr, &p.edPo011Nap},
            {&p.edPo023Vseh, &p.edPo023Novih, &p.edPo023Popr, &p.edPo023Nap}};
        return *all[row][0] + "|" + *all[row][1] + "|" + *all[row][2] + "|" + *all[row][3];
    }

    std::vector<Lines> allTables() {
        std::vector<Lines> all;
        for (const char* sql : kAllTables) {
            all.push_back(DemoFamiliesFixture::rows(sql));
        }
        return all;
    }

    std::string dir;
};

// Row indices for boxes(), in the order of its table.
enum : int { kGroups, kCodes, kServices };

// A new group with one code link and one service link goes through all three tables. Counters,
// summary, log and message are checked, and no window is opened.
TEST_F(Groups023, ANewGroupArrivesWithItsCodesAndServicesAndTheSummarySaysSo) {
    target();
    rows(Group023File::Groups, {{{"SIFRA023", "17"},
                                 {"CODE_023", "T23N"},
                                 {"DESC_023", "Nova"},
                                 {"TYPE_023", "K"},
                                 {"STAT_023", "1"},
                                 {"DATUMIPL", "05032021 13:45:10"},
                                 {"USER_IPL", "ANA"}}});
    rows(Group023File::Codes, {{{"CODE_023", "T23N"},
                                {"CODE_055", "TH1"},
                                {"ORDIN011", "2"},
                                {"CARD_011", "3"},
                                {"INF__011", "Obvezno"},
                                {"STAT_011", "1"}}});
    rows(Group023File::Services,
         {{{"CODE_023", "T23N"}, {"CODE_011", "TS2"}, {"STAT_023", "1"}, {"USER_CRE", "ANA"}}});
    refresh();
    const std::string id = value("select sifra023 from vork.ka023grp where code_023='T23N'");
    ASSERT_NE(id, "(no row)");
    // The file's SIFRA023 17 is ignored, and the id comes from the target.
    EXPECT_NE(id, "17");  // the target's own sequence gives it
    EXPECT_EQ(value("select desc_023||'|'||type_023||'|'||stat_023||'|'||user_cre||'|'||"
                    "to_char(datumcre,'DD.MM.YYYY')||'|'||to_char(datumipl,'DD.MM.YYYY') from "
                    "vork.ka023grp where code_023='T23N'"),
              "Nova|K|1|QAL|" + today() + "|" + today());
    // The code link resolves TH1 to the target's id 990001 and keeps the file's order, card and
    // text.
    EXPECT_EQ(value("select sifra055||'|'||ordin011||'|'||card_011||'|'||inf__011||'|'||"
                    "stat_011||'|'||user_cre from vork.po011hc0 where sifra023=" + id),
              "990001|2|3|Obvezno|1|QAL");
    // TS2 resolves to the target's id 990002, and USER_CRE is taken from the file.
    EXPECT_EQ(value("select sifra011||'|'||stat_023||'|'||user_cre from vork.po023grp where "
                    "sifra023=" + id),
              "990002|1|ANA");
    EXPECT_EQ(boxes(kGroups), "1|1||");
    EXPECT_EQ(boxes(kCodes), "1|1||");
    EXPECT_EQ(boxes(kServices), "1|1||");
    const std::string indent(16, ' ');
    // The summary file gives zero as "0" where the boxes leave it empty. It lists KA023GRP,
    // PO023GRP, PO011HC0 in that order.
    EXPECT_EQ(fileLines("delo/napGrupe023.txt"),
              (Lines{"", indent + "tabela\t             vseh\tnovih\tpopr\tnapak",
                     indent + std::string(94, '-'), indent + "KA023GRP      \t1\t1\t0\t",
                     indent + "PO023GRP \t1\t1\t0\t", indent + "PO011HC0 \t1\t1\t0\t"}));
    const Lines log = testing::withoutStartLines(fileLines("log/OLMA_SYS.LOG"));
    EXPECT_NE(std::find(log.begin(), log.end(), today() + " REFRESH GRUPE023 : "), log.end());
    EXPECT_EQ(port_.messages, Lines{"KONEC osveževanja GRUP !"});
    // No failure means no result window.
    EXPECT_TRUE(port_.resultFiles.empty());
    // The refresh writes no run history.
    EXPECT_EQ(value("select count(*) from olma_util.olma_zut where vrstazut like 'GRUPE%'"), "0");
    EXPECT_TRUE(app_.pages().TabOsvezi023.btOsvezi023Enabled);
}

// Every insert and update stamps the row with the time of writing, so that the same files
// find nothing to do a second time.
TEST_F(Groups023, OlderRowsAreUpdatedOnceAndASecondRunRewritesNothing) {
    target();
    rows(Group023File::Groups, {{{"CODE_023", "T23O"},
                                 {"DESC_023", "Popravljena"},
                                 {"TYPE_023", "K"},
                                 {"STAT_023", "1"},
                                 {"DATUMIPL", "05032025 13:45:10"}},
                                {{"CODE_023", "T23N"}, {"DESC_023", "Nova"}}});
    rows(Group023File::Codes, {{{"CODE_023", "T23O"},
                                {"CODE_055", "TH1"},
                                {"ORDIN011", "7"},
                                {"STAT_011", "0"},
                                {"DATUMIPL", "05032025 13:45:10"}},
                               {{"CODE_023", "T23N"}, {"CODE_055", "TH1"}}});
    rows(Group023File::Services, {{{"CODE_023", "T23O"},
                                   {"CODE_011", "TS1"},
                                   {"STAT_023", "0"},
                                   {"DATUMIPL", "05032025 13:45:10"}},
                                  {{"CODE_023", "T23N"}, {"CODE_011", "TS1"}}});
    refresh();
    // Each table reads 2 rows: the T23O row with a later stamp is updated and the T23N row is
    // inserted.
    EXPECT_EQ(boxes(kGroups), "2|1|1|");
    EXPECT_EQ(boxes(kCodes), "2|1|1|");
    EXPECT_EQ(boxes(kServices), "2|1|1|");
    EXPECT_EQ(value("select desc_023||'|'||type_023||'|'||to_char(datumipl,'DD.MM.YYYY')||'|'||"
                    "user_ipl from vork.ka023grp where sifra023=990001"),
              "Popravljena|K|" + today() + "|QAL");
    EXPECT_EQ(value("select ordin011||'|'||stat_011||'|'||to_char(datumipl,'DD.MM.YYYY') from "
                    "vork.po011hc0 where idpo_011=990001"),
              "7|0|" + today());
    EXPECT_EQ(value("select stat_023||'|'||to_char(datumipl,'DD.MM.YYYY') from vork.po023grp "
                    "where idpo_023=990001"),
              "0|" + today());
    // After the first run the target rows carry today's stamp (checked above), so the files' older
    // stamps no longer win.
    const std::vector<Lines> before = allTables();
    refresh();
    EXPECT_EQ(boxes(kGroups), "2|||");
    EXPECT_EQ(boxes(kCodes), "2|||");
    EXPECT_EQ(boxes(kServices), "2|||");
    EXPECT_EQ(allTables(), before);
}

// A code of blanks is a failure naming its file, record 2 and CODE_023, and no row is inserted.
// This is checked on two runs.
TEST_F(Groups023, AGroupWithoutACodeIsNamedWithItsPlaceAndNeverInserted) {
    target();
    rows(Group023File::Groups, {{{"CODE_023", "T23N"}, {"DESC_023", "Nova"}},
                                {{"CODE_023", "  "}, {"DESC_023", "Brez kode"}}});
    const std::string count = "select count(*) from vork.ka023grp where desc_023='Brez kode'";
    for (int run = 0; run < 2; ++run) {
        refresh();
        EXPECT_EQ(value(count), "0");
        // The first run also inserts T23N; the second finds it present and does not count it
        // again.
        EXPECT_EQ(boxes(kGroups), run == 0 ? "2|1||1" : "2|||1");
        const Lines lines = failureLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("NAPAKA : PRAZNA KODA GRUPE (datoteka ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("xgk23grp.dbf, zapis 2, polje CODE_023"), std::string::npos)
            << lines[0];
    }
}

// A row naming a code, service or group the target lacks: its lines with their place, one
// failure in its table, the window with the summary; nothing written.
struct MissingCase {
    // The file the single row goes to, the row, its expected shortened failure lines and the boxes
    // row whose failure it counts.
    Group023File file;
    Row row;
    Lines lines;
    int box;
};

TEST_F(Groups023, WhatTheTargetLacksIsNamedInTheSummaryFileAndCountedAsAFailure) {
    // Each case writes one row that names something CILJ lacks.
    const std::vector<MissingCase> cases = {
        {Group023File::Codes,
         {{"CODE_023", "T23X"}, {"CODE_055", "THX"}, {"STAT_011", "1"}},
         {"NAPAKA : NE OBSTAJA HC THX", "NAPAKA : NE OBSTAJA GRUPA T23X"},
         kCodes},
        // An inactive link is named too: it did not arrive all the same.
        {Group023File::Codes,
         {{"CODE_023", "T23O"}, {"CODE_055", "THX"}, {"STAT_011", "0"}},
         {"NAPAKA : NE OBSTAJA HC THX"},
         kCodes},
        {Group023File::Services,
         {{"CODE_023", "T23O"}, {"CODE_011", "TSX"}},
         {"NAPAKA : NE OBSTAJA STORITEV TSX"},
         kServices},
        {Group023File::Services,
         {{"CODE_023", "T23X"}, {"CODE_011", "TS1"}},
         {"NAPAKA : NE OBSTAJA GRUPA T23X"},
         kServices},
    };
    target();
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.lines.front());
        // Fresh templates per case leave only this case's row in the files.
        for (const WorkTemplate* t : templatesOf("GRUPE023")) {
            createTemplate(dir, *t);
        }
        rows(c.file, {c.row});
        port_.resultFiles.clear();
        port_.messages.clear();
        const std::vector<Lines> before = allTables();
        refresh();
        // One row read, one failure, nothing new or updated.
        EXPECT_EQ(boxes(c.box), "1|||1");
        const Lines lines = failureLines();
        EXPECT_EQ(shortened(lines), c.lines);
        ASSERT_FALSE(lines.empty());
        // The first line names the file, record 1 and a CODE_0… field.
        EXPECT_NE(lines[0].find(".dbf, zapis 1, polje CODE_0"), std::string::npos) << lines[0];
        // A failure opens the summary file in a window instead of showing the closing message.
        EXPECT_EQ(port_.resultFiles, Lines{dir + "napGrupe023.txt"});
        EXPECT_TRUE(port_.messages.empty());
        EXPECT_EQ(allTables(), before);
    }
}

// A row the target refuses is a failure of its table, not a new or changed row; the insert's
// and the update's refusals carry their own labels.
TEST_F(Groups023, ARefusedRowIsAFailureNeverANewRow) {
    // Neither row gives a description. The insert of T23B is refused under the label GRUPE, and
    // the update of T23O under GRUPE023.
    target();
    // The target requires a description.
    rows(Group023File::Groups,
         {{{"CODE_023", "T23B"}}, {{"CODE_023", "T23O"}, {"DATUMIPL", "05032025 13:45:10"}}});
    app_.state().pAutomatika = true;
    refresh();
    EXPECT_EQ(boxes(kGroups), "2|||2");
    EXPECT_EQ(shortened(failureLines()), (Lines{"GRUPE:ORA-01400", "GRUPE023:ORA-01400"}));
    EXPECT_EQ(value("select count(*) from vork.ka023grp where code_023='T23B'"), "0");
    EXPECT_EQ(value("select desc_023 from vork.ka023grp where code_023='T23O'"), "Stara");
    // Index 5 follows the two failure lines, the empty line, the heading and the dashes. It is the
    // groups' summary: 2 read, none new, none updated, 2 failed.
    EXPECT_EQ(fileLines("delo/napGrupe023.txt").at(5),
              std::string(16, ' ') + "KA023GRP      \t2\t0\t0\t2");
    // Unattended: no question, no window, no message.
    EXPECT_TRUE(port_.questions.empty());
    EXPECT_TRUE(port_.resultFiles.empty());
    EXPECT_TRUE(port_.messages.empty());
}

// A check-only run counts an insert and an update of groups but writes nothing.
TEST_F(Groups023, ACheckOnlyRunCountsAsItWouldAndWritesNothing) {
    target();
    rows(Group023File::Groups, {{{"CODE_023", "T23N"}, {"DESC_023", "Nova"}},
                                {{"CODE_023", "T23O"},
                                 {"DESC_023", "Popravljena"},
                                 {"DATUMIPL", "05032025 13:45:10"}}});
    rows(Group023File::Codes, {{{"CODE_023", "T23N"}, {"CODE_055", "TH1"}}});
    rows(Group023File::Services, {{{"CODE_023", "T23N"}, {"CODE_011", "TS1"}}});
    const std::vector<Lines> before = allTables();
    refresh(true);
    EXPECT_EQ(allTables(), before);
    EXPECT_EQ(boxes(kGroups), "2|1|1|");
    // The codes and services find the group the run would have added.
    EXPECT_EQ(boxes(kCodes), "1|1||");
    EXPECT_EQ(boxes(kServices), "1|1||");
}

// Removing xgp23grp.dbf makes opening fail. One message goes through the callback, the groups file
// keeps its row and taDBF is left closed.
TEST_F(Groups023, AFileThatCannotBeOpenedLeavesTheOthersUnemptied) {
    rows(Group023File::Groups, {{{"CODE_023", "T23N"}}});
    std::filesystem::remove(dir + "xgp23grp.dbf");
    Lines told;
    EXPECT_FALSE(odpriGrupe023DBF(app_, dir, true,
                                  [&told](const std::string& text) { told.push_back(text); }));
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(fileRows(Group023File::Groups, {"CODE_023"}), Lines{"T23N"});
    EXPECT_FALSE(app_.taDBF.Active());
}

TEST(Groups023List, TheInitLinesAreTrimmedAndEmptyOnesLeftOut) {
    // Lines are trimmed, empty ones dropped, and the list is wrapped in commas. No lines give ",".
    EXPECT_EQ(seznam023({" A1 ", "", "B2"}), ",A1,B2,");
    EXPECT_EQ(seznam023({}), ",");
}

// The export tests seed IZVOR with groups TX1, X1 and Q'1, code TH1 and service TS1, plus links of
// TX1 and X1.
class Groups023Export : public Groups023 {
  protected:
    void SetUp() override {
        Groups023::SetUp();
        logOn("IZVOR");
        sql({"insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
             "(990001,'TH1','Koda 1','1')",
             "insert into vork.ka011nhc (sifra011,code_011,opis_011) values (990001,'TS1','S')",
             // X1 ends the code TX1, and Q'1 holds a quote.
             std::string("insert into vork.ka023grp (sifra023,code_023,desc_023,type_023,"
                         "stat_023,user_cre,datumcre,datumipl,user_ipl) values (990001,'TX1',"
                         "'Skupina','L','1','ANA',") +
                 kOld + "," + kOld + ",'STAR')",
             "insert into vork.ka023grp (sifra023,code_023,desc_023) values (990002,'X1','X')",
             "insert into vork.ka023grp (sifra023,code_023,desc_023) values (990003,'Q''1','Q')",
             "insert into vork.po011hc0 (idpo_011,sifra023,sifra055,ordin011,stat_011) values "
             "(990001,990001,990001,4,'1')",
             std::string("insert into vork.po023grp (idpo_023,sifra023,sifra011,stat_023,"
                         "datumcre,user_cre) values (990001,990001,990001,'1',") +
                 kOld + ",'ANA')",
             "insert into vork.po011hc0 (idpo_011,sifra023,sifra055,ordin011,stat_011) values "
             "(990002,990002,990001,1,'1')"});
    }

    void prepare(const Lines& init) {
        app_.pages().tabPripr023.meGrupInit023 = init;
        pripraviGrupe023(app_);
    }
};

TEST_F(Groups023Export, TheListedGroupsAreFoundAsWholeItemsWithTheirCodesAndServices) {
    // The blank-padded line is trimmed and the empty line is skipped. A'B matches no group, and X1
    // is not taken for ending TX1.
    prepare({"  TX1 ", "", "A'B"});
    // DATUMIPL is written as digits without dots and DATUMCRE with dots, both from the same kOld
    // time.
    EXPECT_EQ(fileRows(Group023File::Groups,
                       {"SIFRA023", "CODE_023", "DESC_023", "TYPE_023", "STAT_023", "USER_CRE",
                        "USER_IPL", "DATUMIPL", "DATUMCRE"}),
              Lines{"990001|TX1|Skupina|L|1|ANA|STAR|10012024 10:00:00|10.01.2024 10:00:00"});
    // Only TX1's link is exported, not X1's. The card never seeded reads back as 0.
    EXPECT_EQ(fileRows(Group023File::Codes, {"SIFRA023", "CODE_023", "SIFRA055", "CODE_055",
                                             "ORDIN011", "CARD_011", "STAT_011"}),
              Lines{"990001|TX1|990001|TH1|4|0|1"});
    EXPECT_EQ(fileRows(Group023File::Services,
                       {"SIFRA023", "CODE_023", "SIFRA011", "CODE_011", "USER_CRE", "DATUMCRE"}),
              Lines{"990001|TX1|990001|TS1|ANA|10.01.2024 10:00:00"});
    EXPECT_EQ(port_.messages, Lines{"KONČANA PRIPRAVA GRUP 023!"});
    // A quote in a listed code is a code like any other.
    prepare({"Q'1"});
    EXPECT_EQ(fileRows(Group023File::Groups, {"CODE_023"}), Lines{"Q'1"});
}

// An empty init text empties all three files. Unattended, it shows no message and asks no
// question.
TEST_F(Groups023Export, AnEmptyInitTextEmptiesTheFilesAndAScriptIsNotKeptWaiting) {
    prepare({"TX1"});
    ASSERT_EQ(fileRows(Group023File::Groups, {"CODE_023"}).size(), 1u);
    port_.messages.clear();
    app_.state().pAutomatika = true;
    prepare({});
    for (const Group023File file :
         {Group023File::Groups, Group023File::Codes, Group023File::Services}) {
        EXPECT_TRUE(fileRows(file, {"CODE_023"}).empty());
    }
    EXPECT_TRUE(port_.messages.empty());
    EXPECT_TRUE(port_.questions.empty());
}

// The removed codes template is made again, filled with TX1's link and named in the first message.
TEST_F(Groups023Export, MissingTemplatesAreMadeAndSaid) {
    std::filesystem::remove(dir + "xgp11hc0.dbf");
    prepare({"TX1"});
    EXPECT_EQ(fileRows(Group023File::Codes, {"CODE_023"}), Lines{"TX1"});
    ASSERT_FALSE(port_.messages.empty());
    EXPECT_NE(port_.messages.front().find("xgp11hc0.dbf"), std::string::npos);
}

}  // namespace
}  // namespace zut::families
