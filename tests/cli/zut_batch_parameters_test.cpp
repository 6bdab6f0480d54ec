// zut-batch over the demo's parameters: prepared from IZVOR, refreshed in CILJ and in both
// installations of the shared database, as an administrator's script runs them; checked in the
// databases, the triggers' switches, the result file, the log and the exit status.
#include "support/log_lines.h"
#include "demo_batch_fixture.h"

namespace zut::cli {
namespace {

constexpr const char* kPrepare = "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE PARAM\r\n";
constexpr const char* kRefresh = "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH PARAM\r\n";
// What a refresh of the parameters reaches in a target, one text per table, and the numbering.
const Rows kTargetTables = {
    "select sifra007||class007||attr_007||desc_007||stat_007||user_ipl from ka007par order by 1",
    "select sifra107||sifra007||depen107||val1_107||sifrax31||stat_107 from pr107par order by 1",
    "select sifra207||sifra107||val1_207 from pr207ext order by 1",
    "select name||next_value from zut_sequence order by 1",
    "select count(*) from olma_util.olma_zut",
};
// The values of the active parameters, by class and attribute, with their extended values.
constexpr const char* kValues =
    "select p.class007||'/'||p.attr_007||'/'||v.depen107||'/'||v.val1_107||'/'||e.val1_207 "
    "from ka007par p join pr107par v on v.sifra007=p.sifra007 left join pr207ext e "
    "on e.sifra107=v.sifra107 where p.stat_007='1' and p.attr_007 in ('PODPIS','KOPIJE') "
    "order by 1";
const Rows kArrived = {"IZVIDI/PODPIS/0000/N/Podpisnik: vodja laboratorija, dr. Špela Žagar",
                       "IZVIDI/PODPIS/HEM/D/",
                       "IZVIDI/PODPIS/OKB/D/Podpisuje dežurni specialist klinične biokemije"};
constexpr const char* kTriggers =
    "select name||enabled from zut_trigger where name in ('BTKA007PAR','BTPR107PAR',"
    "'BTPR207EXT') order by 1";
const Rows kTriggersOn = {"BTKA007PAR1", "BTPR107PAR1", "BTPR207EXT1"};

class ParametersBatch : public DemoBatch {
  protected:
    Rows target(const std::string& alias = "CILJ") const { return rowsOf(kTargetTables, alias); }
};

TEST_F(ParametersBatch, NewParametersArriveWholeExistingOnesStayAndTheRefusedOneLeavesNoRow) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    const std::string described =
        "select desc_007 from ka007par where attr_007='REFERENCE' and stat_007='1'";
    const Rows existing = query("CILJ", described);
    // The target refuses one new parameter on purpose: its second value names a type row of
    // the target's own value.
    ASSERT_EQ(run(kRefresh), 6) << output_;

    EXPECT_EQ(query("CILJ", kValues), kArrived);
    EXPECT_EQ(query("CILJ", described), existing);
    EXPECT_EQ(query("CILJ", "select count(*) from pr107par where attr_007='KOPIJE'"), Rows{"0"});
    EXPECT_EQ(query("CILJ", "select count(*) from ka007par where attr_007='KOPIJE'"), Rows{"0"});
    EXPECT_EQ(query("CILJ", "select count(*) from pr207ext where val1_207 like 'Ena kopija%'"),
              Rows{"0"});
    EXPECT_EQ(query("CILJ", kTriggers), kTriggersOn);

    const Rows result = lines("delo/rezultati/OBR.rez");
    EXPECT_EQ(result.front(), "PARAMETRI (KA007PAR,PR107PAR,PR207EXT)");
    EXPECT_TRUE(has(result, "NOVO(007): PODPIS  IZVIDI"));
    EXPECT_TRUE(startsOne(result, "NAPAKA(107): KOPIJE  2  ORA-00001", 0));
    const Rows log = testing::withoutStartLines(lines("log/OLMA_SYS.LOG"));
    EXPECT_TRUE(startsOne(log, "VORK  VORK.KA007PAR  INS:4  ERR:1", 21));
    EXPECT_TRUE(has(log, std::string(21, ' ') + "VORK  VORK.PR107PAR  INS:7  ERR:2"));
    EXPECT_TRUE(has(log, std::string(21, ' ') + "VORK  VORK.PR207EXT  INS:4  ERR:1"));
    EXPECT_TRUE(has(log, "NAPAKA pri osveževanju PARAMETROV!"));
    EXPECT_EQ(query("CILJ", "select vrstazut||napakezut from olma_util.olma_zut "
                            "where vrstazut='PARAMETRI'"),
              Rows{"PARAMETRID"});

    // A second refresh finds every parameter but the refused one and writes nothing new.
    const Rows after = target();
    ASSERT_EQ(run(kRefresh), 6) << output_;
    EXPECT_FALSE(has(lines("delo/rezultati/OBR.rez"), "NOVO(007): PODPIS  IZVIDI"));
    Rows again = target();
    again.pop_back();  // the second run's history row
    Rows expected = after;
    expected.pop_back();
    EXPECT_EQ(again, expected);
}

TEST_F(ParametersBatch, ACheckOnlyRunWritesNothingAndDrawsNoId) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    const Rows before = target();
    ASSERT_EQ(run(kRefresh, "--check-only"), 0) << output_;
    EXPECT_EQ(target(), before);
    EXPECT_EQ(query("CILJ", kTriggers), kTriggersOn);
    EXPECT_TRUE(has(lines("delo/rezultati/OBR.rez"), "NOVO(007): KOPIJE  IZVIDI"));
}

TEST_F(ParametersBatch, EachInstallationOfTheSharedDatabaseGetsItsOwnRows) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    ASSERT_EQ(runShared("CONNECT VORK 1 SKUPNA\r\nREFRESH PARAM\r\n"), 6) << output_;
    EXPECT_EQ(query("SKUPNA", kValues), kArrived);
    EXPECT_EQ(query("SKUPNA", kValues, db::demo::kSecondVorkUser, db::demo::kSecondVorkPassword),
              kArrived);
    EXPECT_EQ(query("SKUPNA", kTriggers), kTriggersOn);
    EXPECT_EQ(query("SKUPNA", kTriggers, db::demo::kSecondVorkUser, db::demo::kSecondVorkPassword),
              kTriggersOn);
}

}  // namespace
}  // namespace zut::cli
