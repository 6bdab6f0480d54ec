// The package manifest end to end: the demo's exports leave ZUT_MANIFEST.json beside their
// files, with the digests sha256sum gives; an import whose files differ from it is not started
// and writes nothing; a directory without one imports as before; a replication package applied
// twice or after a skipped one stops an unattended run.
#include <filesystem>

#include "db/oracle_query.h"
#include "demo_batch_fixture.h"
#include "manifest/manifest_file.h"

namespace zut::cli {
namespace {

namespace fs = std::filesystem;

// Prepares three tables from IZVOR in one run. The manifest tests expect one package per table
// export here, each holding its own files.
constexpr const char* kPrepare =
    "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE KR031ORG,DEMO_SIFRANT,SKS\r\n";
// Imports only DEMO_SIFRANT, so the tests that refuse an import check only that package's files,
// the .DBF and its .DBT memo.
constexpr const char* kRefresh = "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH DEMO_SIFRANT\r\n";
// Joins code, name and price of each M-coded row into one string, ordered by code, so two whole
// tables can be compared, CILJ against IZVOR or before against after, with one Rows equality.
constexpr const char* kMaterials =
    "select code||naziv||cena from vork.demo_sifrant where code like 'M%' order by code";

class ManifestBatch : public DemoBatch {
  protected:
    // Reads ZUT_MANIFEST.json in a directory under the demo root. A manifest that is missing or
    // unreadable gives an empty Manifest, so the later packageOf call is what fails the test, and
    // it names the file it looked for.
    manifest::Manifest manifestOf(const std::string& directory) const {
        const auto read = manifest::readManifest(demo_ + "/" + directory);
        return read ? *read : manifest::Manifest{};
    }

    // Returns the package whose files include the given name. It throws instead of returning null,
    // so a missing package fails the test with a message rather than dereferencing null.
    const manifest::PackageManifest& packageOf(const manifest::Manifest& m,
                                               const std::string& file) const {
        const manifest::PackageManifest* found = manifest::packageNaming(m, file);
        if (found == nullptr) {
            throw std::runtime_error("no package names " + file);
        }
        return *found;
    }

    // Logs on to the given alias as VORK, runs one statement and commits. The change is then
    // visible to the batch runs and queries that follow.
    void execute(const std::string& alias, const std::string& sql) const {
        db::TOracleSession session(
            db::client::clientBackend(db::AliasFile::read(demo_ + "/ZUT_ALIASES.INI")));
        session.SetLogonDatabase(alias);
        session.SetLogonUsername("VORK");
        session.SetLogonPassword(db::standin::kVorkPassword);
        session.LogOn();
        db::TOracleQuery statement(session);
        statement.SetSQL(sql);
        statement.Execute();
        session.Commit();
    }

    // Returns true as soon as any line of the log contains the text, and false if no line does or
    // the log has no lines.
    bool logHas(const std::string& log, const std::string& text) const {
        for (const std::string& line : lines(log)) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ManifestBatch, EveryExportNamesItsFilesWithTheDigestsSha256sumGives) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    const manifest::Manifest first = manifestOf("delo");
    // Two general tables, each exported at its own time, and a family of two files.
    ASSERT_EQ(first.packages.size(), 3u);
    const manifest::PackageManifest& materials = packageOf(first, "DEMO_SIFRANT.DBF");
    EXPECT_EQ(materials.sourceAlias, "IZVOR");
    EXPECT_EQ(materials.user, "VORK");
    EXPECT_FALSE(materials.programVersion.empty());
    EXPECT_FALSE(materials.ended.empty());
    // The material table carries a memo, so its package lists two files, the .DBT second.
    ASSERT_EQ(materials.files.size(), 2u);
    EXPECT_EQ(materials.files[1].name, "DEMO_SIFRANT.DBT");
    const manifest::PackageManifest& codeLists = packageOf(first, "KA000HED.DBF");
    EXPECT_GE(codeLists.files.size(), 2u);
    for (const manifest::PackageManifest& package : first.packages) {
        for (const manifest::ManifestFile& file : package.files) {
            SCOPED_TRACE(file.name);
            const std::string path = demo_ + "/delo/" + file.name;
            // sha256sum prints the 64 hex digits of the digest before the path, so the first 64
            // characters of its output are compared with the manifest's digest.
            const testing::ProgramRun sum =
                testing::runProgram({"sha256sum", path}, true);
            EXPECT_EQ(sum.output.substr(0, 64), file.sha256);
            EXPECT_EQ(file.bytes, static_cast<std::int64_t>(fs::file_size(path)));
            // A negative records value means the manifest gives no count for that file. Only files
            // with a count are opened as tables and their record counts compared.
            if (file.records >= 0) {
                dbf::TXBase table;
                table.SetFilename(path);
                table.Open();
                EXPECT_EQ(file.records, static_cast<std::int64_t>(table.RecordCount()));
            }
        }
    }

