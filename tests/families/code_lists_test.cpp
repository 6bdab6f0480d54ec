// The common code lists through the core, on one stand-in database: the lists are prepared
// into DBF files, the database is then made to differ from them in every way a refresh
// handles, and the refresh is checked in the database, its counters, result file, log and
// history.
#include <gtest/gtest.h>

#include <filesystem>

#include "manifest/manifest_file.h"
#include "support/hand_edit.h"
#include "support/log_lines.h"
#include "db/oracle_dataset.h"
#include "dbf/faulty_file_system.h"
#include "families/code_lists/code_lists.h"
#include "general/structure_fixture.h"
#include "text/text_file.h"
#include "text/cp1250.h"

namespace zut::families {
namespace {

using Rows = std::vector<std::string>;

// The fixture seeds five list headers and seven values into StructureFixture's database and points
// the run at its directory dir_. Its state makes every run unattended and history-saving unless a
// test changes that.
class CodeLists : public general::StructureFixture {
  protected:
    // The seeded rows cover each case the preparation separates. SPOL, KRAJ'S and ENOTA are active
    // type 'S' headers. BARVE is type 'U' and OPUSC is inactive. Among the values, id 7 is
    // inactive and id 6 belongs to BARVE.
    void SetUp() override {
        StructureFixture::SetUp();
        // Each item is the SQL literal list for one header, in the column order of the insert. ''
        // doubles the quote, so the code stored is KRAJ'S.
        for (const char* row : {
                 "'SPOL', 1, 'Spol', 'S', 'KLJUČ', 'OPIS', '1'",
                 "'KRAJ''S', 3, 'Kraji s posebnim statusom', 'S', 'KLJUČ', 'OPIS', '1'",
                 "'ENOTA', 4, 'Merske enote', 'S', 'KLJUČ', 'OPIS', '1'",
                 "'BARVE', 3, 'Barve', 'U', 'KLJUČ', 'OPIS', '1'",
                 "'OPUSC', 2, 'Opuščen', 'S', 'KLJUČ', 'OPIS', '0'",
             }) {
            // The literal list is pasted between the parentheses as it stands, so every item must
            // match the seven columns named here.
            sql(std::string("insert into vork.ka000hed (sifra000, dol__000, desc_000, type_000, "
                            "prod1000, prod2000, stat_000) values (") +
                row + ")");
        }
        // Each value item gives the id, header code, key, short description, long description
        // (null where absent) and status.
        for (const char* row : {
                 "1, 'SPOL', 'M', 'moški', 'moški spol', '1'",
                 "2, 'SPOL', 'Ž', 'ženski', null, '1'",
                 "3, 'KRAJ''S', 'OBM', 'obmejni', null, '1'",
                 "4, 'ENOTA', 'GL', 'g/L', 'gram na liter', '1'",
                 "5, 'ENOTA', 'MGL', 'mg/L', null, '1'",
                 "6, 'BARVE', 'MOD', 'modra', null, '1'",
                 "7, 'SPOL', 'N', 'neznano', null, '0'",
             }) {
            sql(std::string("insert into vork.kg000ss0 (id___000, sifra000, kljuc000, opis_000, "
                            "opis1000, stat_000) values (") +
                row + ")");
        }
        app_.osOracle.Commit();
        // The user is the schema prefix the log lines carry, as in "VORK  VORK.KG000SS0".
        app_.state().currUser = "VORK";
        // The log directory ends in a separator because OLMA_SYS.LOG is read back from dir_
        // itself.
        app_.state().currDirLog = dir_.path().string() + "/";
        // The refresh page reads from the save directory, so each refresh finds the files the
        // preceding preparation wrote there.
        app_.pages().tabOsveziSKS.edPotSKS = app_.state().currSaveDir;
        // pAutomatika runs without questions; the refused-rows test turns it off to count them.
        app_.state().pAutomatika = true;
        // p_zutShrani is on, so a refresh writes its row in olma_util.olma_zut, which several
        // tests read.
        app_.state().p_zutShrani = true;
    }

