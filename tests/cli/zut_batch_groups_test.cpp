// zut-batch over the groups and activities: refreshed in the demo's CILJ from the ten files of
// the working directory, as an administrator's script runs it; checked in the database,
// napGrupe.txt, the log and the exit status.
#include <map>

#include "dbf/txbase.h"
#include "demo_batch_fixture.h"

namespace zut::cli {
namespace {

constexpr const char* kRefresh = "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH GRUPE\r\n";

class GroupsBatch : public DemoBatch {
  protected:
    // Rows added to a file of the working directory (the demo made it from its template).
    void append(const std::string& file,
                const std::vector<std::map<std::string, std::string>>& rows) {
        dbf::TXBase table;
        table.SetFilename(demo_ + "/delo/" + file);
        table.Open();
        for (const auto& row : rows) {
            table.Insert();
            for (const auto& [field, value] : row) {
                table.PutFieldByName(field, value);
            }
            table.Post();
        }
        table.Close();
    }

    // napGrupe.txt's lines, each cut before the place of a failure.
    Rows summaryFile() const {
        Rows found = lines("delo/napGrupe.txt");
        for (std::string& line : found) {
            line = line.substr(0, line.find(" (datoteka "));
        }
        return found;
    }
};

TEST_F(GroupsBatch, ARefreshFromTheFilesAddsWhatIsNewNamesWhatIsMissingAndSaysSoInItsStatus) {
    append("xgk61grp.dbf", {{{"CODE_061", "TNEW"},
                             {"DESC_061", "Nova skupina"},
                             {"DATUMIPL", "05032021 13:45:10"},
                             {"USER_IPL", "ANA"}}});
    append("xgo61grp.dbf", {{{"CODE_061", "TNEW"}, {"CODE_060", "A100"}},
                            {{"CODE_061", "TNEW"}, {"CODE_060", "AXXX"}}});
    ASSERT_EQ(run(kRefresh), 6) << output_;
    EXPECT_EQ(query("CILJ",
                    "select a.code_060 from vork.po061grp p, vork.ka061grp g, vork.ka060ak0 a "
                    "where p.sifra061=g.sifra061 and a.sifra060=p.sifra060 and g.code_061='TNEW'"),
              Rows{"A100"});
    const Rows summary = summaryFile();
    ASSERT_GE(summary.size(), 5u);
    EXPECT_EQ(summary[0], "Ni aktivnosti AXXX");
    EXPECT_EQ(summary[1], "");
    EXPECT_EQ(summary[4], std::string(16, ' ') + "GRUPE      \t1\t1\t0\t");
    EXPECT_EQ(summary[5], std::string(16, ' ') + "AKTIVNOSTI \t0\t0\t0\t");
    EXPECT_EQ(summary[6], std::string(16, ' ') + "PO061GRP \t2\t1\t0\t1");
    EXPECT_TRUE(startsOne(lines("log/OLMA_SYS.LOG"), " REFRESH GRUPE : ", 10));
    EXPECT_EQ(query("CILJ", "select napakezut from olma_util.olma_zut where vrstazut='GRUPE'"),
              Rows{"D"});
}

}  // namespace
}  // namespace zut::cli