    // The material table exported again replaces its own package and keeps the others.
    ASSERT_EQ(run("CONNECT VORK TORAK51 XXXXXS\r\nPREPARE DEMO_SIFRANT\r\n"), 0) << output_;
    const manifest::Manifest second = manifestOf("delo");
    ASSERT_EQ(second.packages.size(), 3u);
    // Re-exporting one table gives its package a new id. The packages of tables that were not
    // exported again keep their ids, so the manifest is replaced package by package, keyed by the
    // files each one names.
    EXPECT_NE(packageOf(second, "DEMO_SIFRANT.DBF").id, materials.id);
    EXPECT_EQ(packageOf(second, "KR031ORG.DBF").id, packageOf(first, "KR031ORG.DBF").id);
    EXPECT_EQ(packageOf(second, "KA000HED.DBF").id, codeLists.id);

    // A manifest that cannot be read is replaced by the export's own package, and the log
    // says so.
    testing::writeBytes(demo_ + "/delo/ZUT_MANIFEST.json", "{\"format\": 1, \"packa");
    ASSERT_EQ(run("CONNECT VORK TORAK51 XXXXXS\r\nPREPARE DEMO_SIFRANT\r\n"), 0) << output_;
    const manifest::Manifest third = manifestOf("delo");
    // Only the new export's package remains: the packages of KR031ORG and the code lists were lost
    // with the unreadable manifest.
    ASSERT_EQ(third.packages.size(), 1u);
    EXPECT_EQ(third.packages[0].files.size(), 2u);
    EXPECT_TRUE(logHas("log/OLMA_SYS.LOG", "Datoteka manifesta ni berljiva"));
    EXPECT_TRUE(logHas("log/OLMA_SYS.LOG", "zamenjan z novim"));
}

TEST_F(ManifestBatch, AFileChangedCutShortOrMissingIsRefusedBeforeAnythingIsWritten) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    const std::string table = demo_ + "/delo/DEMO_SIFRANT.DBF";
    const std::string memo = demo_ + "/delo/DEMO_SIFRANT.DBT";
    const std::string tableBytes = testing::readBytes(table);
    const std::string memoBytes = testing::readBytes(memo);
    const std::string id = packageOf(manifestOf("delo"), "DEMO_SIFRANT.DBF").id;
    const Rows before = query("CILJ", kMaterials);
    std::string oneByte = tableBytes;
    // Flips the lowest bit of a byte near the end. The size stays the same, so only the SHA-256
    // digest can reveal the change.
    oneByte[oneByte.size() - 5] ^= 1;
    struct Case {
        const char* name;
        std::string file;
        std::optional<std::string> bytes;  // nullopt: removed
        std::string difference;
    };
    const Case cases[] = {
        {"one byte changed", table, oneByte, "je spremenjena: izvleček SHA-256 se razlikuje"},
        {"cut short", memo, memoBytes.substr(0, 100),
         "je prekratka: 100 bajtov namesto " + std::to_string(memoBytes.size())},
        {"missing", table, std::nullopt, "manjka"},
    };
    // Each case first restores both files from the saved bytes, so the damage from one case does
    // not carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::writeBytes(table, tableBytes);
        testing::writeBytes(memo, memoBytes);
        if (c.bytes) {
            testing::writeBytes(c.file, *c.bytes);
        } else {
            fs::remove(c.file);
        }
        // Status 5 marks the refusal. The message below gives the full path, what differs and the
        // manifest's id, and it must appear both on the console and in the log.
        EXPECT_EQ(run(kRefresh), 5) << output_;
        const std::string refusal = "Paket ni cel: datoteka " + c.file + " " + c.difference +
                                    " (manifest " + id + "); prenos se ni začel.";
        EXPECT_NE(output_.find(refusal), std::string::npos) << output_;
        EXPECT_TRUE(logHas("log/OLMA_SYS.LOG", refusal));
        EXPECT_EQ(query("CILJ", kMaterials), before);
        // No result file and no olma_zut row show that the transfer never began, not that it began
        // and then rolled back.
        EXPECT_FALSE(fs::exists(demo_ + "/delo/rezultati/DEMO_SIFRANT.rez"));
        EXPECT_EQ(query("CILJ", "select count(*) from olma_util.olma_zut"), Rows{"0"});
    }
}

