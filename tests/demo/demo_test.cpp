/*
 * Checks the demo that createDemo writes into a directory: a source, a target and a shared
 * database reached by aliases, together with settings, marker, init and work files. Each test
 * makes a fresh demo in a temporary directory. It logs on through the directory's AliasFile and
 * standInBackend, and reads queries back as '|'-joined rows with rowsOf or as counts with count.
 * The checks cover that equal row counts give equal data, how the row count scales tables, groups
 * and pallets, the ways the target differs from the source, indexes in the SQLite schema files,
 * logons, triggers and the refusal of a second demo in one directory.
 */
#include "demo/demo_setup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "db/alias_file.h"
#include "db/database_error.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "db/oracle_session.h"
#include "db/stand-in/stand_in.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_vocabulary.h"
#include "support/temp_dir.h"

namespace zut::db::demo {
namespace {

using ::testing::HasSubstr;
using Rows = std::vector<std::string>;

// Demos made in a temporary directory, read through the stand-in's backend.
class DemoTest : public ::testing::Test {
  protected:
    // Makes a demo in the subdirectory `name` and returns its path; the log goes to log_.
    std::string make(int rows, const std::string& name = "demo") {
        // Each name gives its own subdirectory of the temporary directory. The log of every demo
        // made in a test goes to the same log_, one after another.
        const std::string path = dir_.file(name);
        createDemo(path, rows, log_);
        return path;
    }

    // Every call reads the alias file of the given demo, so sessions on different demos never
    // share state. A wrong user or password makes LogOn throw DatabaseError, which
    // BuiltInPasswordsLogOnEveryUser relies on.
    static std::unique_ptr<TOracleSession> logOn(const std::string& demo, const std::string& alias,
                                                 const std::string& user,
                                                 const std::string& password) {
        auto session = std::make_unique<TOracleSession>(standin::standInBackend(
            AliasFile::read((std::filesystem::path(demo) / kAliasFileName).string())));
        session->SetLogonDatabase(alias);
        session->SetLogonUsername(user);
        session->SetLogonPassword(password);
        session->LogOn();
        return session;
    }

    // Every row of a query as its columns joined by '|'.
    static Rows rowsOf(const std::string& demo, const std::string& alias, const std::string& sql,
                       const std::string& user = "VORK",
                       const std::string& password = standin::kVorkPassword) {
        // The session is declared before ds, so it is destroyed after ds when rowsOf returns.
        auto session = logOn(demo, alias, user, password);
        TOracleDataSet ds(*session);
        ds.SetSQL(sql);
        ds.Open();
        Rows rows;
        for (; !ds.Eof(); ds.Next()) {
            std::string row;
            for (int i = 0; i < ds.FieldCount(); ++i) {
                // The '|' goes in front of every column after the first, so three columns read
                // "a|b|c" and a single column has no separator.
                row += (i > 0 ? "|" : "") + ds.Field(i).AsString();
            }
            rows.push_back(row);
        }
        return rows;
    }

    static std::int64_t count(const std::string& demo, const std::string& alias,
                              const std::string& table) {
        // Takes the first column of the first row. at(0) throws if the query returned no row.
        return std::stoll(rowsOf(demo, alias, "select count(*) from vork." + table).at(0));
    }