    // Returns one string per row, its columns joined by '|' with no leading separator, as in
    // "Kraji s posebnim statusom|1".
    Rows query(const std::string& text) {
        db::TOracleDataSet ds(app_.osOracle);
        ds.SetSQL(text);
        ds.Open();
        Rows rows;
        for (; !ds.Eof(); ds.Next()) {
            std::string row;
            for (int c = 0; c < ds.FieldCount(); ++c) {
                row += (c == 0 ? "" : "|") + ds.Field(c).AsString();
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Walks the DBF in dir_ from its first record to the end and decodes each value from
    // Windows-1250, so keys like Ž compare equal to the UTF-8 literals.
    Rows dbfColumn(const std::string& file, const std::string& field) {
        dbf::TXBase table;
        table.SetFilename(dir_.file(file));
        table.Open();
        Rows values;
        for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
            values.push_back(text::fromCp1250(table.GetFieldByName(field)));
        }
        return values;
    }

    // The refresh's result file rezultati/SKS.rez, decoded and split into lines.
    Rows resultLines() {
        return text::splitTextLines(
            text::fromCp1250(testing::readBytes(dir_.file("rezultati/SKS.rez"))));
    }

    // Reads the next value the sequence table holds for KG000SS0, or "" when there is no row. A
    // check run must leave it unchanged.
    std::string sequence() {
        const Rows rows = query("select next_value from vork.zut_sequence where name='KG000SS0'");
        return rows.empty() ? "" : rows.front();
    }

    // The target as the refresh tests find it after the preparation: a value gone, values
    // and a header changed, a header made inactive, an inactive duplicate and a key that the
    // target wrote with a trailing blank.
    void makeTargetDiffer() {
        // Removes SPOL Ž, which the refresh must insert again: the one value insert.
        sql("delete from vork.kg000ss0 where id___000=2");
        // A changed description of SPOL M is the first value update.
        sql("update vork.kg000ss0 set opis_000='moški (staro)' where id___000=1");
        // Id 8 is an inactive second row for SPOL M. The refresh must update the active row 1 and
        // leave this one as it is.
        sql("insert into vork.kg000ss0 (id___000, sifra000, kljuc000, opis_000, stat_000) "
            "values (8, 'SPOL', 'M', 'moški (star dvojnik)', '0')");
        // The key written as 'GL ' together with a changed long description gives the second value
        // update. Values: 5 read, 1 inserted, 2 updated.
        sql("update vork.kg000ss0 set kljuc000='GL ', opis1000='gram' where id___000=4");
        // The inactive KRAJ'S header with another description is the first header update.
        sql("update vork.ka000hed set stat_000='0', desc_000='Kraji (staro)' "
            "where sifra000='KRAJ''S'");
        // ENOTA's length changed from 4 to 5 is the second header update. Headers: 3 read, none
        // inserted, 2 updated.
        sql("update vork.ka000hed set dol__000=5 where sifra000='ENOTA'");
        app_.osOracle.Commit();
    }
};

// Each case runs a preparation with a filter and a replication flag, then compares both DBF files,
// the header count and the manifest.
TEST_F(CodeLists, ThePreparationTakesTheActiveSystemListsTheFilterNames) {
    // filter goes to edFilterSKS, replication to p_replikacija, and headers and values are the
    // codes and keys expected in the files, in file order.
    const struct {
        const char* filter;
        bool replication;
        Rows headers;
        Rows values;
    } cases[] = {
        {"%", false, {"ENOTA", "KRAJ'S", "SPOL"}, {"GL", "MGL", "OBM", "M", "Ž"}},
        {" S% , KRAJ'% ", false, {"KRAJ'S", "SPOL"}, {"OBM", "M", "Ž"}},
        {"BARVE", false, {}, {}},
        // Replication takes the headers of every type, the values of system lists only.
        {"%", true, {"BARVE", "ENOTA", "KRAJ'S", "SPOL"}, {"GL", "MGL", "OBM", "M", "Ž"}},
    };
    // The cases share one directory, so each export overwrites the last. The manifest must still
    // list exactly one package.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // Filter items are trimmed and may hold quotes. "BARVE" names only a type 'U' list, so
        // nothing is exported.
        app_.pages().tabPripravaSKS.edFilterSKS = c.filter;
        app_.state().p_replikacija = c.replication;
        pripraviSKS(app_);
        EXPECT_EQ(dbfColumn("KA000HED.DBF", "SIFRA000"), c.headers);
        EXPECT_EQ(dbfColumn("KG000SS0.DBF", "KLJUC000"), c.values);
        // The header count box stays empty, not "0", when no header is exported.
        EXPECT_EQ(app_.pages().tabPripravaSKS.edGlav,
                  c.headers.empty() ? "" : std::to_string(c.headers.size()));
        EXPECT_TRUE(app_.pages().tabPripravaSKS.btPripravaSKSEnabled);
        // The package's manifest names the filter with both files, each export's in place of
        // the one before.
        const manifest::Manifest written = *manifest::readManifest(dir_.file(""));
        ASSERT_EQ(written.packages.size(), 1u);
        EXPECT_EQ(written.packages[0].filter, c.filter);
        EXPECT_NE(manifest::fileIn(written.packages[0], "KA000HED.DBF"), nullptr);
        EXPECT_NE(manifest::fileIn(written.packages[0], "KG000SS0.DBF"), nullptr);
    }
    // After the loop the files are those of the replication case. Their first header row carries
    // '*' in POPRAVI.
    EXPECT_EQ(dbfColumn("KA000HED.DBF", "POPRAVI").front(), "*");
}

TEST_F(CodeLists, TheRefreshInsertsWhatIsMissingAndUpdatesTheRowItFound) {
    pripraviSKS(app_);
    makeTargetDiffer();
    osveziSKS(app_);
    const app::CodeListsRefreshPageState& page = app_.pages().tabOsveziSKS;
    // Page counters show zero as an empty box: headers 3 read, none new, 2 updated. Values 5 read,
    // 1 new, 2 updated, none refused.
    EXPECT_EQ(page.edStGlSKS, "3");
    EXPECT_EQ(page.edInsGlSKS, "");
    EXPECT_EQ(page.edUpdGlSKS, "2");
    EXPECT_EQ(page.edStVrSKS, "5");
    EXPECT_EQ(page.edInsVrSKS, "1");
    EXPECT_EQ(page.edUpdVrSKS, "2");
    EXPECT_EQ(page.edErrVrSKS, "");
    // The inactive header is active again, with the source's description.
    EXPECT_EQ(query("select desc_000, stat_000 from vork.ka000hed where sifra000='KRAJ''S'"),
              Rows{"Kraji s posebnim statusom|1"});
    // ENOTA's length is back to the source's 4.
    EXPECT_EQ(query("select dol__000 from vork.ka000hed where sifra000='ENOTA'"), Rows{"4"});
    // The active value is updated; its inactive duplicate stays as it was.
    EXPECT_EQ(query("select id___000, opis_000, stat_000 from vork.kg000ss0 "
                    "where sifra000='SPOL' and kljuc000='M' order by id___000"),
              (Rows{"1|moški|1", "8|moški (star dvojnik)|0"}));
    // The key the target wrote with a trailing blank is found and its row updated.
    EXPECT_EQ(query("select opis1000 from vork.kg000ss0 where id___000=4"), Rows{"gram na liter"});
    EXPECT_EQ(query("select opis_000, stat_000 from vork.kg000ss0 "
                    "where sifra000='SPOL' and kljuc000='Ž'"),
              Rows{"ženski|1"});
    // Header changes are listed before value changes. A value update line is followed by one
    // indented line per changed field, with its old and new text. The insert line follows the
    // updates.
    EXPECT_EQ(resultLines(), (Rows{"Skupni Šifranti", "POPR: ENOTA", "POPR: KRAJ'S",
                                   "POPR: ENOTA  GL",
                                   "       OPIS1000 staro:gram  novo:gram na liter",
                                   "POPR: SPOL  M", "       OPIS_000 staro:moški (staro)  novo:moški",
                                   "NOVO: SPOL  Ž"}));
    // One history row of type SKS, with N in its error column.
    EXPECT_EQ(query("select vrstazut, napakezut from olma_util.olma_zut"), Rows{"SKS|N"});
    const Rows log = testing::withoutStartLines(text::splitTextLines(
        text::fromCp1250(testing::readBytes(dir_.file("OLMA_SYS.LOG")))));
    // The log holds one line per table. The second is indented 21 blanks, the width of the date
    // (10) plus "  REFRESH: " (11), so its table lines up under the first.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("  REFRESH: VORK  VORK.KA000HED  INS:  UPD:2  ERR:"), std::string::npos);
    EXPECT_EQ(log[1], std::string(21, ' ') + "VORK  VORK.KG000SS0  INS:1  UPD:2  ERR:");
    // A second refresh finds nothing to do.
    osveziSKS(app_);
    // After the first refresh the target matches the files, so all three change counters are
    // empty.
    EXPECT_EQ(page.edUpdGlSKS + page.edInsVrSKS + page.edUpdVrSKS, "");
}

// A check counts the same 1 insert and 2 updates as a real refresh. The values, the header status,
// the sequence and the history must stay as they were.
TEST_F(CodeLists, ACheckWritesNothingAndDrawsNoId) {
    pripraviSKS(app_);
    makeTargetDiffer();
    const Rows before = query("select * from vork.kg000ss0 order by id___000");
    // The sequence is read before the check so that any id drawn would show as a difference.
    const std::string drawn = sequence();
    app_.pages().tabOsveziSKS.cbSKSsamoPreverjanje = true;
    osveziSKS(app_);
    EXPECT_EQ(app_.pages().tabOsveziSKS.edInsVrSKS, "1");
    EXPECT_EQ(app_.pages().tabOsveziSKS.edUpdVrSKS, "2");
    EXPECT_EQ(query("select * from vork.kg000ss0 order by id___000"), before);
    EXPECT_EQ(query("select stat_000 from vork.ka000hed where sifra000='KRAJ''S'"), Rows{"0"});
    EXPECT_EQ(sequence(), drawn);
    EXPECT_TRUE(query("select vrstazut from olma_util.olma_zut").empty());
}

// Both target tables are emptied, so every header is new and would be inserted.
TEST_F(CodeLists, AStoppedRunStillWritesItsHistoryLogAndResultFile) {
    pripraviSKS(app_);
    sql("delete from vork.kg000ss0");
    sql("delete from vork.ka000hed");
    app_.osOracle.Commit();
    // The stop button is pressed while the second header is shown: that header is finished,
    // no further row is read.
    int shown = 0;
    // The port calls this hook once per header shown. On the second call it sets pKonec, which
    // finishes that header and stops the run.
    port_.onProcessEvents = [&] {
        if (++shown == 2) {
            app_.state().pKonec = true;
        }
    };
    app::ZutApp& app = app_;
    osveziSKS(app);
    // Two headers inserted and no value read: the values' read counter stays empty.
    EXPECT_EQ(app.pages().tabOsveziSKS.edInsGlSKS, "2");
    EXPECT_EQ(app.pages().tabOsveziSKS.edStVrSKS, "");
    EXPECT_EQ(resultLines(), (Rows{"Skupni Šifranti", "NOVO: ENOTA", "NOVO: KRAJ'S"}));
    // The history row is written although the run stopped early.
    EXPECT_EQ(query("select vrstazut from olma_util.olma_zut"), Rows{"SKS"});
    EXPECT_TRUE(app.pages().tabOsveziSKS.btOsveziSKSEnabled);
}

// A damaged header and values missing their required description are refused. Each refusal is
// counted and written to the result file, and a question follows it unless cbBrez is set.
TEST_F(CodeLists, RefusedRowsAreCountedReportedAndAskedAboutUnlessBrezSporocil) {
    pripraviSKS(app_);
    // With every value removed, each of the five values is found new and goes to an insert.
    sql("delete from vork.kg000ss0");
    app_.osOracle.Commit();
    // Damaged rows: a length that is no number, values without the description the database
    // requires.
    {
        testing::editedByHand(dir_.file("KA000HED.DBF"));
        dbf::TXBase headers;
        headers.SetFilename(dir_.file("KA000HED.DBF"));
        headers.Open();
        // Record 1 is ENOTA, the first header in the order the preparation wrote them.
        headers.GotoRecord(1);
        headers.PutFieldByName("DOL__000", "4x");
        headers.PutFieldByName("DESC_000", "Enote");
        headers.Post();
        dbf::TXBase values;
        values.SetFilename(dir_.file("KG000SS0.DBF"));
        values.Open();
        for (values.GotoBOF(); !values.Eof(); values.GotoNext()) {
            // Blanking OPIS_000 on every record makes each value insert fail with ORA-01400.
            values.PutFieldByName("OPIS_000", "");
            values.Post();
        }
    }
    // The same files run twice, once quiet and once asking. Each run adds its own history row.
    for (const bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "brez sporočil" : "with questions");
        // Questions are asked only when the run is attended, so the unattended flag is turned off.
        app_.state().pAutomatika = false;
        app_.pages().tabOsveziSKS.cbBrez = quiet;
        port_.questions.clear();
        osveziSKS(app_);
        const app::CodeListsRefreshPageState& page = app_.pages().tabOsveziSKS;
        EXPECT_EQ(page.edErrGlSKS, "1");
        EXPECT_EQ(page.edErrVrSKS, "5");
        EXPECT_EQ(page.edInsVrSKS, "");  // found new, then refused: never counted as written
        // The questions after refusals, then the closing question.
        EXPECT_EQ(port_.questions.size(), quiet ? 1u : 7u);
        const Rows lines = resultLines();
        EXPECT_NE(lines[2].find("NAPAKA: popravljanje glave ENOTA  "), std::string::npos);
        EXPECT_NE(lines[2].find("DOL__000"), std::string::npos);
        EXPECT_NE(lines[2].find("4x"), std::string::npos);
        EXPECT_NE(lines.back().find("NAPAKA: dodajanje SPOL  Ž  ORA-01400"), std::string::npos)
            << lines.back();
        // Every insert was refused, so the table stays empty.
        EXPECT_EQ(query("select count(*) from vork.kg000ss0"), Rows{"0"});
    }
    // One history row per run, each marked D for errors.
    EXPECT_EQ(query("select napakezut from olma_util.olma_zut"), (Rows{"D", "D"}));
    EXPECT_EQ(port_.messages.back(), "NAPAKA pri osveževanju SKUPNIH ŠIFRANTOV!");
}

// The two DBF files are renamed to lower and mixed case. The refresh must still open them by name.
TEST_F(CodeLists, FilesAreFoundWhateverTheCaseOfTheirNames) {
    pripraviSKS(app_);
    sql("delete from vork.kg000ss0");
    app_.osOracle.Commit();
    std::filesystem::rename(dir_.file("KA000HED.DBF"), dir_.file("ka000hed.dbf"));
    std::filesystem::rename(dir_.file("KG000SS0.DBF"), dir_.file("Kg000ss0.Dbf"));
    osveziSKS(app_);
    // The values table was emptied, so all five values are inserted.
    EXPECT_EQ(app_.pages().tabOsveziSKS.edInsVrSKS, "5");
    EXPECT_EQ(query("select count(*) from vork.kg000ss0"), Rows{"5"});
}

// Another run holds a lock on the values table. The real refresh must refuse to start, while a
// check-only run goes ahead without taking a lock.
TEST_F(CodeLists, ARefreshOfATableAnotherRunHoldsIsNotStartedWhileACheckStillReads) {
    pripraviSKS(app_);
    makeTargetDiffer();
    app::CodeListsRefreshPageState& page = app_.pages().tabOsveziSKS;
    {
        // The lock lasts until held leaves scope at the closing brace.
        const auto held = app_.osOracle.lockForRun("VORK.KG000SS0", "uporabnik ANA");
        osveziSKS(app_);
        EXPECT_EQ(port_.messages.back(), "Tabelo VORK.KG000SS0 že osvežuje " +
                                             testing::holderAsRefused("uporabnik ANA") +
                                             "; ta prenos se ni začel.");
        // The refused start is counted once in transfersNotStarted.
        EXPECT_EQ(app_.state().transfersNotStarted, 1);
        // Nothing is written and no history row is added, though the header table was locked
        // first.
        EXPECT_EQ(page.edUpdGlSKS, "");
        EXPECT_EQ(query("select count(*) from olma_util.olma_zut"), Rows{"0"});
        EXPECT_TRUE(page.btOsveziSKSEnabled);
        // All or none: the header table taken before the refusal was let go with the run.
        EXPECT_NO_THROW(app_.osOracle.lockForRun("VORK.KA000HED", "B"));
        // A check writes nothing and takes no lock.
        page.cbSKSsamoPreverjanje = true;
        osveziSKS(app_);
        // The check neither takes nor is refused the lock, so the counter stays 1 and the two
        // header updates are counted.
        EXPECT_EQ(app_.state().transfersNotStarted, 1);
        EXPECT_EQ(page.edUpdGlSKS, "2");
    }
    // With the other run's lock gone, the real refresh writes the changes and a clean history row.
    page.cbSKSsamoPreverjanje = false;
    osveziSKS(app_);
    EXPECT_EQ(page.edUpdGlSKS, "2");
    EXPECT_EQ(query("select vrstazut, napakezut from olma_util.olma_zut"), Rows{"SKS|N"});
}

// The missing file is removed after editedByHand is called on it.
TEST_F(CodeLists, AMissingOrForeignFileStopsTheRunWithItsName) {
    pripraviSKS(app_);
    testing::editedByHand(dir_.file("KG000SS0.DBF"));
    std::filesystem::remove(dir_.file("KG000SS0.DBF"));
    // Unattended, the message waits for no one and stays in the log.
    osveziSKS(app_);
    // The missing file is named by its full path, and the same line appears in the log.
    EXPECT_EQ(port_.messages.back(), "Datoteka " + dir_.file("KG000SS0.DBF") + " ne obstaja");
    EXPECT_EQ(testing::withoutStartLines(text::splitTextLines(
                  text::fromCp1250(testing::readBytes(dir_.file("OLMA_SYS.LOG"))))),
              Rows{"Datoteka " + dir_.file("KG000SS0.DBF") + " ne obstaja"});
    EXPECT_EQ(app_.state().transfersNotStarted, 1);
    // The result file holds only its title line.
    EXPECT_EQ(resultLines(), Rows{"Skupni Šifranti"});
    EXPECT_TRUE(app_.pages().tabOsveziSKS.btOsveziSKSEnabled);
    // A file that holds other fields than the lists' is refused before any row is read.
    std::filesystem::copy_file(dir_.file("KA000HED.DBF"), dir_.file("KG000SS0.DBF"));
    try {
        osveziSKS(app_);
        ADD_FAILURE();
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::DamagedInput);
        EXPECT_EQ(e.place().field, "KLJUC000");
    }
    // The refresh button is enabled again after the exception.
    EXPECT_TRUE(app_.pages().tabOsveziSKS.btOsveziSKSEnabled);
}

// Each disk fault must leave both previous files byte for byte and no ~ temporary file, and must
// name the failing file and the reason.
TEST_F(CodeLists, AFailingDiskLeavesTheLastPackageWholeAndNamesTheFileAndTheReason) {
    pripraviSKS(app_);
    // Bytes of the sound export, compared after every failed run.
    const std::string headers = testing::readBytes(dir_.file("KA000HED.DBF"));
    const std::string values = testing::readBytes(dir_.file("KG000SS0.DBF"));
    // Removing SPOL M makes a successful export differ from the saved bytes, so an overwritten
    // file would show.
    sql("delete from vork.kg000ss0 where id___000 = 1");
    app_.osOracle.Commit();

    // Making the two files takes two writes, each header row three: the 14th write is the
    // second row of the values, with the headers' file written whole.
    const dbf::DiskFaultCase cases[] = {
        {"a full disk", {.failWrites = true}, "KA000HED~.DBF", dbf::kDiskFull},
        {"a disk filling midway", {.writesBeforeFull = 13}, "KG000SS0~.DBF", dbf::kDiskFull},
        {"a failed sync", {.failSyncs = true}, "KA000HED~.DBF", "Input/output error"},
        {"a failed rename", {.failRenames = true}, "KA000HED", "Read-only file system"},
    };
    // Both DBF tables share one faulty file system. faults is reassigned per case and cleared
    // before the files are checked.
    dbf::Faults faults;
    const auto disk = std::make_shared<dbf::FaultyFileSystem>(faults);
    app_.taDBF.SetFileSystem(disk);
    app_.taDBF2.SetFileSystem(disk);
    for (const dbf::DiskFaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        faults = c.faults;
        // The failing preparation must fail naming the case's file (the temporary ~ file, or the
        // final name for the rename) and its reason.
        dbf::expectDiskFaultNamed([&] { pripraviSKS(app_); }, dir_.file(c.file), c.reason);
        faults = dbf::Faults{};
        EXPECT_EQ(testing::readBytes(dir_.file("KA000HED.DBF")), headers);
        EXPECT_EQ(testing::readBytes(dir_.file("KG000SS0.DBF")), values);
        EXPECT_FALSE(std::filesystem::exists(dir_.file("KA000HED~.DBF")));
        EXPECT_FALSE(std::filesystem::exists(dir_.file("KG000SS0~.DBF")));
        EXPECT_TRUE(app_.pages().tabPripravaSKS.btPripravaSKSEnabled);
    }
    // On a sound disk the next run replaces both files.
    pripraviSKS(app_);
    // The next sound run replaces the values with the four keys left, without M.
    EXPECT_EQ(dbfColumn("KG000SS0.DBF", "KLJUC000"), (Rows{"GL", "MGL", "OBM", "Ž"}));
    // Both tables go back to the real file system.
    app_.taDBF.SetFileSystem(dbf::FileSystem::real());
    app_.taDBF2.SetFileSystem(dbf::FileSystem::real());
}

}  // namespace
}  // namespace zut::families