TEST_F(ManifestBatch, ADirectoryWithoutManifestImportsAsBeforeWithANoteInTheLog) {
    ASSERT_EQ(run(kPrepare), 0) << output_;
    fs::remove(demo_ + "/delo/ZUT_MANIFEST.json");
    // Without a manifest the refresh succeeds with status 0. Its log has a note about the missing
    // manifest but no MANIFEST line, because no package was verified.
    ASSERT_EQ(run(kRefresh), 0) << output_;
    EXPECT_EQ(query("CILJ", kMaterials), query("IZVOR", kMaterials));
    EXPECT_TRUE(logHas("log/OLMA_SYS.LOG", "Brez manifesta: "));
    EXPECT_FALSE(logHas("log/OLMA_SYS.LOG", "  MANIFEST "));
}

TEST_F(ManifestBatch, AReplicationPackageAppliedTwiceOrAfterASkippedOneIsNotStarted) {
    ASSERT_EQ(run("CONNECT VORK TORAK51 XXXXXS\r\nPREPARE DEMO_SIFRANT\r\n"
                  "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH DEMO_SIFRANT\r\n"),
              0)
        << output_;
    // The first package applied names its id on the refresh's log line.
    const std::string full = packageOf(manifestOf("delo"), "DEMO_SIFRANT.DBF").id;
    // When a package is verified, the refresh's log line names its id and the owner-qualified
    // table.
    EXPECT_TRUE(logHas("log/OLMA_SYS.LOG", "  MANIFEST " + full + " (VORK.DEMO_SIFRANT)"));
    for (const char* file : {"DEMO_SIFRANT.str", "DEMO_SIFRANT.DBF", "DEMO_SIFRANT.DBT"}) {
        fs::copy_file(demo_ + "/delo/" + file, demo_ + "/repl/" + file);
    }
    const std::string replicate = "CONNECT VORK TORAK51 XXXXXD\r\nREPLIKACIJA\r\n";
    const std::string prepare = "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE DEMO_SIFRANT\r\n";
    const std::string refresh = "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH DEMO_SIFRANT\r\n";
    ASSERT_EQ(run(replicate + prepare + refresh), 0) << output_;
    const std::string first = packageOf(manifestOf("repl"), "DEMO_SIFRANT.DBF").id;
    EXPECT_FALSE(packageOf(manifestOf("repl"), "DEMO_SIFRANT.DBF").replicationDate.empty());

    // Applying the same replication package a second time stops the run with status 5 and names
    // the package as already imported.
    EXPECT_EQ(run(replicate + refresh), 5) << output_;
    EXPECT_NE(output_.find("Paket " + first + " (VORK.DEMO_SIFRANT) je bil že uvožen."),
              std::string::npos)
        << output_;

    // Two packages exported, the first of them never applied.
    ASSERT_EQ(run(replicate + prepare), 0) << output_;
    const std::string skipped = packageOf(manifestOf("repl"), "DEMO_SIFRANT.DBF").id;
    // Each new replication export records in follows the id of the package exported before it,
    // which links the packages into a chain.
    EXPECT_EQ(packageOf(manifestOf("repl"), "DEMO_SIFRANT.DBF").follows, first);
    // Changes a row in IZVOR between the two exports, so the later package carries a changed row.
    execute("IZVOR", "update vork.demo_sifrant set naziv='Spremenjen' where code='M000005'");
    ASSERT_EQ(run(replicate + prepare), 0) << output_;
    EXPECT_EQ(packageOf(manifestOf("repl"), "DEMO_SIFRANT.DBF").follows, skipped);
    const Rows before = query("CILJ", kMaterials);
    // The newest package follows one that CILJ never applied, so the refresh is refused with
    // status 5 and CILJ's materials stay as they were.
    EXPECT_EQ(run(replicate + refresh), 5) << output_;
    EXPECT_NE(output_.find("paket " + skipped + " manjka ali je bil preskočen."),
              std::string::npos)
        << output_;
    EXPECT_EQ(query("CILJ", kMaterials), before);
}

}  // namespace
}  // namespace zut::cli
