// zut-batch over the groups and activities: refreshed in the demo's CILJ from the ten files of
// the working directory, as an administrator's script runs it; checked in the database,
// napGrupe.txt, the log and the exit status.
#include <map>

#include "support/log_lines.h"
#include "dbf/txbase.h"
#include "demo_batch_fixture.h"

namespace zut::cli {
namespace {

constexpr const char* kPrepare = "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE GRUPE\r\n";
constexpr const char* kRefresh = "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH GRUPE\r\n";
// The activities of a group, by their codes.
constexpr const char* kLinks =
    "select a.code_060 from vork.po061grp p, vork.ka061grp g, vork.ka060ak0 a where "
    "p.sifra061=g.sifra061 and a.sifra060=p.sifra060 and g.code_061='";

// A line of the summary: 16 blanks, the label, the counters after TABs.
std::string summaryLine(const std::string& labelAndCounters) {
    return std::string(16, ' ') + labelAndCounters;
}

class GroupsBatch : public DemoBatch {};

TEST_F(GroupsBatch, ARefreshFromTheFilesAddsWhatIsNewNamesWhatIsMissingAndSaysSoInItsStatus) {
    appendRows("xgk61grp.dbf", {{{"CODE_061", "TNEW"},
                             {"DESC_061", "Nova skupina"},
                             {"DATUMIPL", "05032021 13:45:10"},
                             {"USER_IPL", "ANA"}}});
    appendRows("xgo61grp.dbf", {{{"CODE_061", "TNEW"}, {"CODE_060", "A100"}},
                            {{"CODE_061", "TNEW"}, {"CODE_060", "AXXX"}}});
    ASSERT_EQ(run(kRefresh), 6) << output_;
    EXPECT_EQ(query("CILJ",
                    "select a.code_060 from vork.po061grp p, vork.ka061grp g, vork.ka060ak0 a "
                    "where p.sifra061=g.sifra061 and a.sifra060=p.sifra060 and g.code_061='TNEW'"),
              Rows{"A100"});
    const Rows summary = summaryLines();
    ASSERT_GE(summary.size(), 5u);
    EXPECT_EQ(summary[0], "Ni aktivnosti AXXX");
    EXPECT_EQ(summary[1], "");
    EXPECT_EQ(summary[4], std::string(16, ' ') + "GRUPE      \t1\t1\t0\t");
    EXPECT_EQ(summary[5], std::string(16, ' ') + "AKTIVNOSTI \t0\t0\t0\t");
    EXPECT_EQ(summary[6], std::string(16, ' ') + "PO061GRP \t2\t1\t0\t1");
    EXPECT_TRUE(startsOne(testing::withoutStartLines(lines("log/OLMA_SYS.LOG")), " REFRESH GRUPE : ", 10));
    EXPECT_EQ(query("CILJ", "select napakezut from olma_util.olma_zut where vrstazut='GRUPE'"),
              Rows{"D"});
}

// The demo's groups: prepared from IZVOR by the init file the demo gives, refreshed in CILJ.
TEST_F(GroupsBatch, TheDemosGroupsArriveTheirLinksFollowAndASecondRefreshFindsNothingNew) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    // Departments and services CILJ lacks keep rows out: the status of refused rows.
    ASSERT_EQ(run(kRefresh), 6) << output_;

    // URGC and AMB were missing: they arrive under CILJ's own ids; every listed group's
    // activities are then the source's. BIOK's link to A300, which only CILJ had, is gone;
    // HEMA keeps A110, which its block's filter left out of the files.
    for (const char* group : {"URGC", "AMB", "BIOK", "HEMA", "NEGA"}) {
        const std::string links = kLinks + std::string(group) + "' order by 1";
        EXPECT_EQ(query("CILJ", links), query("IZVOR", links)) << group;
    }
    EXPECT_NE(query("CILJ", "select sifra061 from vork.ka061grp where code_061='URGC'"),
              query("IZVOR", "select sifra061 from vork.ka061grp where code_061='URGC'"));
    // HEMA was older in CILJ and is updated; INTA was newer and stays.
    const std::string description = "select desc_061 from vork.ka061grp where code_061='";
    EXPECT_EQ(query("CILJ", description + "HEMA'"), query("IZVOR", description + "HEMA'"));
    EXPECT_NE(query("CILJ", description + "INTA'"), query("IZVOR", description + "INTA'"));

