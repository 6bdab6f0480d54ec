// The general import's fixture: a stand-in database with a table of people that refer to a
// department, DBFs and structure files made in the test's directory.
#pragma once

#include <string>
#include <vector>

#include "db/oracle_dataset.h"
#include "general/general_pages.h"
#include "structure_fixture.h"
#include "text/cp1250.h"

namespace zut::general {

class GeneralImportFixture : public StructureFixture {
  protected:
    void SetUp() override {
        StructureFixture::SetUp();
        // The log line of every run goes to the test's directory, not the working directory.
        app_.state().currDirLog = app_.state().currSaveDir;
        sql("create table vork.zt_oseba (id number(10) primary key, code varchar2(10) not null,"
            " naziv varchar2(12) not null, sifra031 number(10))");
        sql("insert into vork.kr031org (sifra031, code_031, desc_031) values (500, 'KIR', "
            "'Kirurgija')");
        sql("insert into vork.zt_oseba values (7, 'A', 'Ana', null)");
        app_.osOracle.Commit();
    }

    // A DBF of the test directory with the fields and the records (values in field order).
    void dbf(const std::string& name, const std::vector<std::string>& fields,
             const std::vector<std::vector<std::string>>& records) {
        dbf::TXBase table;
        ASSERT_TRUE(table.DBFCreate(dir_.file(name), fields));
        table.SetFilename(dir_.file(name));
        table.Open();
        for (const auto& record : records) {
            table.AppendBlank();
            for (std::size_t i = 0; i < record.size(); ++i) {
                table.PutFieldByNumber(static_cast<int>(i) + 1, text::toCp1250(record[i]).bytes);
            }
            table.Post();
        }
        table.Close();
    }

    // The structure file of a table from its lines, loaded on the import page.
    void structure(const std::string& name, const std::vector<std::string>& lines) {
        writeLines(name, lines);
        app_.pages().tabOsSplosno.edOsvFile = dir_.file(name);
        preberiStrukturo(app_);
    }

    // The lines of a text file of the test directory, as UTF-8.
    std::vector<std::string> fileLines(const std::string& name) const {
        const std::string text = text::fromCp1250(testing::readBytes(dir_.file(name)));
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }

    // Every row of a query, its columns joined by '|'.
    std::vector<std::string> query(const std::string& sql) {
        db::TOracleDataSet ds(app_.osOracle);
        ds.SetSQL(sql);
        ds.Open();
        std::vector<std::string> out;
        for (; !ds.Eof(); ds.Next()) {
            std::string row;
            for (int i = 0; i < ds.FieldCount(); ++i) {
                row += (i > 0 ? "|" : "") + ds.Field(i).AsString();
            }
            out.push_back(row);
        }
        return out;
    }

    void structure(const std::string& autoLine) {
        writeLines("ZT_OSEBA.str", {"TABELA=VORK.ZT_OSEBA", "KLJUC=CODE VARCHAR2", autoLine,
                                    "STRUKTURA", "CODE,,VARCHAR2,10,,,,", "NAZIV,U,VARCHAR2,12,,,,",
                                    "SIFRA031,U,INTEGER,10,,,CODE_031,KR031ORG"});
        app_.pages().tabOsSplosno.edOsvFile = dir_.file("ZT_OSEBA.str");
        preberiStrukturo(app_);
    }

    std::vector<std::string> rows() {
        db::TOracleDataSet ds(app_.osOracle);
        ds.SetSQL("select id||':'||code||':'||naziv||':'||sifra031 from vork.zt_oseba order by id");
        ds.Open();
        std::vector<std::string> out;
        for (; !ds.Eof(); ds.Next()) {
            out.push_back(ds.Field(0).AsString());
        }
        return out;
    }

    void masters() {
        dbf("KR031ORG.DBF", {"SIFRA031=C10", "CODE_031=C10"},
            {{"31", "KIR"}, {"32", "NIMA"}, {"31", "DRUGA"}});
    }
};

}  // namespace zut::general