    testing::TempDir dir_;
    std::ostringstream log_;
};

TEST_F(DemoTest, TheSameNumberOfRowsGivesTheSameRows) {
    const std::string first = make(13, "eno");
    const std::string second = make(13, "drugo");
    // Every dump is ordered by its key, so two demos compare equal only if their rows are the same
    // and in the same order.
    const char* dumps[] = {
        "select * from vork.kg000ss0 order by id___000",
        "select * from vork.ka011nhc order by sifra011",
        "select * from vork.ka055hc0 order by sifra055",
        "select * from vork.ka055lab order by sifra055",
        "select * from vork.ka060ak0 order by sifra060",
        "select * from vork.po061grp order by idpo_061",
        "select * from vork.i_xml_x03 order by sifrax03",
        "select * from vork.demo_sifrant order by id",
        "select * from vork.demo_oddelek_oseba order by id",
    };
    // Two demos made with 13 rows in different directories must hold equal, non-empty rows in both
    // databases. The shared database is compared through its second schema, vork2.
    for (const char* alias : {kSourceAlias, kTargetAlias}) {
        for (const char* sql : dumps) {
            const Rows rows = rowsOf(first, alias, sql);
            EXPECT_FALSE(rows.empty()) << alias << ": " << sql;
            EXPECT_EQ(rows, rowsOf(second, alias, sql)) << alias << ": " << sql;
        }
    }
    EXPECT_EQ(rowsOf(first, kSharedAlias, "select * from vork2.ka011nhc order by sifra011"),
              rowsOf(second, kSharedAlias, "select * from vork2.ka011nhc order by sifra011"));
}

TEST_F(DemoTest, RowsScaleTheLargeTablesOfTheSource) {
    const std::string small = make(kMinDemoRows, "malo");
    const std::string large = make(61, "veliko");
    for (const char* table :
         {"KG000SS0", "KA011NHC", "KA055HC0", "DEMO_SIFRANT", "DEMO_ODDELEK_OSEBA"}) {
        // In the source these tables hold exactly as many rows as were asked for. In the target
        // only their growth is checked, not an exact count.
        EXPECT_EQ(count(small, kSourceAlias, table), kMinDemoRows) << table;
        EXPECT_EQ(count(large, kSourceAlias, table), 61) << table;
        EXPECT_LT(count(small, kTargetAlias, table), count(large, kTargetAlias, table)) << table;
    }
    // The fixed families do not grow.
    EXPECT_EQ(count(small, kSourceAlias, "KA900REP"), count(large, kSourceAlias, "KA900REP"));
}

// The ten tables of the groups, with the rows each group the demo adds with its rows puts into
// the source (the code definitions KA055HC0 grow with the rows themselves).
struct GroupTable {
    const char* name;
    // The number of rows one added group puts into this table in the source.
    int perGroup;
};
constexpr GroupTable kGroupTables[] = {{"KA061GRP", 1}, {"KA060AK0", 2}, {"PO061GRP", 2},
                                       {"PO061SPG", 1}, {"PO065HC0", 2}, {"PO055SHC", 1},
                                       {"KA062NHC", 2}, {"KA055LAB", 2}, {"KA062NHH", 2}};

TEST_F(DemoTest, RowsScaleTheGroupsAndTheirInitFileNamesThem) {
    // Demos with 10 and 100 added groups, both large enough to hold every fixed row.
    const int fixedRows = kPanelCount + static_cast<int>(analytes().size());
    // fixedRows is the least row count that holds every fixed row. Each added group takes
    // kRowsPerScaledGroup more rows, so the two demos differ by exactly 90 groups.
    const std::string small = make(fixedRows + 10 * kRowsPerScaledGroup, "malo");
    const std::string large = make(fixedRows + 100 * kRowsPerScaledGroup, "veliko");
    int sourceRows = 0;
    for (const GroupTable& t : kGroupTables) {
        // Each table grows by 90 groups times its rows per group; for example, KA060AK0 with 2 per
        // group gains 180 rows.
        EXPECT_EQ(count(large, kSourceAlias, t.name) - count(small, kSourceAlias, t.name),
                  90 * t.perGroup)
            << t.name;
        sourceRows += t.perGroup;
        // The target holds a part of them, so that a refresh both inserts and updates.
        const std::int64_t target =
            count(large, kTargetAlias, t.name) - count(small, kTargetAlias, t.name);
        // The target's growth must lie strictly between half and all of the source's growth.
        EXPECT_GT(target, 45 * t.perGroup) << t.name;
        EXPECT_LT(target, 90 * t.perGroup) << t.name;
    }
    // The perGroup values sum to 15, so the check holds only when kRowsPerScaledGroup is 17.
    EXPECT_EQ(sourceRows + 2, kRowsPerScaledGroup);  // and their two codes
    // Equal, missing, older and newer copies of the added groups in the target.
    const std::string byDate =
        "select to_char(datumipl,'YYYYMMDDHH24MISS') from vork.ka061grp where code_061 = '";
    // The dates are compared as YYYYMMDDHH24MISS strings, whose string order matches time order.
    for (const auto& [code, expected] : std::map<std::string, std::string>{{"G000001", "equal"},
                                                                           {"G000002", "missing"},
                                                                           {"G000004", "older"},
                                                                           {"G000005", "newer"}}) {
        const Rows source = rowsOf(large, kSourceAlias, byDate + code + "'");
        const Rows target = rowsOf(large, kTargetAlias, byDate + code + "'");
        ASSERT_EQ(source.size(), 1U) << code;
        // An empty result means the target lacks the group. Otherwise its date decides between
        // older, newer and equal.
        const std::string found = target.empty()                ? "missing"
                                  : target.at(0) < source.at(0) ? "older"
                                  : target.at(0) > source.at(0) ? "newer"
                                                                : "equal";
        EXPECT_EQ(found, expected) << code;
    }
    // The init file exports the added groups with their services, after the fixed blocks.
    std::ifstream in(std::filesystem::path(large) / kWorkDirectory / "xg_grupe.str",
                     std::ios::binary);
    // The file is read whole and in binary mode, so its CR LF line ends reach the checks as they
    // are.
    const std::string init(std::istreambuf_iterator<char>(in), {});
    EXPECT_THAT(init, ::testing::StartsWith("###\r\nBIOK STORITVE\r\n"));
    // Blocks begin with a "###" line. The added groups follow the fixed AMB block and run from
    // G000001 to G000100, which ends the file.
    EXPECT_THAT(init, HasSubstr("\r\n###\r\nAMB\r\n###\r\nG000001 STORITVE\r\n"));
    EXPECT_THAT(init, ::testing::EndsWith("###\r\nG000100 STORITVE\r\n"));
}

TEST_F(DemoTest, TheDefaultDemoKeepsItsGroups) {
    const std::string demo = make(kDefaultDemoRows);
    // Source and target rows of the ten tables of the groups, as the transfers' tests know them.
    const std::map<std::string, std::pair<int, int>> expected = {
        {"KA061GRP", {8, 7}},  {"KA060AK0", {16, 13}}, {"PO061GRP", {24, 16}},
        {"PO061SPG", {11, 7}}, {"KA055HC0", {20, 19}}, {"PO065HC0", {31, 19}},
        {"PO055SHC", {7, 3}},  {"KA062NHC", {12, 9}},  {"KA055LAB", {17, 14}},
        {"KA062NHH", {10, 9}}};
    // Each pair is the source count and then the target count.
    for (const auto& [table, rows] : expected) {
        EXPECT_EQ(count(demo, kSourceAlias, table), rows.first) << table;
        EXPECT_EQ(count(demo, kTargetAlias, table), rows.second) << table;
    }
    // The default demo adds no group, since no code starts with "G0".
    EXPECT_TRUE(
        rowsOf(demo, kSourceAlias, "select code_061 from vork.ka061grp where code_061 like 'G0%'")
            .empty());
}

TEST_F(DemoTest, RowsScaleThePalletsAndTheirInitFileNamesThem) {
    // Demos with 10 and 100 added pallets, both large enough to hold every fixed row.
    const int fixedRows = kPanelCount + static_cast<int>(analytes().size());
    // Pallets follow the same scheme as groups, with kRowsPerScaledPallet rows for each added
    // pallet.
    const std::string small = make(fixedRows + 10 * kRowsPerScaledPallet, "malo");
    const std::string large = make(fixedRows + 100 * kRowsPerScaledPallet, "veliko");
    for (const auto& [table, perPallet] :
         std::map<std::string, int>{{"KA116PAL", 1}, {"PO116NHC", kServicesPerScaledPallet}}) {
        EXPECT_EQ(count(large, kSourceAlias, table) - count(small, kSourceAlias, table),
                  90 * perPallet)
            << table;
        // The target holds a part of them, so that a refresh has rows to insert.
        const std::int64_t target =
            count(large, kTargetAlias, table) - count(small, kTargetAlias, table);
        // Here the target's growth must lie strictly between a third and all of the source's
        // growth.
        EXPECT_GT(target, 30 * perPallet) << table;
        EXPECT_LT(target, 90 * perPallet) << table;
    }
    // Each added pallet takes one KA116PAL row and kServicesPerScaledPallet links.
    EXPECT_EQ(1 + kServicesPerScaledPallet, kRowsPerScaledPallet);
    // A missing added pallet, and one whose services the target partly lacks.
    const std::string pallet = "select code_116 from vork.ka116pal where code_116 = 'P000002'";
    // P000002 exists in the source but not in the target.
    EXPECT_EQ(rowsOf(large, kSourceAlias, pallet), Rows{"P000002"});
    EXPECT_TRUE(rowsOf(large, kTargetAlias, pallet).empty());
    const std::string services =
        "select count(*) from vork.ka011nhc where code_011 in (select code_011 from vork.ka011nhc "
        "sto, vork.po116nhc pov, vork.ka116pal pal where sto.sifra011 = pov.sifra011 and "
        "pov.sifra116 = pal.sifra116 and pal.code_116 like 'P0%')";
    const std::string sourceServices = rowsOf(large, kSourceAlias, services).at(0);
    // The source counts exactly 100 services per kServicesPerScaledPallet behind the added
    // pallets, so no service is linked to two of them.
    EXPECT_EQ(sourceServices, std::to_string(100 * kServicesPerScaledPallet));
    // The init file exports the added pallets with their services, after the fixed blocks.
    std::ifstream in(std::filesystem::path(large) / kWorkDirectory / "xp_palet.str",
                     std::ios::binary);
    const std::string init(std::istreambuf_iterator<char>(in), {});
    EXPECT_THAT(init, ::testing::StartsWith("###\r\nLAB-OSN STORITVE\r\n"));
    EXPECT_THAT(init, HasSubstr("\r\n###\r\nPREV STORITVE\r\n###\r\nP000001 STORITVE\r\n"));
    EXPECT_THAT(init, ::testing::EndsWith("###\r\nP000100 STORITVE\r\n"));
}

TEST_F(DemoTest, TheDefaultDemoKeepsItsPallets) {
    const std::string demo = make(kDefaultDemoRows);
    EXPECT_EQ(count(demo, kSourceAlias, "KA116PAL"), 7);
    EXPECT_EQ(count(demo, kSourceAlias, "PO116NHC"), 17);
    EXPECT_EQ(count(demo, kTargetAlias, "KA116PAL"), 4);
    EXPECT_EQ(count(demo, kTargetAlias, "PO116NHC"), 5);
    std::ifstream in(std::filesystem::path(demo) / kWorkDirectory / "xp_palet.str",
                     std::ios::binary);
    const std::string init(std::istreambuf_iterator<char>(in), {});
    // The default demo's pallet file ends with the fixed PREV block and names no added pallet.
    EXPECT_THAT(init, ::testing::EndsWith("###\r\nPREV STORITVE\r\n"));
    EXPECT_THAT(init, ::testing::Not(HasSubstr("P0")));
}

// Per table: key, compared values and the date of the last change, as the transfers see them.
struct ComparedTable {
    const char* name;
    // KG000SS0 and KA055HC0 are ordered by their status, so a row with '0' comes before the row
    // with '1' for the same key, and byKey keeps the later one.
    const char* sql;  // columns: key, values, DATUMIPL as YYYYMMDDHH24MISS
};

const ComparedTable kComparedTables[] = {
    {"KG000SS0",
     "select sifra000||'/'||kljuc000, opis_000||'|'||opis1000||'|'||stat_000, "
     "to_char(datumipl,'YYYYMMDDHH24MISS') from vork.kg000ss0 order by stat_000"},
    {"KA011NHC",
     "select code_011, opis_011||'|'||coef_011||'|'||info_011||'|'||stat_011, "
     "to_char(datumipl,'YYYYMMDDHH24MISS') from vork.ka011nhc"},
    {"KA055HC0",
     "select code_055, desc_055||'|'||info_055||'|'||stat_055, "
     "to_char(datumipl,'YYYYMMDDHH24MISS') from vork.ka055hc0 order by stat_055"},
    {"KA061GRP",
     "select code_061, desc_061||'|'||type_061||'|'||stat_061, "
     "to_char(datumipl,'YYYYMMDDHH24MISS') from vork.ka061grp"},
    {"DEMO_SIFRANT",
     "select code, naziv||'|'||cena||'|'||opis, to_char(datumipl,'YYYYMMDDHH24MISS') "
     "from vork.demo_sifrant"},
};

// One row's compared values and its DATUMIPL text, as they were split from the query row by byKey.
struct Version {
    std::string values;
    std::string date;
};

// The rows by key; a later row of the same key replaces an earlier one (the queries put the
// active row last).
std::map<std::string, Version> byKey(const Rows& rows) {
    // The row is split at its first and last '|', so the values in the middle may hold '|'
    // themselves. For example, "K1|a|b|1|20240101070000" gives key "K1", values "a|b|1" and the
    // date.
    std::map<std::string, Version> versions;
    for (const std::string& row : rows) {
        const auto first = row.find('|');
        const auto last = row.rfind('|');
        versions[row.substr(0, first)] = {row.substr(first + 1, last - first - 1),
                                          row.substr(last + 1)};
    }
    return versions;
}

TEST_F(DemoTest, TargetDiffersFromTheSourceInEveryWayATransferHandles) {
    const std::string demo = make(kMinDemoRows * 3);
    for (const ComparedTable& table : kComparedTables) {
        const auto source = byKey(rowsOf(demo, kSourceAlias, table.sql));
        const auto target = byKey(rowsOf(demo, kTargetAlias, table.sql));
        // Source keys whose values match the target's under a newer target date are not counted in
        // any of these.
        int missing = 0, equal = 0, changedOlder = 0, sameOlder = 0, changedNewer = 0;
        for (const auto& [key, s] : source) {
            const auto t = target.find(key);
            if (t == target.end()) {
                ++missing;
                continue;
            }
            const bool same = t->second.values == s.values;
            const int order = t->second.date.compare(s.date);
            // Each bool adds 0 or 1, so every shared key counts at most once.
            equal += same && order == 0;
            sameOlder += same && order < 0;
            changedOlder += !same && order < 0;
            changedNewer += !same && order > 0;
        }
        EXPECT_GT(missing, 0) << table.name << ": rows the target lacks";
        EXPECT_GT(equal, 0) << table.name << ": unchanged rows";
        EXPECT_GT(changedOlder, 0) << table.name << ": rows the target has older and different";
        EXPECT_GT(sameOlder, 0) << table.name << ": rows that differ only by an older date";
        EXPECT_GT(changedNewer, 0) << table.name << ": rows the target changed later";
        // Every source key is either missing from the target or found in it. A target larger than
        // the found keys therefore holds keys of its own: with a source of 10 and 2 missing, the
        // target needs at least 9 keys.
        EXPECT_GT(target.size() + missing, source.size()) << table.name << ": the target's own";
    }
}

TEST_F(DemoTest, TargetHasInactiveRowsReferencesItLacksAndIdsOfItsOwn) {
    const std::string demo = make(kMinDemoRows * 3);
    struct Case {
        const char* what;
        const char* alias;
        const char* sql;  // a query that returns rows exactly when the case is there
    };
    const Case cases[] = {
        {"an inactive duplicate beside an active code", kTargetAlias,
         "select code_055 from vork.ka055hc0 group by code_055 "
         "having min(stat_055)='0' and max(stat_055)='1'"},
        {"an inactive duplicate beside an active value", kTargetAlias,
         "select kljuc000 from vork.kg000ss0 group by sifra000, kljuc000 "
         "having min(stat_000)='0' and max(stat_000)='1'"},
        {"an activity only inactive", kTargetAlias,
         "select code_060 from vork.ka060ak0 where stat_060='0' and code_060 not in "
         "(select code_060 from vork.ka060ak0 where stat_060='1')"},
        {"a header only inactive", kTargetAlias,
         "select sifra000 from vork.ka000hed where stat_000='0'"},
        {"a value key with a trailing blank", kTargetAlias,
         "select kljuc000 from vork.kg000ss0 where kljuc000<>rtrim(kljuc000)"},
        {"an inactive department", kTargetAlias,
         "select code_031 from vork.kr031org where stat_031='0'"},
        {"a service of a tax rate the target lacks", kSourceAlias,
         "select s.code_011 from vork.ka011nhc s, vork.pr170dk0 t "
         "where t.sifra170=s.sifra170 and t.code_170='DDV5'"},
        {"an activity of a department the target lacks", kSourceAlias,
         "select a.code_060 from vork.ka060ak0 a, vork.kr031org o "
         "where o.sifra031=a.sifra031 and o.code_031 in ('NEV','DER')"},
        {"a link that only the target has", kTargetAlias,
         "select g.code_061 from vork.po061grp p, vork.ka061grp g, vork.ka060ak0 a "
         "where g.sifra061=p.sifra061 and a.sifra060=p.sifra060 "
         "and g.code_061='BIOK' and a.code_060='A300'"},
    };
    for (const Case& c : cases) {
        // The source cases find rows that refer to a tax rate or departments; the two checks below
        // show the target lacks them.
        EXPECT_FALSE(rowsOf(demo, c.alias, c.sql).empty()) << c.what;
    }
    EXPECT_TRUE(
        rowsOf(demo, kTargetAlias, "select code_170 from vork.pr170dk0 where code_170='DDV5'")
            .empty());
    EXPECT_TRUE(rowsOf(demo, kTargetAlias,
                       "select code_031 from vork.kr031org where code_031 in ('NEV','DER')")
                    .empty());
    // The same codes stand under other ids.
    const char* ids =
        "select code_011||'='||sifra011 from vork.ka011nhc where code_011 like 'L%' "
        "order by code_011";
    const Rows sourceIds = rowsOf(demo, kSourceAlias, ids);
    const Rows targetIds = rowsOf(demo, kTargetAlias, ids);
    ASSERT_FALSE(sourceIds.empty());
    // Only the first code in order is compared. Its "code=id" text differs, so the target keeps
    // that code under another id.
    EXPECT_NE(sourceIds.front(), targetIds.front());
}

// The rows the refreshes of the code lists and the print forms must treat with care, by their
// ids and codes, as the end-to-end tests of those refreshes name them; all in the smallest demo.
TEST_F(DemoTest, HoldsTheRowsThatCodeListAndFormRefreshesMustTreatWithCare) {
    const std::string demo = make(kMinDemoRows);
    struct Case {
        const char* what;
        const char* alias;
        const char* sql;
        Rows expected;
    };
    // Five columns: id, key, two descriptions and status. The trailing blank lets each caller
    // append its own where clause.
    const char* value =
        "select id___000, kljuc000, opis_000, opis1000, stat_000 from vork.kg000ss0 ";
    const std::string blankEnded =
        std::string(value) + "where sifra000='POSTA' and rtrim(kljuc000)='1000'";
    const std::string twiceInactive = std::string(value) +
                                      "where sifra000='KRVSK' and "
                                      "kljuc000='A+' order by id___000";
    const std::string besideInactive =
        std::string(value) + "where sifra000='NUJNOST' and kljuc000='R' order by id___000";
    const char* header =
        "select type_000, stat_000, desc_000 from vork.ka000hed "
        "where sifra000='NUJNOST'";
    // The doubled quote in 'KRAJ''S' is SQL's escape for a single quote. The union puts the header
    // row first with o = 0, and then the values by id.
    const char* quoted =
        "select k, s from (select 'glava' k, stat_000 s, 0 o from vork.ka000hed "
        "where sifra000='KRAJ''S' union all select kljuc000, stat_000, id___000 "
        "from vork.kg000ss0 where sifra000='KRAJ''S') order by o";
    // The two subqueries count each active form's fields (KA901RAT) and texts (KA902RPR).
    const char* forms =
        "select r.sifra900, r.desc_900, r.code_900, r.left_900, "
        "(select count(*) from vork.ka901rat f where f.sifra900=r.sifra900), "
        "(select count(*) from vork.ka902rpr t where t.sifra900=r.sifra900) "
        "from vork.ka900rep r where r.stat_900='1' order by r.sifra900";
    // An empty expected list means the query must return no row at all.
    const Case cases[] = {
        {"a changed value whose key ends in a blank",
         kTargetAlias,
         blankEnded.c_str(),
         {"10|1000 |Ljubljana (staro)|osrednjeslovenska|1"}},
        {"... and the source's value",
         kSourceAlias,
         blankEnded.c_str(),
         {"7|1000|Ljubljana|osrednjeslovenska|1"}},
        {"a key held only as two inactive duplicates that differ",
         kTargetAlias,
         twiceInactive.c_str(),
         {"4|A+|A, Rh pozitivna (staro)||0", "5|A+|A, Rh pozitivna (staro)||0"}},
        {"... and the source's value",
         kSourceAlias,
         twiceInactive.c_str(),
         {"2|A+|A, Rh pozitivna||1"}},
        {"a changed active value beside an inactive duplicate",
         kTargetAlias,
         besideInactive.c_str(),
         {"7|R|redno (staro)|v 14 dneh|0", "8|R|redno|v 14 dneh (dopolnjeno)|1"}},
        {"... and the source's value",
         kSourceAlias,
         besideInactive.c_str(),
         {"5|R|redno|v 14 dneh|1"}},
        {"an inactive system header that differs",
         kTargetAlias,
         header,
         {"S|0|Nujnost naročila (staro)"}},
        {"... active in the source", kSourceAlias, header, {"S|1|Nujnost naročila"}},
        {"a list whose code holds a quote, with two values",
         kSourceAlias,
         quoted,
         {"glava|1", "OBM|1", "DVO|1"}},
        {"... which the target lacks", kTargetAlias, quoted, {}},
        // The first form has no fields or texts; NALEP is new with both; the last one is new
        // but shares its code with the target's own first form.
        {"the source's active forms with their fields and texts",
         kSourceAlias,
         forms,
         {"1|Ovojnica za izvide|OVOJ|10|0|0", "2|Laboratorijski izvid|IZVLAB|10|9|4",
          "3|Napotnica za laboratorijske preiskave|NAPLAB|10|5|2",
          "4|Nalepka za epruveto|NALEP|10|3|1", "5|Odpustno pismo|ODPUST|10|5|3",
          "6|Račun za samoplačnike|RACSAM|10|4|2",
          "8|Obvestilo o terminu preiskave|OBVTERM|10|3|2"}},
        // NAPLAB stands under another id with another LEFT_900.
        {"the target's forms",
         kTargetAlias,
         forms,
         {"1|Obvestilo o terminu pregleda|OBVTERM|10|1|0", "2|Ovojnica za izvide|OVOJ|10|0|0",
          "3|Laboratorijski izvid|IZVLAB|10|9|4",
          "4|Napotnica za laboratorijske preiskave|NAPLAB|15|5|2", "5|Odpustno pismo|ODPUST|10|4|3",
          "6|Račun za samoplačnike|RACSAM|10|4|2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowsOf(demo, c.alias, c.sql), c.expected) << c.what;
    }
    // The target refuses a second form with a code it has, as a refresh would insert it.
    auto session = logOn(demo, kTargetAlias, "VORK", standin::kVorkPassword);
    // The target already has a form with code OBVTERM under another id. The insert must fail with
    // ORA-00001, Oracle's unique constraint error.
    TOracleQuery insert(*session);
    insert.SetSQL(
        "insert into vork.ka900rep (sifra900,desc_900,code_900,stat_900) "
        "values (7,'Obvestilo o terminu preiskave','OBVTERM','1')");
    EXPECT_THAT([&] { insert.Execute(); },
                ::testing::ThrowsMessage<DatabaseError>(::testing::StartsWith("ORA-00001")));
}

TEST_F(DemoTest, TextsCarrySlovenianLettersInBothDatabases) {
    const std::string demo = make(kMinDemoRows * 3);
    const char* texts =
        "select opis_011 from vork.ka011nhc union all select desc_055 from vork.ka055hc0 "
        "union all select opis_000 from vork.kg000ss0 union all select name from "
        "vork.demo_oddelek_oseba union all select opis_060 from vork.ka060ak0";
    for (const char* alias : {kSourceAlias, kTargetAlias}) {
        std::string all;
        for (const std::string& text : rowsOf(demo, alias, texts)) {
            all += text;
        }
        // Each letter must appear somewhere in the joined texts of both databases.
        for (const char* letter : {"č", "š", "ž", "Č", "Š", "Ž"}) {
            EXPECT_THAT(all, HasSubstr(letter)) << alias;
        }
    }
    // A CLOB holds the whole XML document.
    EXPECT_THAT(rowsOf(demo, kSourceAlias,
                       "select xml__003 from vork.i_xml_x03 x, vork.pr908cxr a "
                       "where x.sifrax03=a.sifrax03 and a.code_908='LEDV'")
                    .at(0),
                HasSubstr("<pravilo pogoj=\"eGFR &lt; 60\">Zmanjšano delovanje ledvic"));
}

// How SQLite runs `sql` on the schema file of an installation of the demo: its steps, a line each.
std::string queryPlan(const std::string& demo, const char* installation, const std::string& sql) {
    // Opens the installation's VORK.db read-only, and the unique_ptr closes it on return.
    // EXPECT_EQ lets a failure go on and end with an empty plan, not a crash.
    const std::string file = (std::filesystem::path(demo) / installation / "VORK.db").string();
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
    sqlite3_stmt* plan = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(raw, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plan, nullptr),
              SQLITE_OK);
    std::string steps;
    // A failed prepare leaves plan null, so the loop is skipped; sqlite3_finalize on null does
    // nothing. Column 3 of an EXPLAIN QUERY PLAN row is the step's detail text.
    while (plan != nullptr && sqlite3_step(plan) == SQLITE_ROW) {
        steps += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        steps += "\n";
    }
    sqlite3_finalize(plan);
    return steps;
}

// The refresh of the analyses looks each one up by its code; without an index every lookup reads
// the whole table and the refresh of many analyses slows with their square.
TEST_F(DemoTest, AnAnalysisIsFoundByItsCodeThroughAnIndex) {
    const std::string demo = make(kMinDemoRows);
    for (const char* installation : {"IZVOR", "CILJ"}) {
        const std::string steps =
            queryPlan(demo, installation,
                      "SELECT sifra908 FROM pr908cxr WHERE code_908 = 'LEDV' AND stat_908 = '1'");
        // SQLite's plan text says "USING INDEX" when a step uses an index.
        EXPECT_THAT(steps, HasSubstr("USING INDEX")) << installation << ": " << steps;
    }
}

// The same for the pallets' refresh: a pallet by its code, a link by its pallet and service.
TEST_F(DemoTest, APalletAndItsLinkAreFoundThroughAnIndex) {
    const std::string demo = make(kMinDemoRows);
    for (const char* installation : {"IZVOR", "CILJ"}) {
        for (const char* sql : {"SELECT sifra116 FROM ka116pal WHERE code_116 = 'LAB-OSN'",
                                "SELECT idpo_116 FROM po116nhc WHERE sifra116 = 1 AND sifra011 = 2"}) {
            // Both lookups, a pallet by its code and a link by its pallet and service, must use an
            // index in both installations.
            const std::string steps = queryPlan(demo, installation, sql);
            EXPECT_THAT(steps, HasSubstr("USING INDEX")) << installation << ": " << sql << "\n"
                                                         << steps;
        }
    }
}

TEST_F(DemoTest, SettingsAliasesAndMarkerNameTheDatabasesAndDirectories) {
    const std::string demo = make(kMinDemoRows);
    namespace fs = std::filesystem;
    // The absolute, normalized root is the form the settings lines and the alias locations are
    // expected to contain.
    const std::string root = fs::absolute(demo).lexically_normal().string();
    const std::string settings = testing::readBytes(demo + "/" + kSettingsFile);
    // Each expected line includes its CR LF, so a line matches only whole and with Windows line
    // ends.
    for (const std::string& line :
         {std::string("[ZUT]\r\n"), std::string("CURR_USER=VORK\r\n"),
          std::string("CURR_SERVER=IZVOR\r\n"), "CURR_SAVE_DIR=" + root + "/delo/\r\n",
          "CURR_DIR_LOG=" + root + "/log/\r\n", "CURR_REPL_SAVE_DIR=" + root + "/repl/\r\n",
          "CURR_REPL_DIR_LOG=" + root + "/repl/log/\r\n",
          std::string("CURR_SAMO_PREVERJANJE=N\r\n"), std::string("CURR_REPLIKACIJA=N\r\n"),
          std::string("[PL/SQL]\r\nCURR_LARGERB=LARGERB\r\n"), std::string("[MONITOR]\r\n")}) {
        EXPECT_THAT(settings, HasSubstr(line));
    }
    for (const char* directory : {"delo", "log", "repl", "repl/log"}) {
        EXPECT_TRUE(fs::is_directory(fs::path(demo) / directory)) << directory;
    }
    const AliasFile aliases = AliasFile::read((fs::path(demo) / kAliasFileName).string());
    // The three aliases come in this order, and each one's location is a subdirectory of the root
    // named after it.
    EXPECT_EQ(aliases.aliases(), (Rows{"IZVOR", "CILJ", "SKUPNA"}));
    for (const std::string& alias : aliases.aliases()) {
        EXPECT_EQ(aliases.locationOf(alias), root + "/" + alias);
    }
    // Only SKUPNA is marked TRUE.
    EXPECT_EQ(testing::readBytes(demo + "/" + kMarkerFile),
              "IZVOR=FALSE\r\nCILJ=FALSE\r\nSKUPNA=TRUE\r\n");
    for (const char* file : {"xg_grupe.str", "xp_palet.str", "XG_023.STR", "xgk61grp.dbf",
                             "xgk55lab.dbf", "xp011nhc.dbf", "xgp23grp.dbf"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(demo) / "delo" / file)) << file;
    }
    // The log tells what was made, that the stand-in had every column, and what to run next.
    EXPECT_THAT(log_.str(), HasSubstr("zut-tool sql --ini " + root +
                                      "/MONITOR.INI IZVOR VORK "
                                      "TORAK51 \"select count(*) from vork.kg000ss0\""));
    // The log must not contain the word "lacks".
    EXPECT_THAT(log_.str(), ::testing::Not(HasSubstr("lacks")));
}

TEST_F(DemoTest, BuiltInPasswordsLogOnEveryUser) {
    const std::string demo = make(kMinDemoRows);
    struct Logon {
        const char* alias;
        const char* user;
        const char* password;
    };
    const Logon logons[] = {
        {kSourceAlias, "VORK", "TORAK51"},
        {kSourceAlias, "PELKOR", "PEMBA47"},
        {kSourceAlias, "OLMA_UTIL", "LUNO1987"},
        {kTargetAlias, "VORK", "TORAK51"},
        {kTargetAlias, "PELKOR", "PEMBA47"},
        {kTargetAlias, "OLMA_UTIL", "LUNO1987"},
        {kSharedAlias, "VORK", "TORAK51"},
        {kSharedAlias, "OLMA_UTIL", "LUNO1987"},
        {kSharedAlias, kSecondVorkUser, kSecondVorkPassword},
        {kSharedAlias, kSecondPelkorUser, kSecondPelkorPassword},
    };
    for (const Logon& l : logons) {
        // A logon for each user is expected on each database that has it. The shared database also
        // takes its second schema's users.
        EXPECT_NO_THROW(logOn(demo, l.alias, l.user, l.password)) << l.alias << " " << l.user;
    }
    // A real user with another user's password fails with ORA-01017, Oracle's logon denial.
    EXPECT_THAT([&] { logOn(demo, kTargetAlias, "VORK", "PEMBA47"); },
                ::testing::ThrowsMessage<DatabaseError>(::testing::StartsWith("ORA-01017")));
}

TEST_F(DemoTest, SharedDatabaseListsBothInstallationsAndEachHoldsData) {
    const std::string demo = make(kMinDemoRows);
    // Only the shared database lists the two installations, in userIndex order; the source has no
    // such rows.
    EXPECT_EQ(
        rowsOf(demo, kSharedAlias, "select * from OLMA_UTIL.OLMA_INSTALATIONS order by userIndex",
               "OLMA_UTIL", standin::kOlmaUtilPassword),
        (Rows{"VORK|SKUPNA|VORK|TORAK51|PELKOR|PEMBA47|1",
              "VORK2|SKUPNA|VORK2|TORAK52|PELKOR2|PEMBA48|2"}));
    EXPECT_TRUE(rowsOf(demo, kSourceAlias, "select * from olma_util.olma_instalations").empty());
    // In the shared database both schemas hold as many KA011NHC rows as the target.
    EXPECT_EQ(rowsOf(demo, kSharedAlias, "select count(*) from vork.ka011nhc"),
              rowsOf(demo, kSharedAlias, "select count(*) from vork2.ka011nhc"));
    EXPECT_EQ(rowsOf(demo, kSharedAlias, "select count(*) from vork2.ka011nhc"),
              rowsOf(demo, kTargetAlias, "select count(*) from vork.ka011nhc"));
}

TEST_F(DemoTest, RowsKeepTheDemosDatesAndTheTriggersAreOnAgain) {
    const std::string demo = make(kMinDemoRows);
    // The loaded rows keep the demo's own date and user, not the time of loading.
    EXPECT_EQ(rowsOf(demo, kSourceAlias,
                     "select to_char(datumipl,'DD.MM.YYYY HH24:MI:SS'), user_ipl "
                     "from vork.ka061grp where code_061='BIOK'"),
              (Rows{"01.03.2024 07:00:00|QAL"}));
    for (const char* alias : {kSourceAlias, kTargetAlias}) {
        // No VORK trigger is left other than ENABLED, and in the shared database VORK2 has as many
        // enabled triggers as VORK.
        EXPECT_EQ(rowsOf(demo, alias,
                         "select count(*) from dba_triggers where owner='VORK' and "
                         "status<>'ENABLED'"),
                  (Rows{"0"}))
            << alias;
    }
    EXPECT_EQ(rowsOf(demo, kSharedAlias,
                     "select count(*) from dba_triggers where owner='VORK2' and status='ENABLED'"),
              rowsOf(demo, kSharedAlias,
                     "select count(*) from dba_triggers where owner='VORK' and status='ENABLED'"));
}

TEST_F(DemoTest, RefusesADirectoryWithADemoAndRowsOutOfRange) {
    const std::string demo = make(kMinDemoRows);
    // A directory that already holds a demo raises runtime_error. A row count below kMinDemoRows
    // raises invalid_argument and leaves no directory behind.
    EXPECT_THROW(createDemo(demo, kMinDemoRows, log_), std::runtime_error);
    EXPECT_THROW(createDemo(dir_.file("premalo"), kMinDemoRows - 1, log_), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("premalo")));
    // Removing a demo removes its own entries and nothing else.
    testing::writeBytes(demo + "/moje.txt", "ostane");
    // After removeDemo the directory no longer holds a demo but keeps the foreign file, and a new
    // demo can be made in it.
    removeDemo(demo);
    EXPECT_FALSE(holdsDemo(demo));
    EXPECT_EQ(testing::readBytes(demo + "/moje.txt"), "ostane");
    EXPECT_NO_THROW(createDemo(demo, kMinDemoRows, log_));
}

}  // namespace
}  // namespace zut::db::demo
