// The groups' export from the demo's IZVOR into the working directory: which groups,
// activities, links, departments and codes the init text takes, each written once; the walk
// through the links between codes and its end on a cycle; the dates; the templates made when
// missing; a file that cannot be opened; and what does not arrive whole.
#include <gtest/gtest.h>

#include <pthread.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "dbf/faulty_file_system.h"
#include "dbf/txbase.h"
#include "demo_families_fixture.h"
#include "families/groups/group_dates.h"
#include "families/groups/groups.h"
#include "families/groups/groups_files.h"
#include "families/templates/work_templates.h"
#include "text/trim.h"

namespace zut::families {
namespace {

// Takes the lines by value and returns them sorted, so file order no longer matters but a repeated
// row still appears twice and fails an equality check.
Lines sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Building a set drops equal strings, so the sizes differ only when some line occurs more than
// once; an empty list gives false.
bool holdsDuplicates(const Lines& lines) {
    return std::set<std::string>(lines.begin(), lines.end()).size() != lines.size();
}

// Runs the groups' export against the demo source and reads back the DBF files it writes into the
// working directory.
class GroupsPreparation : public DemoFamiliesFixture {
  protected:
    void prepare(const Lines& init) {
        // Logs on only when there is no connection yet. Tests that log on themselves, and loops
        // that call prepare once per case, keep the one session.
        if (!app_.osOracle.Connected()) {
            logOn("IZVOR");
        }
        // The init text reaches the export only through the page's memo, the same way it does from
        // the page.
        app_.pages().tabPrGrupe.meGrupInit = init;
        pripraviGrupe(app_);
    }

    // Plain concatenation, so currSaveDir must already end in a path separator.
    std::string workFile(const std::string& name) { return app_.state().currSaveDir + name; }

    // The rows of a file of the working directory, the fields of each trimmed and joined by
    // '|', in the order of the file.
    Lines fileRows(const std::string& file, const Lines& fields) {
        // Opens the table by its own file name each time, so the rows read are the ones on disk
        // after the last run.
        dbf::TXBase table;
        table.SetFilename(workFile(file));
        table.Open();
        Lines out;
        // Walks every record from the first to end of file; a table with no records gives an empty
        // list.
        for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
            std::string row;
            for (const std::string& field : fields) {
                // No '|' goes before the first field. Checking the field's address, not just an
                // empty row, keeps an empty first value as its own column: values "" and "A100"
                // give "|A100", while "BIOK" and "A100" give "BIOK|A100".
                row += (row.empty() && &field == &fields.front() ? "" : "|") +
                       std::string(text::trimRight(text::fromCp1250(table.GetFieldByName(field))));
            }
            // Each value is decoded from Windows-1250 and trimmed on the right, since character
            // fields come back padded to their width.
            out.push_back(row);
        }
        table.Close();
        return out;
    }

    // The pairs (activity, service) of the source for the activities named, sorted.
    Lines sourceServices(const Lines& activities) {
        // Joins activities, their service links and services in the source. Each result row is
        // already "activity|service" through the || concatenation. An empty list of activities
        // gives no pairs.
        Lines pairs;
        for (const std::string& activity : activities) {
            const Lines found = rows(
                "select a.code_060||'|'||s.code_011 from vork.ka062nhc n, vork.ka060ak0 a, "
                "vork.ka011nhc s where n.sifra060=a.sifra060 and s.sifra011=n.sifra011 and "
                "a.code_060='" +
                activity + "'");
            pairs.insert(pairs.end(), found.begin(), found.end());
        }
        // Sorted so it can be compared with the sorted rows of xgk62nhc.
        return sorted(pairs);
    }

