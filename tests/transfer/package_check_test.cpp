// The check before an import: its files against their directory's manifest, and a replication
// package against the packages applied before.
#include "transfer/package_check.h"

#include <gtest/gtest.h>

#include "manifest/manifest_file.h"
#include "manifest/sha256.h"
#include "support/temp_dir.h"

namespace zut::transfer {
namespace {

// Each test works in one temporary directory holding A.DBF, its memo file A.DBT and, when
// exportPackage runs, the manifest for that directory.
class PackageCheckTest : public ::testing::Test {
  protected:
    // A.DBF with its memo file, in a package of the id, as an export leaves them.
    void exportPackage(const std::string& id, const std::string& replicationDate = "",
                       const std::string& follows = "") {
        manifest::PackageManifest package;
        package.id = id;
        package.replicationDate = replicationDate;
        package.follows = follows;
        // Each entry records the file's name, a record count (3 for the table, -1 for the memo),
        // its size and the SHA-256 hex of its bytes.
        for (const auto& [name, bytes, records] :
             {std::tuple{"A.DBF", dbf_, 3}, std::tuple{"A.DBT", memo_, -1}}) {
            testing::writeBytes(dir_.file(name), bytes);
            package.files.push_back({name, records, static_cast<std::int64_t>(bytes.size()),
                                     manifest::sha256Hex(bytes)});
        }
        // file("") gives the directory path with a trailing separator.
        manifest::writeManifest(dir_.file(""), manifest::Manifest{{package}});
    }

    PackageFindings check(const std::vector<AppliedPackage>& applied = {}) const {
        // Only A.DBF is passed, under the kind VORK.A; the refusal below names A.DBT, so the memo
        // file is checked along with its table.
        return checkPackages({dir_.file("A.DBF")}, "VORK.A", applied);
    }

    testing::TempDir dir_;
    const std::string dbf_ = std::string("\x03\x7e\x0c\x0d\x03\x00\x00\x00", 8) + "rows";
    const std::string memo_ = std::string(512, 'm');
};

TEST_F(PackageCheckTest, TheTableAndItsMemoFileAreCheckedAndTheFirstDifferenceRefuses) {
    exportPackage("P1");
    PackageFindings found = check();
    // Every file matches, so there is no refusal and no note, and ids holds the manifest's id.
    EXPECT_EQ(found.refusal, "");
    EXPECT_EQ(found.ids, std::vector<std::string>{"P1"});
    EXPECT_TRUE(found.notes.empty());

    // The memo is cut from 512 bytes to 100. The refusal gives both sizes and the manifest id, and
    // says the transfer never began.
    testing::writeBytes(dir_.file("A.DBT"), memo_.substr(0, 100));
    found = check();
    EXPECT_EQ(found.refusal, "Paket ni cel: datoteka " + dir_.file("A.DBT") +
                                 " je prekratka: 100 bajtov namesto 512 (manifest P1); prenos "
                                 "se ni začel.");
}

TEST_F(PackageCheckTest, AFileWithoutManifestIsNotedAndADamagedManifestRefuses) {
    // No manifest is written here, so the file gets a note instead of a refusal and no id is
    // found.
    testing::writeBytes(dir_.file("A.DBF"), dbf_);
    PackageFindings found = check();
    EXPECT_EQ(found.refusal, "");
    EXPECT_TRUE(found.ids.empty());
    EXPECT_EQ(found.notes, std::vector<std::string>{"Brez manifesta: " + dir_.file("A.DBF") +
                                                    " (uvoz brez preverjanja paketa)"});

    // The manifest is cut off in the middle of its JSON, so it cannot be read and the check
    // refuses, naming that manifest.
    testing::writeBytes(dir_.file("ZUT_MANIFEST.json"), "{\"format\":1,");
    found = check();
    EXPECT_NE(found.refusal.find("Datoteka manifesta ni berljiva"), std::string::npos);
    EXPECT_NE(found.refusal.find(dir_.file("ZUT_MANIFEST.json")), std::string::npos);
}

TEST_F(PackageCheckTest, AReplicationPackageAppliedTwiceOrAfterASkippedOneIsAskedAbout) {
    struct Case {
        const char* name;
        std::string replicationDate;
        std::string follows;
        std::vector<AppliedPackage> applied;
        std::string question;  // empty: none
    };
    // Without a replication date a package is full and may come again. With one, an id already
    // applied is asked about. With follows set, the latest entry of the same kind in applied must
    // be that id. Entries of other kinds do not count, and with none of its kind there is no
    // question. In the last case the latest VORK.A entry is P0, not P1, so P1 is reported missing.
    const Case cases[] = {
        {"a full package again", "", "", {{"P2", "VORK.A"}}, ""},
        {"applied before", "01.12.2026 00:00", "", {{"P2", "VORK.A"}},
         "Paket P2 (VORK.A) je bil že uvožen."},
        {"after the one it follows", "01.12.2026 00:00", "P1", {{"P1", "VORK.A"}, {"Q", "VORK.B"}},
         ""},
        {"the first of its kind", "01.12.2026 00:00", "P1", {{"Q", "VORK.B"}}, ""},
        {"one skipped", "01.12.2026 00:00", "P1", {{"P1", "VORK.A"}, {"P0", "VORK.A"}},
         "Paket P2 (VORK.A) sledi paketu P1, zadnji uvoženi paket je P0: paket P1 manjka ali je "
         "bil preskočen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the files and the manifest anew, so it sees only its own P2.
        exportPackage("P2", c.replicationDate, c.follows);
        const PackageFindings found = check(c.applied);
        // A question never becomes a refusal.
        EXPECT_EQ(found.refusal, "");
        EXPECT_EQ(found.questions,
                  c.question.empty() ? std::vector<std::string>{}
                                     : std::vector<std::string>{c.question});
    }
}

TEST_F(PackageCheckTest, TheLogLinesNoteReadsBackAsTheAppliedPackages) {
    const std::string log = dir_.file("OLMA_SYS.LOG");
    // manifestLogNote is appended to each summary line. The other line carries no note and gives
    // no package.
    testing::writeBytes(log, "13.12.2026  REFRESH: VORK  VORK.A  INS:1  UPD:  ERR:" +
                                 manifestLogNote({"P1"}, "VORK.A") +
                                 "\r\nother line\r\n13.12.2026  REFRESH: VORK  VORK.KA" +
                                 manifestLogNote({"G1", "G2"}, "GRUPE") + "\r\n");
    const std::vector<AppliedPackage> applied = appliedPackages(log);
    // The two notes give three packages in order, each id paired with the kind of its note.
    ASSERT_EQ(applied.size(), 3u);
    EXPECT_EQ(applied[0].id + applied[0].kind, "P1VORK.A");
    EXPECT_EQ(applied[2].id + applied[2].kind, "G2GRUPE");
    // No ids give no note at all.
    EXPECT_EQ(manifestLogNote({}, "VORK.A"), "");
    // A log that does not exist gives an empty list.
    EXPECT_TRUE(appliedPackages(dir_.file("NONE.LOG")).empty());
}

}  // namespace
}  // namespace zut::transfer
