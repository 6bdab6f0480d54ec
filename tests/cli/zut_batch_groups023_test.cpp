// zut-batch over the groups 023: prepared from the demo's IZVOR by the init file the demo
// gives, refreshed in CILJ from the three files of the working directory, as an
// administrator's script runs it; checked in the database, napGrupe023.txt and the log.
#include <map>

#include "support/log_lines.h"
#include "dbf/txbase.h"
#include "demo_batch_fixture.h"

namespace zut::cli {
namespace {

constexpr const char* kPrepare = "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE GRUPE023\r\n";
constexpr const char* kRefresh = "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH GRUPE023\r\n";

// The rows of the three tables, ids and all.
const Rows kTables = {"select * from vork.ka023grp order by 1",
                      "select * from vork.po011hc0 order by 1",
                      "select * from vork.po023grp order by 1",
                      "select count(*) from olma_util.olma_zut"};

// A group's codes and services by their codes, the same in either installation.
std::string membersOf(const std::string& group) {
    return "select 'HC '||k.code_055||' '||p.ordin011||' '||p.stat_011 from vork.po011hc0 p, "
           "vork.ka055hc0 k, vork.ka023grp g where p.sifra023=g.sifra023 and "
           "k.sifra055=p.sifra055 and g.code_023='" +
           group +
           "' union all select 'S '||s.code_011||' '||p.stat_023 from vork.po023grp p, "
           "vork.ka011nhc s, vork.ka023grp g where p.sifra023=g.sifra023 and "
           "s.sifra011=p.sifra011 and g.code_023='" +
           group + "' order by 1";
}

std::string summaryLine(const std::string& labelAndCounters) {
    return std::string(16, ' ') + labelAndCounters;
}

class Groups023Batch : public DemoBatch {};

TEST_F(Groups023Batch, TheDemosGroupsArriveAMissingCodeIsNamedAndASecondRunRewritesNothing) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    // A code CILJ lacks, sent along with the demo's.
    appendRows("xgp11hc0.dbf", {{{"CODE_023", "RUT"}, {"CODE_055", "NIHC"}, {"STAT_011", "1"}}});
    EXPECT_EQ(run(kRefresh), 6) << output_;
    // SLADK was missing in CILJ and NUJ older there: both arrive whole. CILJ lacks the code
    // URAT and the service S00002: the rest of their groups arrives.
    for (const char* group : {"RUT", "NUJ"}) {
        EXPECT_EQ(query("CILJ", membersOf(group)), query("IZVOR", membersOf(group))) << group;
    }
    EXPECT_EQ(query("CILJ", membersOf("SLADK")),
              (Rows{"HC GLU 1 1", "HC HBA1C 2 1", "HC KREA 3 1", "S L00001 1", "S L00003 1"}));
    EXPECT_EQ(query("CILJ", membersOf("LEDV")),
              (Rows{"HC KREA 1 1", "HC SEC 2 1", "S L00005 1", "S L00007 1", "S L00009 1"}));
    const std::string description = "select desc_023 from vork.ka023grp where code_023='";
    for (const char* group : {"SLADK", "NUJ"}) {
        EXPECT_EQ(query("CILJ", description + group + "'"),
                  query("IZVOR", description + group + "'"));
    }
    const Rows missing = {"NAPAKA : NE OBSTAJA HC URAT", "NAPAKA : NE OBSTAJA HC NIHC",
                          "NAPAKA : NE OBSTAJA STORITEV S00002",
                          "NAPAKA : NE OBSTAJA STORITEV S00002", ""};
    const Rows header = {summaryLine("tabela\t             vseh\tnovih\tpopr\tnapak"),
                         summaryLine(std::string(94, '-'))};
    Rows expected = missing;
    expected.insert(expected.end(), header.begin(), header.end());
    for (const char* line : {"KA023GRP      \t5\t1\t2\t", "PO023GRP \t10\t2\t1\t2",
                             "PO011HC0 \t13\t3\t2\t2"}) {
        expected.push_back(summaryLine(line));
    }
    EXPECT_EQ(summaryLines("delo/napGrupe023.txt"), expected);
    EXPECT_NE(lines("delo/napGrupe023.txt").at(1).find("xgp11hc0.dbf, zapis "),
              std::string::npos);
    EXPECT_TRUE(startsOne(testing::withoutStartLines(lines("log/OLMA_SYS.LOG")), " REFRESH GRUPE023 : ", 10));

    // Again: what arrived is not written a second time.
    const Rows before = rowsOf(kTables);
    EXPECT_EQ(run(kRefresh), 6) << output_;
    EXPECT_EQ(rowsOf(kTables), before);
    expected.resize(missing.size() + header.size());
    for (const char* line : {"KA023GRP      \t5\t0\t0\t", "PO023GRP \t10\t0\t0\t2",
                             "PO011HC0 \t13\t0\t0\t2"}) {
        expected.push_back(summaryLine(line));
    }
    EXPECT_EQ(summaryLines("delo/napGrupe023.txt"), expected);
}

TEST_F(Groups023Batch, ACheckWritesNothing) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    const Rows before = rowsOf(kTables);
    run(kRefresh, "--check-only");
    EXPECT_EQ(rowsOf(kTables), before) << output_;
    // It counts as the run would: SLADK's members find the group it would have added.
    const Rows summary = summaryLines("delo/napGrupe023.txt");
    ASSERT_EQ(summary.size(), 9u);
    EXPECT_EQ(summary[6], summaryLine("KA023GRP      \t5\t1\t2\t"));
    EXPECT_EQ(summary[7], summaryLine("PO023GRP \t10\t2\t1\t2"));
    EXPECT_EQ(summary[8], summaryLine("PO011HC0 \t12\t3\t2\t1"));
}

}  // namespace
}  // namespace zut::cli