    // Runs one ALTER TRIGGER per name. The tests disable triggers before updating source rows
    // directly; nothing shown here enables them again.
    void switchTriggers(const Lines& triggers, const std::string& action) {
        for (const std::string& trigger : triggers) {
            sql({"ALTER TRIGGER vork." + trigger + " " + action});
        }
    }
};

// One init text and what the export must write for it; an empty list means the file must have no
// rows.
struct InitCase {
    const char* name;
    Lines init;
    Lines groups;             // xgk61grp, sorted
    Lines activities;         // xgk60ak0, sorted
    Lines links;              // xgo61grp, sorted
    // Not the expected pairs themselves: the test turns these activities into pairs through
    // sourceServices, so the expectation follows the source data.
    Lines serviceActivities;  // whose services go to xgk62nhc
};

// All cases run in order on one fixture and each expects only its own rows, so every run must
// replace what the previous run left in the files.
const InitCase kInitCases[] = {
    {"a block with a filter and services takes those activities with their services",
     {"###", "BIOK STORITVE", "A100", "A200"},
     {"BIOK"},
     {"A100", "A200"},
     {"BIOK|A100", "BIOK|A200"},
     {"A100", "A200"}},
    {"a star takes every activity",
     {"###", "HEMA", "*"},
     {"HEMA"},
     {"A100", "A110", "A300", "A310"},
     {"HEMA|A100", "HEMA|A110", "HEMA|A300", "HEMA|A310"},
     {}},
    {"a block without activity lines takes every activity",
     {"HEMA"},
     {"HEMA"},
     {"A100", "A110", "A300", "A310"},
     {"HEMA|A100", "HEMA|A110", "HEMA|A300", "HEMA|A310"},
     {}},
    {"activity lines are whole items: A10, A1, A and 10 let no A100 or A110 pass",
     {"###", "BIOK", "A10", "A1", "A", "10"},
     {"BIOK"},
     {},
     {},
     {}},
    {"lines after POLJA are ignored and a trailing ### adds no block",
     {"###", "NEGA", "A700", "POLJA", "A710", "###"},
     {"NEGA"},
     {"A700"},
     {"NEGA|A700"},
     {}},
    {"group codes are whole items: XBIOK and BIO select no BIOK",
     {"###", "XBIOK", "###", "BIO"},
     {},
     {},
     {},
     {}},
    {"a quote in a group code selects nothing and breaks nothing",
     {"###", "BI'OK", "###", "x') or 1=1 or ('"},
     {},
     {},
     {},
     {}},
    {"an activity of two groups is written once, its links once per group",
     {"###", "BIOK", "###", "HEMA"},
     {"BIOK", "HEMA"},
     {"A100", "A110", "A120", "A200", "A210", "A300", "A310"},
     {"BIOK|A100", "BIOK|A110", "BIOK|A120", "BIOK|A200", "BIOK|A210", "HEMA|A100", "HEMA|A110",
      "HEMA|A300", "HEMA|A310"},
     {}},
};

TEST_F(GroupsPreparation, TheInitTextChoosesGroupsActivitiesLinksAndServices) {
    for (const InitCase& c : kInitCases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so that exactly one closing message is expected from each run.
        port_.messages.clear();
        prepare(c.init);
        EXPECT_EQ(sorted(fileRows("xgk61grp.dbf", {"CODE_061"})), c.groups);
        // Sorted as read, so that a duplicate would show.
        EXPECT_EQ(sorted(fileRows("xgk60ak0.dbf", {"CODE_060"})), c.activities);
        EXPECT_EQ(sorted(fileRows("xgo61grp.dbf", {"CODE_061", "CODE_060"})), c.links);
        EXPECT_EQ(sorted(fileRows("xgk62nhc.dbf", {"CODE_060", "CODE_011"})),
                  sourceServices(c.serviceActivities));
        EXPECT_EQ(port_.messages, Lines{"PRIPRAVA GRUP NAREJENA!"});
    }
    // The filtered block still takes every department of its group.
    prepare(kInitCases[0].init);
    EXPECT_EQ(fileRows("xgo61spg.dbf", {"CODE_061", "CODE_031", "ORDR_061", "PERF_061"}),
              Lines{"BIOK|OKB|1|D"});
}

TEST_F(GroupsPreparation, TheScriptItemExportsTheDemosGroupsWholeAndSilently) {
    logOn("IZVOR");
    app::TransferRegistry transfers;
    registerGroupTransfers(transfers);
    // With automatic preparation on, the run posts no closing message, which is why the list below
    // is expected empty.
    app_.state().p_autoPrepare = true;
    // at() throws if no GRUPE entry was registered, so a missing registration fails the test.
    transfers.prepare.at("GRUPE")(app_, "GRUPE", "");
    // The demo's xg_grupe.str names every group but STARA; nothing is cut or lost.
    EXPECT_EQ(sorted(fileRows("xgk61grp.dbf", {"CODE_061"})),
              (Lines{"AMB", "BIOK", "HEMA", "INTA", "NEGA", "TERA", "URGC"}));
    EXPECT_EQ(port_.messages, Lines{});
    // A findings file has "_odrezano" in its name, as the test of long values shows, so no such
    // file means no value was cut or refused.
    for (const auto& entry : std::filesystem::directory_iterator(app_.state().currSaveDir)) {
        EXPECT_EQ(entry.path().string().find("_odrezano"), std::string::npos) << entry.path();
    }
    for (const char* file :
         {"xgk60ak0.dbf", "xgo61grp.dbf", "xgo61spg.dbf", "xgo65hc0.dbf", "xgo55shc.dbf",
          "xgk55hc0.dbf", "xgk62nhc.dbf", "xgk55lab.dbf", "xgk62nhh.dbf"}) {
        // POPRAVI is read only to count the rows; each listed file must have at least one.
        EXPECT_FALSE(fileRows(file, {"POPRAVI"}).empty()) << file;
    }
}

TEST_F(GroupsPreparation, AGroupThatAsksForServicesGetsThemForAnActivityAnotherGroupWrote) {
    // BIOK, first in the source, writes A100 without services; URGC asks for them.
    prepare({"###", "BIOK", "###", "URGC STORITVE"});
    // Every activity URGC reaches, A100 included, must carry its services in xgk62nhc.
    const Lines urgc = {"A100", "A210", "A310", "A500", "A510"};
    // Guards the test: if A100 had no services in the source, the check below would prove nothing
    // about it.
    ASSERT_FALSE(sourceServices({"A100"}).empty());
    EXPECT_EQ(sorted(fileRows("xgk62nhc.dbf", {"CODE_060", "CODE_011"})), sourceServices(urgc));
}

TEST_F(GroupsPreparation, EveryCodeAndLinkIsWrittenOnceWhateverNumberOfGroupsReachIt) {
    prepare({"###", "BIOK", "###", "HEMA", "###", "INTA", "###", "URGC", "###", "TERA"});
    const Lines groupCodes = fileRows("xgo65hc0.dbf", {"CODE_055"});
    // The demo's groups share codes, so some code is reached more than once.
    ASSERT_TRUE(holdsDuplicates(groupCodes));
    const Lines codes = fileRows("xgk55hc0.dbf", {"CODE_055"});
    EXPECT_FALSE(holdsDuplicates(codes));
    // Every code a group links to must also have its own row in the codes file.
    for (const std::string& code : groupCodes) {
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
    }
    const Lines links = fileRows("xgo55shc.dbf", {"CODEN055", "CODE_055"});
    ASSERT_FALSE(links.empty());
    EXPECT_FALSE(holdsDuplicates(links));
    const Lines laboratory = fileRows("xgk55lab.dbf", {"CODE_055"});
    ASSERT_FALSE(laboratory.empty());
    EXPECT_FALSE(holdsDuplicates(laboratory));
    EXPECT_FALSE(holdsDuplicates(fileRows("xgk62nhh.dbf", {"CODE_055", "CODE_011"})));
}

// A group DREVO of type H holding code X1, with the links X1>X2, X1>X3, X2>X4 and X4>X1 (a
// cycle); X2 has laboratory settings and a service, X3 a service but no settings.
class CodeTree : public GroupsPreparation {
  protected:
    // The ids from 900001 on are added on top of the demo data; both X2 and X3 are linked to the
    // service with the smallest sifra011.
    void SetUp() override {
        GroupsPreparation::SetUp();
        logOn("IZVOR");
        sql(
            {"insert into vork.ka061grp (sifra061,code_061,desc_061,type_061,stat_061) values "
             "(900001,'DREVO','Drevo kod','H','1')",
             "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
             "(900001,'X1','Koda 1','1')",
             "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
             "(900002,'X2','Koda 2','1')",
             "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
             "(900003,'X3','Koda 3','1')",
             "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
             "(900004,'X4','Koda 4','1')",
             "insert into vork.po065hc0 (idpo_065,sifra061,sifra055,ordin065) values "
             "(900001,900001,900001,1)",
             "insert into vork.po055shc (idpo_055,sifna055,sifra055,ordin055) values "
             "(900001,900001,900002,1)",
             "insert into vork.po055shc (idpo_055,sifna055,sifra055,ordin055) values "
             "(900002,900001,900003,2)",
             "insert into vork.po055shc (idpo_055,sifna055,sifra055,ordin055) values "
             "(900003,900002,900004,1)",
             "insert into vork.po055shc (idpo_055,sifna055,sifra055,ordin055) values "
             "(900004,900004,900001,1)",
             "insert into vork.ka055lab (sifra055,izvid055) values (900002,'BIO')",
             "insert into vork.ka062nhh (sifra062,sifra055,sifra011,stat_062) values "
             "(900001,900002,(select min(sifra011) from vork.ka011nhc),'1')",
             "insert into vork.ka062nhh (sifra062,sifra055,sifra011,stat_062) values "
             "(900002,900003,(select min(sifra011) from vork.ka011nhc),'1')"});
        // The code of that same service, used to build the expected row of xgk62nhh.
        service_ = value(
            "select code_011 from vork.ka011nhc where sifra011=(select min(sifra011) from "
            "vork.ka011nhc)");
    }
    std::string service_;
};

TEST_F(CodeTree, TheLinksAreWalkedDepthFirstAndACycleEnds) {
    prepare({"###", "DREVO"});
    // In the order a call per level gives: X1>X2, below X2 X2>X4, below X4 X4>X1, below X1
    // again only X1>X3 is new; back at X1, X1>X3 is already written.
    EXPECT_EQ(fileRows("xgo55shc.dbf", {"CODEN055", "CODE_055", "ORDIN055"}),
              (Lines{"X1|X2|1", "X2|X4|1", "X4|X1|1", "X1|X3|2"}));
    EXPECT_EQ(sorted(fileRows("xgk55hc0.dbf", {"CODE_055"})), (Lines{"X1", "X2", "X3", "X4"}));
    EXPECT_EQ(fileRows("xgo65hc0.dbf", {"CODE_061", "ORDIN065", "CODE_055"}), Lines{"DREVO|1|X1"});
    EXPECT_EQ(fileRows("xgk55lab.dbf", {"CODE_055", "IZVID055"}), Lines{"X2|BIO"});
    // X3 has a service but no laboratory settings: it takes no service.
    EXPECT_EQ(fileRows("xgk62nhh.dbf", {"CODE_055", "CODE_011"}), Lines{"X2|" + service_});
}

TEST_F(CodeTree, OnlyGroupsOfTypeHLOrTCarryCodes) {
    const struct {
        const char* type;
        // Whether a group of this type must fill the five code files.
        bool codes;
    } kTypes[] = {{"H", true}, {"L", true}, {"T", true}, {"N", false}, {"A", false}, {"h", false}};
    for (const auto& t : kTypes) {
        SCOPED_TRACE(t.type);
        // Each round changes the type in the source and then exports again, so one round's files
        // do not depend on the previous round.
        sql({std::string("update vork.ka061grp set type_061='") + t.type +
             "' where code_061='DREVO'"});
        prepare({"###", "DREVO"});
        // The group itself is written whatever its type; only the code files depend on it.
        EXPECT_EQ(fileRows("xgk61grp.dbf", {"CODE_061"}), Lines{"DREVO"});
        for (const char* file :
             {"xgo65hc0.dbf", "xgk55hc0.dbf", "xgk55lab.dbf", "xgk62nhh.dbf", "xgo55shc.dbf"}) {
            // A type that carries codes gives rows in every one of these files, and any other type
            // gives none.
            EXPECT_EQ(fileRows(file, {"POPRAVI"}).empty(), !t.codes) << file;
        }
    }
}

// Runs `work` on a thread whose stack holds `bytes`, and waits for it.
void onSmallStack(std::size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    // The thread entry cannot let a C++ exception escape, so the exception is caught there,
    // stored, and rethrown on the calling thread after the join.
    struct Call {
        const std::function<void()>* work;
        std::exception_ptr error;
    } call{&work, nullptr};
    pthread_t thread;
    // A lambda with no captures converts to the plain function pointer pthread_create needs; the
    // work and the stored error travel through the void pointer.
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* argument) -> void* {
                      auto* c = static_cast<Call*>(argument);
                      try {
                          (*c->work)();
                      } catch (...) {
                          c->error = std::current_exception();
                      }
                      return nullptr;
                  },
                  &call),
              0);
    // Joined before call.error is read, so the worker has finished writing it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    if (call.error) {
        std::rethrow_exception(call.error);
    }
}