    const Rows first = summaryLines();
    EXPECT_EQ(first, (Rows{"Ni oddelka NEV",
                           "Ni oddelka ORT",
                           "Ni aktivnosti A610",
                           "Ni oddelka NEV",
                           "Ni oddelka DER",
                           "Ni storitve S00008",
                           "Ni storitve S00002",
                           "Izbrisana odvečna povezava grupe BIOK z aktivnostjo A300 (PO061GRP)",
                           "",
                           summaryLine("tabela\t             vseh\tnovih\tpopr\tnapak"),
                           summaryLine(std::string(94, '-')),
                           summaryLine("GRUPE      \t7\t2\t2\t"),
                           summaryLine("AKTIVNOSTI \t16\t3\t2\t2"),
                           summaryLine("PO061GRP \t23\t8\t0\t1"),
                           summaryLine("HC-ji      \t\t10\t2\t8\t"),
                           summaryLine("PO061SPG \t11\t3\t3\t2"),
                           summaryLine("PO065HC0 \t19\t9\t1\t"),
                           summaryLine("PO055SHC \t2\t0\t2\t"),
                           summaryLine("KA062NHC \t8\t0\t3\t2"),
                           summaryLine("KA055LAB \t7\t1\t4\t"),
                           summaryLine("KA062NHH \t5\t1\t2\t")}));
    EXPECT_TRUE(startsOne(testing::withoutStartLines(lines("log/OLMA_SYS.LOG")), " REFRESH GRUPE : ", 10));
    EXPECT_EQ(query("CILJ", "select napakezut from olma_util.olma_zut where vrstazut='GRUPE'"),
              Rows{"D"});

    // Again: nothing new, nothing deleted; only the code definitions are always rewritten.
    ASSERT_EQ(run(kRefresh), 6) << output_;
    const Rows second = summaryLines();
    ASSERT_EQ(second.size(), 20u);
    EXPECT_EQ(
        Rows(second.begin() + 10, second.end()),
        (Rows{summaryLine("GRUPE      \t7\t0\t0\t"), summaryLine("AKTIVNOSTI \t16\t0\t0\t2"),
              summaryLine("PO061GRP \t23\t0\t0\t1"), summaryLine("HC-ji      \t\t10\t0\t10\t"),
              summaryLine("PO061SPG \t11\t0\t0\t2"), summaryLine("PO065HC0 \t19\t0\t0\t"),
              summaryLine("PO055SHC \t2\t0\t0\t"), summaryLine("KA062NHC \t8\t0\t0\t2"),
              summaryLine("KA055LAB \t7\t0\t0\t"), summaryLine("KA062NHH \t5\t0\t0\t")}));
}

// A check writes nothing into CILJ and keeps its history as it was.
TEST_F(GroupsBatch, ACheckOfTheDemosGroupsWritesNothing) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    const Rows tables = {
        "select * from vork.ka061grp order by 1", "select * from vork.ka060ak0 order by 1",
        "select * from vork.po061grp order by 1", "select * from vork.po061spg order by 1",
        "select * from vork.ka055hc0 order by 1", "select * from vork.po065hc0 order by 1",
        "select * from vork.po055shc order by 1", "select * from vork.ka062nhc order by 1",
        "select * from vork.ka055lab order by 1", "select * from vork.ka062nhh order by 1",
        "select count(*) from olma_util.olma_zut"};
    const Rows before = rowsOf(tables);
    run(kRefresh, "--check-only");
    EXPECT_EQ(rowsOf(tables), before) << output_;
    EXPECT_TRUE(has(summaryLines(),
                    "Odvečna povezava grupe BIOK z aktivnostjo A300 (PO061GRP) bi bila izbrisana"));
}

}  // namespace
}  // namespace zut::cli
