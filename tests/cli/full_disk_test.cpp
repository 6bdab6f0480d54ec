// zut-batch on a real full file system: the package directory, then the target database, on a
// small tmpfs mounted in a mount namespace of the test's own, so that nothing outside the test
// sees it. Where no namespace may mount one (no user namespaces, not root), the tests are
// skipped and say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "manifest/package_manifest.h"
#include "dbf/txbase.h"
#include "demo/demo_setup.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace zut::cli {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // name -> bytes

// Exports the two scaled general tables from IZVOR into delo/, and refreshes them in CILJ.
constexpr const char* kPrepareScript =
    "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE KR031ORG,DEMO_SIFRANT,DEMO_ODDELEK_OSEBA\r\n";
constexpr const char* kRefreshScript =
    "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH DEMO_SIFRANT,DEMO_ODDELEK_OSEBA\r\n";
// Rows enough that the new package does not fit beside the old one on the small disk.
constexpr int kScaledRows = 3000;

// The command that runs a shell script in a mount namespace where it may mount a tmpfs, or
// empty when there is none.
const std::string& mountingShell() {
    static const std::string found = [] {
        for (const std::string prefix : {"unshare -rm sh -c ", "unshare -m sh -c "}) {
            const testing::ProgramRun probe = testing::runProgram(
                {"sh", "-c",
                 prefix + testing::shellQuoted("d=$(mktemp -d) && mount -t tmpfs -o size=64k "
                                               "tmpfs \"$d\" && umount \"$d\" && rmdir \"$d\"")},
                true);
            if (probe.exitCode == 0) {
                return prefix;
            }
        }
        return std::string();
    }();
    return found;
}

Files filesOf(const std::string& directory) {
    Files files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = testing::readBytes(entry.path().string());
        }
    }
    return files;
}

std::uintmax_t bytesIn(const std::string& directory) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            total += (entry.file_size() + 4095) / 4096 * 4096;
        }
    }
    return total;
}

class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        if (mountingShell().empty()) {
            GTEST_SKIP() << "no mount namespace may mount a tmpfs here (unshare -rm and, as "
                            "root, unshare -m were refused)";
        }
    }

    std::string makeDemo(const std::string& name, int rows) {
        const std::string directory = dir_.file(name);
        std::ostringstream log;
        db::demo::createDemo(directory, rows, log);
        return directory;
    }

    static std::string batch(const std::string& demo, const std::string& script) {
        testing::writeBytes(demo + "/skripta.txt", script);
        return "cd " + testing::shellQuoted(demo) + " && " +
               testing::shellQuoted(ZUT_BIN_DIR "/zut-batch") +
               " --ini MONITOR.INI @skripta.txt IZVOR CILJ";
    }

    // Runs `command` with `directory` on a tmpfs of `bytes` that first holds a copy of what
    // the directory held; what the tmpfs holds at the end is copied to `keep`.
    testing::ProgramRun onSmallDisk(const std::string& directory, std::uintmax_t bytes,
                                    const std::string& command, const std::string& keep) {
        fs::create_directories(keep);
        const std::string d = testing::shellQuoted(directory);
        const std::string script =
            "saved=$(mktemp -d) && cp -a " + d + "/. \"$saved\"/ && mount -t tmpfs -o size=" +
            std::to_string(bytes) + " tmpfs " + d + " && cp -a \"$saved\"/. " + d +
            "/ || exit 97\n(" + command + ")\nstatus=$?\ncp -a " + d + "/. " +
            testing::shellQuoted(keep) + "/\nrm -rf \"$saved\"\nexit $status\n";
        return testing::runProgram({"sh", "-c", mountingShell() + testing::shellQuoted(script)},
                                   true);
    }

    testing::TempDir dir_;
};

