// zut-batch over the demo's common code lists and print forms: prepared from IZVOR, refreshed
// in CILJ and in both installations of the shared database, as an administrator's script runs
// them; checked in the databases, the result files, the log and the exit status.
#include "support/log_lines.h"
#include "demo_batch_fixture.h"

namespace zut::cli {
namespace {

constexpr const char* kPrepare = "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE SKS,OBR\r\n";
constexpr const char* kRefresh = "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH SKS,OBR\r\n";
// What the refreshes reach in a target, one text per table.
const Rows kTargetTables = {
    "select id___000||sifra000||'/'||kljuc000||'/'||opis_000||'/'||opis1000||stat_000 "
    "from vork.kg000ss0 order by id___000",
    "select sifra000||dol__000||desc_000||prod1000||prod4000||stat_000 from vork.ka000hed "
    "order by sifra000",
    "select sifra900||desc_900||left_900||code_900||stat_900 from vork.ka900rep order by 1",
    "select sifra901||sifra900||ordin901||desc_901 from vork.ka901rat order by 1",
    "select sifra902||sifra900||desc_902||init_902 from vork.ka902rpr order by 1",
    "select count(*) from olma_util.olma_zut",
};

class FamiliesBatch : public DemoBatch {
  protected:
    Rows target(const std::string& alias = "CILJ") const { return rowsOf(kTargetTables, alias); }
};

TEST_F(FamiliesBatch, BothFamiliesArriveAndEveryRowThatDoesNotIsNamed) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    // The target refuses one new form on purpose: its code belongs to another form there.
    ASSERT_EQ(run(kRefresh), 6) << output_;

    const Rows sks = lines("delo/rezultati/SKS.rez");
    for (const char* line : {"NOVO: KRAJ'S", "POPR: NUJNOST", "NOVO: KRAJ'S  OBM", "POPR: POSTA  1000",
                             "POPR: KRVSK  A+"}) {
        EXPECT_TRUE(has(sks, line)) << line;
    }
    // The inactive header is active again under its code, with the source's description.
    EXPECT_EQ(query("CILJ", "select desc_000||stat_000 from vork.ka000hed where sifra000='NUJNOST'"),
              Rows{"Nujnost naročila1"});
    // The key the target wrote with a trailing blank: that very row took the change.
    EXPECT_EQ(query("CILJ", "select opis_000 from vork.kg000ss0 where id___000=10"),
              Rows{"Ljubljana"});
    // Of two inactive duplicates only the row the lookup found is updated and active.
    EXPECT_EQ(query("CILJ", "select stat_000||opis_000 from vork.kg000ss0 "
                            "where sifra000='KRVSK' and kljuc000='A+' order by stat_000"),
              (Rows{"0A, Rh pozitivna (staro)", "1A, Rh pozitivna"}));

    const Rows obr = lines("delo/rezultati/OBR.rez");
    EXPECT_EQ(obr.front(), "OBRAZCI (KA900REP,KA901RAT,KA902RPR)");
    bool refused = false;
    for (const std::string& line : obr) {
        refused = refused || line.rfind("NAPAKA(900): Obvestilo o terminu", 0) == 0;
    }
    EXPECT_TRUE(refused) << "the refused form is named";
    EXPECT_EQ(query("CILJ", "select count(*) from vork.ka901rat f where not exists "
                            "(select 1 from vork.ka900rep r where r.sifra900=f.sifra900)"),
              Rows{"0"});

    const Rows log = testing::withoutStartLines(lines("log/OLMA_SYS.LOG"));
    EXPECT_TRUE(startsOne(log, "VORK  VORK.KA000HED  INS:2  UPD:3  ERR:", 21));
    EXPECT_TRUE(startsOne(log, "VORK  VORK.KA900REP  INS:1  UPD:2  ERR:1", 21));
    EXPECT_TRUE(has(log, std::string(21, ' ') + "VORK  VORK.KA901RAT  INS:4  UPD:1  ERR:3"));
    EXPECT_TRUE(has(log, "NAPAKA pri osveževanju OBRAZCEV!"));
    EXPECT_EQ(query("CILJ", "select vrstazut||napakezut from olma_util.olma_zut "
                            "where vrstazut in ('SKS','OBR') order by vrstazut"),
              (Rows{"OBRD", "SKSN"}));

    // A second refresh finds the code lists equal.
    ASSERT_EQ(run(kRefresh), 6) << output_;
    EXPECT_EQ(lines("delo/rezultati/SKS.rez"), Rows{"Skupni Šifranti"});
}

TEST_F(FamiliesBatch, ACheckOnlyRunReportsEverythingAndWritesNothing) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    const Rows before = target();
    ASSERT_EQ(run(kRefresh, "--check-only"), 0) << output_;
    EXPECT_EQ(target(), before);
    EXPECT_TRUE(has(lines("delo/rezultati/SKS.rez"), "NOVO: KRAJ'S  OBM"));
    EXPECT_TRUE(startsOne(lines("delo/rezultati/OBR.rez"), "NOVO(900): Obvestilo o termin", 0));
}

TEST_F(FamiliesBatch, EachInstallationOfTheSharedDatabaseGetsItsOwnRows) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    ASSERT_EQ(runShared("CONNECT VORK 1 SKUPNA\r\nREFRESH SKS\r\n"), 0) << output_;
    const std::string values = "select kljuc000 from kg000ss0 where sifra000='KRAJ''S' order by 1";
    EXPECT_EQ(query("SKUPNA", values), (Rows{"DVO", "OBM"}));
    EXPECT_EQ(query("SKUPNA", values, db::demo::kSecondVorkUser, db::demo::kSecondVorkPassword),
              (Rows{"DVO", "OBM"}));
}

}  // namespace
}  // namespace zut::cli
