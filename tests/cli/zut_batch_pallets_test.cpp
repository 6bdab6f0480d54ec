// zut-batch over the pallets: prepared from the demo's IZVOR by the init file the demo gives,
// refreshed in CILJ, as an administrator's script runs it; checked in the database,
// napGrupe.txt, the log and the exit status.
#include <map>

#include "support/log_lines.h"
#include "dbf/txbase.h"
#include "demo_batch_fixture.h"

namespace zut::cli {
namespace {

constexpr const char* kPrepare = "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE PALETE\r\n";
constexpr const char* kRefresh = "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH PALETE\r\n";
// The services of a pallet, by their codes.
constexpr const char* kMembers =
    "select s.code_011 from vork.po116nhc p, vork.ka116pal l, vork.ka011nhc s where "
    "p.sifra116=l.sifra116 and s.sifra011=p.sifra011 and l.code_116='";

const Rows kTables = {
    "select * from vork.ka116pal order by 1", "select * from vork.po116nhc order by 1",
    "select * from vork.ka011nhc order by 1", "select count(*) from olma_util.olma_zut"};

std::string summaryLine(const std::string& labelAndCounters) {
    return std::string(16, ' ') + labelAndCounters;
}

class PalletsBatch : public DemoBatch {
  protected:
    // The prepared files with a service of PED-SPR that has no article and no tax rate.
    void prepareWithAServiceWithoutArticle() {
        ASSERT_EQ(run(kPrepare), 0) << output_;
        appendRows("xp011nhc.dbf", {{{"CODE_011", "TBREZ"}, {"OPIS_011", "Brez artikla"}}});
        appendRows("xp116nhc.dbf", {{{"CODE_116", "PED-SPR"}, {"CODE_011", "TBREZ"}}});
    }
};

TEST_F(PalletsBatch, TheDemosPalletsArriveWithTheirServicesAndASecondRefreshFindsNothingNew) {
    prepareWithAServiceWithoutArticle();
    const std::string kardio = "select desc_116 from vork.ka116pal where code_116='KARDIO'";
    const Rows kardioBefore = query("CILJ", kardio);
    // The department NEV that NEV-AMB needs is missing in CILJ: the status of refused rows.
    ASSERT_EQ(run(kRefresh), 6) << output_;

    // PED-SPR and URG were missing and arrive; every pallet with its services has the source's
    // services, those that arrived in the same run included.
    for (const char* pallet : {"LAB-OSN", "KARDIO", "PED-SPR", "URG", "PREV"}) {
        const std::string members = kMembers + std::string(pallet) +
                                    "' and s.code_011<>'TBREZ' "
                                    "order by 1";
        EXPECT_EQ(query("CILJ", members), query("IZVOR", members)) << pallet;
        // URG's services lie beyond the small demo's catalogue.
        if (std::string(pallet) != "URG") {
            EXPECT_FALSE(query("CILJ", members).empty()) << pallet;
        }
    }
    EXPECT_EQ(query("CILJ", "select count(*) from vork.ka116pal where code_116='NEV-AMB'"),
              Rows{"0"});
    // A pallet CILJ has is never changed.
    EXPECT_EQ(query("CILJ", kardio), kardioBefore);
    EXPECT_NE(query("CILJ", kardio), query("IZVOR", kardio));
    // The service without an article arrives with none.
    EXPECT_EQ(
        query("CILJ",
              "select nvl(to_char(sifra010),'NULL')||'|'||nvl(to_char(sifra170),'NULL')||'|'||"
              "user_ipl from vork.ka011nhc where code_011='TBREZ'"),
        Rows{"NULL|NULL|QAL"});
    EXPECT_EQ(query("CILJ", kMembers + std::string("PED-SPR' and s.code_011='TBREZ'")),
              Rows{"TBREZ"});

    EXPECT_EQ(
        summaryLines(),
        (Rows{"Ni oddelka NEV", "", summaryLine("tabela  \t\tvseh\tnovih\tpopr\tnapak"),
              summaryLine(std::string(68, '-')), summaryLine("palete  \t\t6\t2\t0\t1"),
              summaryLine("povez.  \t\t11\t8\t0\t0"), summaryLine("storitve\t\t7\t3\t0\t0")}));
    EXPECT_TRUE(startsOne(testing::withoutStartLines(lines("log/OLMA_SYS.LOG")), " REFRESH PALETE : ", 10));
    // The pallets keep no run history.
    EXPECT_EQ(query("CILJ", "select count(*) from olma_util.olma_zut where vrstazut='PALETE'"),
              Rows{"0"});

    // Again: nothing new, nothing rewritten.
    const Rows after = rowsOf(kTables);
    ASSERT_EQ(run(kRefresh), 6) << output_;
    EXPECT_EQ(rowsOf(kTables), after);
    const Rows second = summaryLines();
    EXPECT_EQ(Rows(second.begin() + 4, second.end()),
              (Rows{summaryLine("palete  \t\t6\t0\t0\t1"), summaryLine("povez.  \t\t11\t0\t0\t0"),
                    summaryLine("storitve\t\t7\t0\t0\t0")}));
}

// A check writes nothing into CILJ and counts what would arrive.
TEST_F(PalletsBatch, ACheckOfTheDemosPalletsWritesNothing) {
    prepareWithAServiceWithoutArticle();
    const Rows before = rowsOf(kTables);
    run(kRefresh, "--check-only");
    EXPECT_EQ(rowsOf(kTables), before) << output_;
    EXPECT_TRUE(has(summaryLines(), summaryLine("povez.  \t\t11\t8\t0\t0")));
}

}  // namespace
}  // namespace zut::cli