TEST_F(CodeTree, ALongChainOfLinksIsWalkedOnASmallStack) {
    // X4 heads a chain of codes, each the parent of the next: a level of a chain must not
    // cost a level of calls, which a stack of 256 KB could not hold for all of them.
    // (The stand-in's indexes on the links' parents and the codes keep the walk quick.)
    constexpr int kChain = 20000;
    // One prepared insert per table, run again for each element of the chain with new bound
    // values.
    db::TOracleQuery insert(app_.osOracle);
    insert.SetSQL(
        "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
        "(:id,'C'||:id,'Veriga','1')");
    insert.DeclareVariable("id", 3);
    db::TOracleQuery link(app_.osOracle);
    link.SetSQL(
        "insert into vork.po055shc (idpo_055,sifna055,sifra055,ordin055) values "
        "(:id,:parent,:id,1)");
    link.DeclareVariable("id", 3);
    link.DeclareVariable("parent", 3);
    for (int i = 0; i < kChain; ++i) {
        // Element i gets id 1000000+i and the code 'C' followed by that id. Its link's own id is
        // the same number.
        const std::int64_t id = 1000000 + i;
        insert.SetVariable("id", id);
        insert.Execute();
        link.SetVariable("id", id);
        // The first element hangs under X4 (900004), and each later one under the element before
        // it, giving a single chain of 20000.
        link.SetVariable("parent", i == 0 ? std::int64_t{900004} : id - 1);
        link.Execute();
    }
    // The rows are committed before the export reads the source.
    app_.osOracle.Commit();
    // The export runs entirely on a thread with a 256 KB stack. An exception it throws reaches the
    // test through onSmallStack.
    onSmallStack(256 * 1024, [this] { prepare({"###", "DREVO"}); });
    const Lines links = fileRows("xgo55shc.dbf", {"CODE_055"});
    // Four links of the tree plus one per element of the chain.
    ASSERT_EQ(links.size(), 4u + kChain);
    // X4's links are X1 (the cycle, which leads on to X3) and then the chain.
    EXPECT_EQ(links[3], "X3");
    EXPECT_EQ(links[4], "C1000000");
    // The chain's last element, with id 1000000+19999, ends the file.
    EXPECT_EQ(links.back(), "C" + std::to_string(1000000 + kChain - 1));
    EXPECT_EQ(fileRows("xgk55hc0.dbf", {"CODE_055"}).size(), 4u + kChain);
}

