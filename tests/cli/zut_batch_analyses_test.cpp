// zut-batch over the demo's medical-data analyses: prepared from IZVOR, refreshed in CILJ and in
// both installations of the shared database, as an administrator's script runs them; checked
// in the databases, the result file, the log and the exit status.
#include "support/log_lines.h"
#include "demo_batch_fixture.h"

namespace zut::cli {
namespace {

constexpr const char* kPrepare = "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE ANALIZEHC\r\n";
constexpr const char* kRefresh = "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH ANALIZEHC\r\n";
// An analysis with its item's code and its whole document, ids left out.
constexpr const char* kAnalysis =
    "select a.desc_908,a.type_908,a.filtr908,a.date_908,a.datumipl,a.user_ipl,h.code_055,"
    "x.type_x03,x.datumipl,x.xml__003 from vork.pr908cxr a, vork.ka055hc0 h, vork.i_xml_x03 x "
    "where a.sifra055=h.sifra055 and x.sifrax03=a.sifrax03 and a.code_908='";
// Every row of the analyses' tables and the numbering.
const Rows kTargetTables = {"select * from vork.pr908cxr order by sifra908",
                            "select * from vork.i_xml_x03 order by sifrax03",
                            "select * from vork.zut_sequence order by name"};
constexpr const char* kHistory = "select count(*) from olma_util.olma_zut";

class AnalysesBatch : public DemoBatch {
  protected:
    Rows target() const {
        Rows all;
        for (const std::string& sql : kTargetTables) {
            for (const std::string& row : query("CILJ", sql)) {
                all.push_back(row);
            }
        }
        return all;
    }

    Rows analysis(const std::string& alias, const std::string& code,
                  const std::string& user = "VORK",
                  const std::string& password = db::standin::kVorkPassword) const {
        return query(alias, kAnalysis + code + "'", user, password);
    }

    // The result lines, each cut before the place of a refusal.
    Rows result() const {
        Rows found = lines("delo/rezultati/OBR.rez");
        for (std::string& line : found) {
            line = line.substr(0, line.find(" (datoteka "));
        }
        return found;
    }
};

TEST_F(AnalysesBatch, NewAnalysesArriveWholeChangedOnesAreUpdatedAndEqualOnesLeftAlone) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    const Rows equal = query("CILJ", "select * from vork.pr908cxr where code_908='LEDV'");
    // Two analyses cannot arrive: the refresh ends with the status of refused rows.
    ASSERT_EQ(run(kRefresh), 6) << output_;

    EXPECT_EQ(result(), (Rows{"ANALIZE MED.PODATKOV (PR908CXR,I_XML_X03)", "POPR : SLADK",
                              "NAPAKA : LIPID  podatka analize ni v ciljni bazi", "NOVO : KKS",
                              "POPR : ELEKT", "POPR : GLUK",
                              "NAPAKA : BREZX  dokument XML analize ni v datoteki I_XML_X03.DBF",
                              "NOVO : SEDIM"}));
    // The new and the changed analyses are the source's, documents whole; the new ones under
    // CILJ's ids and with CILJ's item.
    for (const char* code : {"KKS", "SEDIM", "SLADK", "ELEKT", "GLUK"}) {
        EXPECT_EQ(analysis("CILJ", code), analysis("IZVOR", code)) << code;
    }
    EXPECT_GT(analysis("CILJ", "SEDIM").at(0).size(), 300'000u);
    EXPECT_EQ(query("CILJ",
                    "select a.sifra908||' '||a.sifrax03||' '||a.sifra055 from "
                    "vork.pr908cxr a where a.code_908='SEDIM'"),
              query("CILJ",
                    "select (select max(sifra908) from vork.pr908cxr)||' '||"
                    "(select max(sifrax03) from vork.i_xml_x03)||' '||sifra055 from "
                    "vork.ka055hc0 where code_055='KKS' and stat_055='1'"));
    EXPECT_EQ(query("CILJ", "select * from vork.pr908cxr where code_908='LEDV'"), equal);
    EXPECT_EQ(query("CILJ",
                    "select count(*) from vork.pr908cxr where code_908 in "
                    "('LIPID','BREZX')"),
              Rows{"0"});

    const Rows log = testing::withoutStartLines(lines("log/OLMA_SYS.LOG"));
    EXPECT_TRUE(startsOne(log, "VORK  VORK.PR908CXR  INS:2  UPD:3  ERR:2", 21));
    EXPECT_TRUE(has(log, std::string(21, ' ') + "VORK  VORK.I_XML_X03  INS:2  UPD:3  ERR:"));
    EXPECT_TRUE(has(log, "NAPAKA pri osveževanju ANALIZ MEDICINSKIH ANALIZ!"));
    EXPECT_EQ(query("CILJ",
                    "select napakezut from olma_util.olma_zut where "
                    "vrstazut='MEDANALIZE'"),
              Rows{"D"});

    // A second refresh finds nothing new or changed: only the two that cannot arrive.
    const Rows after = target();
    ASSERT_EQ(run(kRefresh), 6) << output_;
    EXPECT_EQ(result().size(), 3u);
    EXPECT_EQ(target(), after);
}

TEST_F(AnalysesBatch, ACheckOnlyRunReportsEverythingWritesNothingAndDrawsNoId) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    const Rows before = target();
    const Rows history = query("CILJ", kHistory);
    run(kRefresh, "--check-only");
    EXPECT_EQ(target(), before) << output_;
    EXPECT_EQ(query("CILJ", kHistory), history);
    const Rows found = result();
    EXPECT_TRUE(has(found, "NOVO : SEDIM"));
    EXPECT_TRUE(has(found, "POPR : SLADK"));
}

TEST_F(AnalysesBatch, EachInstallationOfTheSharedDatabaseGetsItsOwnRows) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    runShared("CONNECT VORK 1 SKUPNA\r\nREFRESH ANALIZEHC\r\n");
    EXPECT_NE(output_.find("ANALIZ"), std::string::npos) << output_;
    const Rows source = analysis("IZVOR", "SEDIM");
    EXPECT_EQ(analysis("SKUPNA", "SEDIM"), source);
    EXPECT_EQ(analysis("SKUPNA", "SEDIM", db::demo::kSecondVorkUser, db::demo::kSecondVorkPassword),
              source);
}

}  // namespace
}  // namespace zut::cli
