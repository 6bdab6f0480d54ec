/*
 * Records one export's package in its directory's manifest and makes the package's id. A
 * PackageRecord notes its start time when it is built; write later hands rewriteManifest a
 * callback that reads the existing manifest, fills a new package from the run state and the given
 * files, links it to an earlier package when replicating, and returns the merged manifest for
 * writing. The callback reads the app's run state by reference, so that state must stay alive
 * until rewriteManifest returns.
 */
#include "transfer/package_record.h"

#include <unistd.h>

#include <random>
#include <string>

#include "error/zut_error.h"
#include "manifest/manifest_file.h"
#include "runlog/log_file.h"

namespace zut::transfer {

// Two random values in 0..0xFFFF, each written as four lowercase hex digits, form an eight-digit
// tail after the compact timestamp and the process id.
std::string newPackageId() {
    std::random_device random;
    std::uniform_int_distribution<unsigned> digits(0, 0xFFFF);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string tail;
    for (int i = 0; i < 2; ++i) {
        const unsigned value = digits(random);
        // Shifts of 12, 8, 4 and 0 take the nibbles from high to low, so 0x0A3F gives "0a3f" and
        // leading zeros are kept.
        for (int shift = 12; shift >= 0; shift -= 4) {
            tail += kHex[(value >> shift) & 15];
        }
    }
    std::string time = manifest::manifestTimestamp();
    // Dashes and colons are removed from the timestamp so that only '-' separates the three parts
    // of the id.
    std::erase(time, '-');
    std::erase(time, ':');
    return time + "-" + std::to_string(::getpid()) + "-" + tail;
}

// started_ is fixed here, and package.ended is taken inside write's callback, so the package spans
// from construction to the manifest write.
PackageRecord::PackageRecord(app::ZutApp& app) : app_(app), started_(manifest::manifestTimestamp()) {}

void PackageRecord::write(const std::string& directory, std::vector<manifest::ManifestFile> files,
                          const std::string& filter, bool replication,
                          const std::string& replicationDate) {
    const app::RunState& s = app_.state();
    // Read, added to and written while no other export writes this directory's manifest.
    manifest::rewriteManifest(directory, [&]() -> std::optional<manifest::Manifest> {
        manifest::Manifest old;
        try {
            // An empty optional means there is no manifest yet; old then stays a default, empty
            // manifest.
            if (auto read = manifest::readManifest(directory)) {
                old = std::move(*read);
            }
        } catch (const ZutError& e) {
            // An unreadable manifest is logged and old stays empty, so the packages it held are
            // not carried into the new manifest.
            runlog::DajVLog({std::string(e.what()) + "; zamenjan z novim"},
                            runlog::LogPlace{s.currDirLog, s.currUserAsVork, s.currMoreInstall},
                            [this](const std::string& t) { app_.port().notice(t); });
        }
        manifest::PackageManifest package;
        package.id = newPackageId();
        package.sourceAlias = app_.osOracle.LogonDatabase();
        package.installation = s.currMoreInstall ? s.currUserAsVork : std::string();
        package.schema = s.currUserAsVork;
        package.user = s.currUser;
        package.programVersion = s.programVersion;
        package.started = started_;
        package.ended = manifest::manifestTimestamp();
        package.filter = filter;
        package.replicationDate = replicationDate;
        // The lookup uses the first file's name in the old manifest and must run before files is
        // moved into the package. A replication with no files gets no follows link.
        if (replication && !files.empty()) {
            if (const manifest::PackageManifest* before =
                    manifest::packageNaming(old, files.front().name)) {
                package.follows = before->id;
            }
        }
        package.files = std::move(files);
        return manifest::withPackage(std::move(old), std::move(package));
    });
}

}  // namespace zut::transfer
