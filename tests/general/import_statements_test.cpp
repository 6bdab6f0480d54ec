#include "general/import_statements.h"

#include <gtest/gtest.h>

#include "db/oracle_session.h"

namespace zut::general {
namespace {

app::tipKolone column(const std::string& name, bool update, const std::string& type, int length) {
    app::tipKolone c;
    c.imePolja = name;
    c.update = update;
    c.tipPolja = type;
    c.dolzina = length;
    return c;
}

class ImportStatements : public ::testing::Test {
  protected:
    ImportStatementPlan plan(const std::vector<app::tipKolone>& columns,
                             const std::vector<std::pair<std::string, std::string>>& keys) {
        columns_ = columns;
        ImportStatementPlan p;
        for (const app::tipKolone& c : columns_) {
            p.columns.push_back(&c);
        }
        for (const auto& [name, type] : keys) {
            KeyEntry key{name, type, nullptr};
            for (const app::tipKolone& c : columns_) {
                key.column = c.imePolja == name ? &c : key.column;
            }
            p.keys.push_back(key);
        }
        return p;
    }

    std::vector<app::tipKolone> columns_;
    db::TOracleSession session_{nullptr};
    db::TOracleQuery insert_{session_};
    db::TOracleQuery update_{session_};
    db::TOracleDataSet existence_{session_};
};

TEST_F(ImportStatements, AreBuiltOnceWithDateMasksTheAutoColumnAndTheLargeText) {
    ImportStatementPlan p =
        plan({column("ID", false, "INTEGER", 10), column("code", false, "VARCHAR2", 10),
              column("DAN", false, "DATE", 19), column("NAZIV", true, "VARCHAR2", 40),
              column("CENA", true, "NUMBER", 13), column("OPIS", true, "MEMO", 10)},
             {{"code", "VARCHAR2"}, {"DAN", "DATE"}});
    p.poljeAuto = "ID";
    buildImportStatements(p, "VORK.T", insert_, update_, existence_);
    EXPECT_EQ(insert_.SQLLines(),
              (std::vector<std::string>{
                  "insert into VORK.T", " (ID,CODE,DAN,NAZIV,CENA,OPIS) ",
                  " values(:ID,:CODE,to_date(:DAN,'DD.MM.YYYY HH24:MI:SS'),:NAZIV,:CENA,"
                  "empty_clob()) ",
                  " returning OPIS into :OPIS"}));
    EXPECT_EQ(update_.SQLLines(),
              (std::vector<std::string>{
                  "update VORK.T", " set NAZIV=:NAZIV,CENA=:CENA,OPIS=empty_clob() ",
                  "  where CODE=:CODE and DAN=:DAN", " returning OPIS into :OPIS"}));
    EXPECT_EQ(existence_.SQLLines(),
              (std::vector<std::string>{
                  "select * from VORK.T where CODE=:CODE and DAN=to_date(:DAN,'DD.MM.YYYY')"}));
    EXPECT_EQ(p.memoColumn, "OPIS");
    EXPECT_TRUE(p.memoUpdated);
    EXPECT_TRUE(p.wrongTypes.empty());
}

TEST_F(ImportStatements, ALargeTextThatIsNotUpdatedIsLeftAloneOnFoundRows) {
    ImportStatementPlan p = plan({column("CODE", false, "VARCHAR2", 10),
                                  column("OPIS", false, "MEMO", 10), column("X", true, "LONG", 10)},
                                 {{"CODE", "NUMBER"}});
    buildImportStatements(p, "T", insert_, update_, existence_);
    EXPECT_EQ(update_.SQLLines(),
              (std::vector<std::string>{"update T", " set X=:X ", "  where CODE=:CODE"}));
    EXPECT_FALSE(p.memoUpdated);
    EXPECT_EQ(p.wrongTypes, (std::vector<std::string>{"LONG", "LONG"}));
    EXPECT_TRUE(keyBoundAsString("VARCHAR2"));
    EXPECT_TRUE(keyBoundAsString("DATE"));
    EXPECT_FALSE(keyBoundAsString("NUMBER"));
}

TEST_F(ImportStatements, TwoLargeTextColumnsAreRefusedBeforeAnyRow) {
    ImportStatementPlan p =
        plan({column("A", true, "MEMO", 10), column("B", true, "MEMO", 10)}, {});
    EXPECT_THROW(buildImportStatements(p, "T", insert_, update_, existence_), std::runtime_error);
}

}  // namespace
}  // namespace zut::general