TEST_F(GroupsPreparation, DatesLoseTheirDotsAndAMidnightTimeExceptInTheGroupsActivities) {
    logOn("IZVOR");
    // Triggers on groups and activities are disabled before their dates are set directly.
    switchTriggers({"BTKA061GRP", "BTKA060AK0"}, "DISABLE");
    sql(
        {"update vork.ka061grp set datumipl=to_date('05.03.2021','DD.MM.YYYY') where "
         "code_061='NEGA'",
         "update vork.ka060ak0 set datumipl=to_date('06.04.2022 13:45:10','DD.MM.YYYY "
         "HH24:MI:SS') where code_060='A700'",
         "update vork.ka060ak0 set datumipl=to_date('07.05.2023','DD.MM.YYYY') where "
         "code_060='A710'"});
    prepare({"###", "NEGA"});
    // A midnight time is dropped and the dots go: 05.03.2021 becomes 05032021.
    EXPECT_EQ(fileRows("xgk61grp.dbf", {"CODE_061", "DATUMIPL"}), Lines{"NEGA|05032021"});
    // A time other than midnight stays, after the date without dots.
    EXPECT_EQ(sorted(fileRows("xgk60ak0.dbf", {"CODE_060", "DATUMIPL"})),
              (Lines{"A700|06042022 13:45:10", "A710|07052023"}));
    // The group's activity links keep the dots and always carry a time, midnight included.
    EXPECT_EQ(sorted(fileRows("xgo61grp.dbf", {"CODE_060", "DATUMIPL"})),
              (Lines{"A700|06.04.2022 13:45:10", "A710|07.05.2023 00:00:00"}));
    // The row mark stays blank.
    EXPECT_EQ(fileRows("xgk61grp.dbf", {"POPRAVI"}), Lines{""});
}