// Every file a manifest's packages name, with its digest.
std::vector<manifest::ManifestFile> filesNamed(const std::string& json) {
    std::vector<manifest::ManifestFile> files;
    for (const manifest::PackageManifest& package :
         manifest::parseManifest(json, manifest::kManifestFileName).packages) {
        files.insert(files.end(), package.files.begin(), package.files.end());
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

TEST_F(FullDisk, AnExportThatDoesNotFitEndsWithStatus5AndLeavesThePreviousPackage) {
    // The previous package: the small demo's export, laid into the scaled demo's directory.
    const std::string small = makeDemo("small", db::demo::kMinDemoRows);
    const std::string large = makeDemo("large", kScaledRows);
    ASSERT_EQ(testing::runProgram({"sh", "-c", batch(small, kPrepareScript)}, true).exitCode, 0);
    for (const auto& [name, bytes] : filesOf(small + "/delo")) {
        testing::writeBytes(large + "/delo/" + name, bytes);
    }
    const Files before = filesOf(large + "/delo");

    const testing::ProgramRun run = onSmallDisk(
        large + "/delo", bytesIn(large + "/delo") + 128 * 1024, batch(large, kPrepareScript),
        dir_.file("after"));
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_NE(run.output.find("No space left on device"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(large + "/delo/"), std::string::npos) << run.output;

    const Files after = filesOf(dir_.file("after"));
    for (const auto& [name, bytes] : before) {
        ASSERT_TRUE(after.count(name)) << name;
        if (name == manifest::kManifestFileName) {
            // A table that fitted was exported anew into the same bytes: its package has a new
            // id and time, and names the same files with the same digests.
            EXPECT_EQ(filesNamed(after.at(name)), filesNamed(bytes));
            continue;
        }
        EXPECT_EQ(after.at(name), bytes) << name;
    }
    for (const auto& [name, bytes] : after) {
        EXPECT_EQ(name.find('~'), std::string::npos) << name << " left behind";
    }
    // And the package reads back: each table opens, its records as its header counts them.
    for (const char* table : {"DEMO_SIFRANT.DBF", "DEMO_ODDELEK_OSEBA.DBF"}) {
        dbf::TXBase read;
        read.SetFilename(dir_.file("after/") + table);
        read.Open();
        EXPECT_GT(read.RecordCount(), 0u) << table;
    }
}

TEST_F(FullDisk, AnImportIntoAFullDatabaseSaysSoAndLeavesTheDatabaseWhole) {
    const std::string demo = makeDemo("demo", kScaledRows);
    ASSERT_EQ(testing::runProgram({"sh", "-c", batch(demo, kPrepareScript)}, true).exitCode, 0);

    // Room to log on and take some rows, not the thousands the package brings.
    const testing::ProgramRun run =
        onSmallDisk(demo + "/CILJ", bytesIn(demo + "/CILJ") + 256 * 1024,
                    batch(demo, kRefreshScript), dir_.file("cilj"));
    // The first row the full database refuses is named with the reason, and the run ends
    // there instead of refusing every row after it; the rows it took stay. Its history row
    // cannot be completed on the full disk either, which the program ends with.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Baza ne sprejme nobene vrstice več, prenos se konča: ORA-01653: "
                              "unable to extend table (database or disk is full)"),
              std::string::npos)
        << run.output;
    ASSERT_TRUE(fs::exists(demo + "/delo/rezultati/DEMO_SIFRANT.rez")) << run.output;
    const std::string result = testing::readBytes(demo + "/delo/rezultati/DEMO_SIFRANT.rez");
    const std::string refused = "ORA-01653: unable to extend table (database or disk is full) "
                                "(datoteka " +
                                demo + "/delo/DEMO_SIFRANT.DBF, zapis ";
    const auto first = result.find(refused);
    ASSERT_NE(first, std::string::npos) << result;
    EXPECT_EQ(result.find(refused, first + 1), std::string::npos) << result;

    for (const auto& [name, bytes] : filesOf(dir_.file("cilj"))) {
        if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) {
            continue;
        }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(dir_.file("cilj/" + name).c_str(), &raw), SQLITE_OK) << name;
        std::string verdict;
        sqlite3_exec(
            raw, "pragma integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
        sqlite3_close(raw);
        EXPECT_EQ(verdict, "ok") << name;
    }
}

}  // namespace
}  // namespace zut::cli
