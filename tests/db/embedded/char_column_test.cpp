// CHAR(n) columns on the embedded engine as on Oracle: stored and read padded with blanks to
// n characters, compared with a text with trailing blanks of no account.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace zut::db::embedded {
namespace {

class CharColumn : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        execute(
            "create table vork.t (code char(10) not null primary key, naziv varchar2(20), "
            "stat char(1), dolga char(30))");
    }

    // The codes of the rows where `condition` holds for the value bound to :V.
    std::vector<std::string> codesWhere(const std::string& condition, const std::string& value) {
        TOracleDataSet ds(*session_);
        ds.SetSQL("select code from vork.t where " + condition + " order by code");
        ds.DeclareVariable("V", 5);
        ds.SetVariable("V", value);
        ds.Open();
        std::vector<std::string> codes;
        for (; !ds.Eof(); ds.Next()) {
            codes.push_back(ds.Field(0).AsString());
        }
        return codes;
    }
};

const std::string kPaddedAB = "AB" + std::string(8, ' ');

TEST_F(CharColumn, ValueBoundUnpaddedIsStoredPaddedAndFoundByEitherForm) {
    TOracleQuery insert(*session_);
    insert.SetSQL("insert into vork.t (code, naziv, stat, dolga) values (:code, :naziv, 'D', :d)");
    for (const char* name : {"code", "naziv", "d"}) {
        insert.DeclareVariable(name, 5);
    }
    insert.SetVariable("code", "AB");
    insert.SetVariable("naziv", "Ana");
    insert.SetVariable("d", "AB");
    insert.Execute();
    session_->Commit();

    EXPECT_EQ(column("select code || '|' from vork.t"), std::vector<std::string>{kPaddedAB + "|"});
    EXPECT_EQ(column("select length(code) || ' ' || length(dolga) || ' ' || length(naziv) "
                     "from vork.t"),
              std::vector<std::string>{"10 30 3"});
    // The existence query of an import binds the key padded, a person types it bare.
    struct Case {
        std::string condition;
        std::string value;
        bool found;
    };
    const Case cases[] = {
        {"code = :V", kPaddedAB, true},
        {"code = :V", "AB", true},
        {":V = code", "AB   ", true},
        {"code in (:V, 'X')", "AB", true},
        {"dolga = :V", "AB" + std::string(28, ' '), true},
        {"code = :V", "A", false},
        {"code = :V", " AB", false},
        {"naziv = :V", "Ana ", false},  // VARCHAR2 keeps its blanks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codesWhere(c.condition, c.value).size(), c.found ? 1u : 0u)
            << c.condition << " [" << c.value << "]";
    }
    EXPECT_EQ(column("select count(*) from vork.t where code = 'AB' and stat = 'D'"),
              std::vector<std::string>{"1"});
    // The key holds once, whatever blanks a second insert brings.
    EXPECT_THAT(errorOf("insert into vork.t (code) values ('AB   ')"),
                ::testing::StartsWith("ORA-00001"));
}

TEST_F(CharColumn, UpdatesAndLiteralsArePaddedToo) {
    execute("insert into vork.t values ('AB', 'Ana', 'D', null)");
    TOracleQuery update(*session_);
    update.SetSQL("update vork.t set code = :novi, stat = :s where code = :stari");
    for (const char* name : {"novi", "s", "stari"}) {
        update.DeclareVariable(name, 5);
    }
    update.SetVariable("novi", "CD");
    update.SetVariable("s", "N");
    update.SetVariable("stari", kPaddedAB);
    update.Execute();
    EXPECT_EQ(update.RowsProcessed(), 1);
    EXPECT_EQ(column("select code || '|' || stat || '|' || dolga from vork.t"),
              std::vector<std::string>{"CD        |N|"});  // NULL stays NULL
    execute("insert into vork.t (code) select 'EF' from dual");
    EXPECT_EQ(codesWhere("code = :V", "EF"), std::vector<std::string>{"EF        "});
}

TEST_F(CharColumn, DictionaryKeepsTheDeclaredLength) {
    EXPECT_EQ(column("select data_type || ' ' || data_length from all_tab_columns "
                     "where table_name = 'T' order by column_id"),
              (std::vector<std::string>{"CHAR 10", "VARCHAR2 20", "CHAR 1", "CHAR 30"}));
}

}  // namespace
}  // namespace zut::db::embedded