// datumZaDBF gives the text written to files; datumZaPrimerjavo puts the year first, so plain
// string order follows date order.
TEST(GroupDates, BothFormsGiveTheFileTextAndTheComparisonText) {
    const struct {
        const char* date;
        const char* forFile;
        const char* forComparison;
    } kCases[] = {
        {"05.03.2021 13:45:10", "05032021 13:45:10", "2021.03.05 13:45:10"},
        {"05032021 13:45:10", "05032021 13:45:10", "2021.03.05 13:45:10"},
        {"05.03.2021 00:00:00", "05032021", "2021.03.05"},
        {"05032021 00:00:00", "05032021", "2021.03.05"},
        {"05.03.2021", "05032021", "2021.03.05"},
        {"05032021", "05032021", "2021.03.05"},
        {"", "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(datumZaDBF(c.date), c.forFile);
        EXPECT_EQ(datumZaPrimerjavo(c.date), c.forComparison);
    }
    // The year-first form sorts the last second of 2020 before the first day of 2021.
    EXPECT_LT(datumZaPrimerjavo("31.12.2020 23:59:59"), datumZaPrimerjavo("01.01.2021"));
    // A date alone sorts before the same day with a time, as a shorter prefix of it.
    EXPECT_LT(datumZaPrimerjavo("05.03.2021"), datumZaPrimerjavo("05.03.2021 00:00:01"));
}

TEST_F(GroupsPreparation, MissingTemplatesAreMadeAndSaidInOneMessage) {
    // Two templates are removed before the run, so the export has to make them again.
    std::filesystem::remove(workFile("xgo55shc.dbf"));
    std::filesystem::remove(workFile("xgk55lab.dbf"));
    prepare({"###", "BIOK"});
    // Both made templates are named in one message, followed by the closing message.
    ASSERT_EQ(port_.messages.size(), 2u);
    EXPECT_NE(port_.messages[0].find("xgo55shc.dbf"), std::string::npos);
    EXPECT_NE(port_.messages[0].find("xgk55lab.dbf"), std::string::npos);
    EXPECT_EQ(port_.messages[1], "PRIPRAVA GRUP NAREJENA!");
    // The remade templates are filled in the same run, not left empty.
    EXPECT_FALSE(fileRows("xgo55shc.dbf", {"CODE_055"}).empty());
    EXPECT_FALSE(fileRows("xgk55lab.dbf", {"CODE_055"}).empty());
}

TEST_F(GroupsPreparation, AFileThatCannotBeOpenedLeavesEveryFileAsItWas) {
    prepare({"###", "BIOK"});
    const Lines groups = fileRows("xgk61grp.dbf", {"CODE_061"});
    const Lines activities = fileRows("xgk60ak0.dbf", {"CODE_060"});
    ASSERT_EQ(groups, Lines{"BIOK"});
    // Overwrites one file with bytes that are not a DBF, so it cannot be opened on the next run.
    std::ofstream(workFile("xgk62nhh.dbf"), std::ios::binary | std::ios::trunc) << "ni DBF";
    port_.messages.clear();
    prepare({"###", "HEMA"});
    // The HEMA run does not touch the files it could open: they still hold the rows from BIOK.
    EXPECT_EQ(fileRows("xgk61grp.dbf", {"CODE_061"}), groups);
    EXPECT_EQ(fileRows("xgk60ak0.dbf", {"CODE_060"}), activities);
    EXPECT_EQ(port_.messages, Lines{"NE MOREM ODPRETI tabele: xgk62nhh.dbf"});
    // The run is counted as not started, and the button is enabled again.
    EXPECT_EQ(app_.state().transfersNotStarted, 1);
    EXPECT_TRUE(app_.pages().tabPrGrupe.btPrGrupeEnabled);
}

TEST_F(GroupsPreparation, ADiskFillingMidwayLeavesEveryTemplateWithItsRows) {
    prepare({"###", "BIOK"});
    std::vector<std::string> before;
    // The bytes of every group file after a good run, to compare with after the failed one.
    for (const char* name : kGroupFileNames) {
        before.push_back(testing::readBytes(workFile(std::string(name) + ".dbf")));
    }
    dbf::Faults faults{.writesBeforeFull = 15};  // the ten new files made, a few rows written
    const auto disk = std::make_shared<dbf::FaultyFileSystem>(faults);
    // Every group table writes through the faulty file system until the limit is reached.
    for (const FamilyFile& file : groupFiles(app_)) {
        file.table->SetFileSystem(disk);
    }
    try {
        prepare({"###", "HEMA"});
        ADD_FAILURE() << "no error";
    } catch (const ZutError& e) {
        // The full disk surfaces as an input/output error whose text holds the disk-full message.
        EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
        EXPECT_NE(std::string(e.what()).find(dbf::kDiskFull), std::string::npos) << e.what();
    }
    // The real file system is put back before the files are read for the comparison.
    for (const FamilyFile& file : groupFiles(app_)) {
        file.table->SetFileSystem(dbf::FileSystem::real());
    }
    for (std::size_t i = 0; i < kGroupFileNames.size(); ++i) {
        EXPECT_EQ(testing::readBytes(workFile(std::string(kGroupFileNames[i]) + ".dbf")), before[i])
            << kGroupFileNames[i];
    }
    // No file with '~' in its name is left in the working directory after the failure.
    for (const auto& entry : std::filesystem::directory_iterator(app_.state().currSaveDir)) {
        EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();
    }
    EXPECT_TRUE(app_.pages().tabPrGrupe.btPrGrupeEnabled);
}

TEST_F(GroupsPreparation, AValueLongerThanItsFieldOrNotInWindows1250IsReported) {
    // A template whose description holds ten characters.
    WorkTemplate narrow = *templatesOf("GRUPE").front();
    // Replaces the field description only where the text matches exactly, so the template must
    // hold DESC_061=C60.
    std::replace(narrow.fields.begin(), narrow.fields.end(), std::string("DESC_061=C60"),
                 std::string("DESC_061=C10"));
    // Written into the working directory, so the export fills this narrow file.
    createTemplate(app_.state().currSaveDir, narrow);
    logOn("IZVOR");
    switchTriggers({"BTKA061GRP"}, "DISABLE");
    // Ω has no Windows-1250 code, so USER_IPL cannot be written as it stands.
    sql({"update vork.ka061grp set user_ipl='Ω' where code_061='NEGA'"});
    prepare({"###", "NEGA"});
    const std::string findings = workFile("xgk61grp_odrezano.txt");
    ASSERT_TRUE(std::filesystem::exists(findings));
    // The findings name both fields and the row, identified by its group code.
    const std::string text = text::fromCp1250(testing::readBytes(findings));
    EXPECT_NE(text.find("DESC_061"), std::string::npos) << text;
    EXPECT_NE(text.find("USER_IPL"), std::string::npos) << text;
    EXPECT_NE(text.find("CODE_061=NEGA"), std::string::npos) << text;
    // One message names the findings file, and the closing message follows it.
    ASSERT_EQ(port_.messages.size(), 2u);
    EXPECT_NE(port_.messages[0].find("xgk61grp_odrezano.txt"), std::string::npos);
    // The long description is cut to its first ten characters.
    EXPECT_EQ(fileRows("xgk61grp.dbf", {"DESC_061"}), Lines{"Zdravstven"});
    // The other files found nothing and have no findings file.
    EXPECT_FALSE(std::filesystem::exists(workFile("xgk60ak0_odrezano.txt")))
        << text::fromCp1250(testing::readBytes(workFile("xgk60ak0_odrezano.txt")));
}

TEST_F(GroupsPreparation, TheButtonIsOffDuringTheRunAndTheClosingMessageIsLeftToAPerson) {
    // Runs once by hand and once automatically on the same fixture.
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        app_.state().p_autoPrepare = automatic;
        port_.messages.clear();
        std::vector<bool> during;
        // Records the button's state each time the run lets events through.
        port_.onProcessEvents = [&] { during.push_back(app_.pages().tabPrGrupe.btPrGrupeEnabled); };
        prepare({"###", "BIOK"});
        // The run must let events through at least once, or there is nothing to check.
        ASSERT_FALSE(during.empty());
        // The button stays disabled for the whole run and is enabled again when it ends.
        EXPECT_EQ(std::count(during.begin(), during.end(), true), 0);
        EXPECT_TRUE(app_.pages().tabPrGrupe.btPrGrupeEnabled);
        // Only a run started by hand ends with the closing message.
        EXPECT_EQ(port_.messages, automatic ? Lines{} : Lines{"PRIPRAVA GRUP NAREJENA!"});
    }
    port_.onProcessEvents = {};  // it holds a vector of the loop's
    // A database error on the way also leaves the button on.
    sql({"drop table vork.po061spg"});
    EXPECT_ANY_THROW(prepare({"###", "BIOK"}));
    EXPECT_TRUE(app_.pages().tabPrGrupe.btPrGrupeEnabled);
}

}  // namespace
}  // namespace zut::families
