#include "demo/demo_setup.h"

#include <filesystem>
#include <iomanip>
#include <set>
#include <stdexcept>

#include "error/zut_error.h"
#include "db/alias_file.h"
#include "demo/demo_families.h"
#include "demo/demo_general_structures.h"
#include "demo/demo_settings_files.h"
#include "demo/demo_work_files.h"
#include "db/stand-in/stand_in.h"

namespace zut::db::demo {
namespace {

namespace fs = std::filesystem;

Installation firstInstallation() {
    return {"VORK", standin::kVorkPassword, "PELKOR", standin::kPelkorPassword};
}

Installation secondInstallation() {
    return {kSecondVorkUser, kSecondVorkPassword, kSecondPelkorUser, kSecondPelkorPassword};
}

// Writes every family into one installation. The audit triggers are off meanwhile, so that
// the rows keep the demo's own dates and users instead of today's.
void fillInstallation(DemoWriter& writer, Side side, int rows) {
    writer.switchTriggers(false);
    DemoContext context{writer, side, rows};
    // References come first because later families look codes up in the context's id maps;
    // services, for instance, take article and tax ids through idOrNull, which yields null for any
    // code not yet written.
    for (auto family : {writeReferences, writeServices, writeMedicalCodes, writeCodeLists,
                        writePrintForms, writeParameters, writeAnalyses, writePallets, writeGroups,
                        writeGroups023, writeGeneralTables}) {
        family(context);
        // Each family is committed on its own before the next one starts.
        writer.commit();
    }
    writer.switchTriggers(true);
}

void report(const fs::path& root, int rows, DemoWriter& source, DemoWriter& target,
            const std::set<std::string>& missing, std::ostream& log) {
    log << "Made the demo in " << root.string() << " (" << rows << " rows in the scaled tables):\n"
        << "  " << kSourceAlias << "    the source installation (VORK, PELKOR, OLMA_UTIL)\n"
        << "  " << kTargetAlias << "     a target installation that differs from " << kSourceAlias
        << "\n"
        << "  " << kSharedAlias << "   two installations, VORK/PELKOR and " << kSecondVorkUser
        << "/" << kSecondPelkorUser << ", listed in OLMA_UTIL.OLMA_INSTALATIONS\n"
        << "  " << kSettingsFile << ", " << kAliasFileName << ", " << kMarkerFile
        << " (read from the current directory: start the programs here); working directory "
        << kWorkDirectory
        << "/ (init files, DBF templates, structure files of the general tables), log directory "
        << kLogDirectory << "/\n"
        << "Passwords: VORK " << standin::kVorkPassword << ", PELKOR " << standin::kPelkorPassword
        << ", OLMA_UTIL " << standin::kOlmaUtilPassword << ", " << kSecondVorkUser << " "
        << kSecondVorkPassword << ", " << kSecondPelkorUser << " " << kSecondPelkorPassword
        << "\n\n";
    // The header's first column is 26 wide, the 2-space indent plus the 24-wide table column of
    // each row, so the alias headings sit above their counts.
    log << std::left << std::setw(26) << "Rows" << std::right << std::setw(8) << kSourceAlias
        << std::setw(8) << kTargetAlias << "\n";
    for (const std::string& table : demoTables()) {
        log << "  " << std::left << std::setw(24) << "VORK." + table << std::right << std::setw(8)
            << source.count(table) << std::setw(8) << target.count(table) << "\n";
    }
    // The set is the union over every writer, so a name appears once even when several
    // installations lacked it.
    if (!missing.empty()) {
        log << "\nThe stand-in lacks what the demo would fill, left out:";
        for (const std::string& name : missing) {
            log << " " << name;
        }
        log << "\n";
    }
    log << "\nNext, for example:\n  zut-tool sql --ini " << (root / kSettingsFile).string() << " "
        << kSourceAlias << " VORK " << standin::kVorkPassword
        << " \"select count(*) from vork.kg000ss0\"\n"
        << "  cd " << root.string() << " && zut-batch --ini " << kSettingsFile << " @"
        << kGeneralScript << " " << kSourceAlias << " " << kTargetAlias
        << "   (the general tables)\n";
}

}  // namespace

std::vector<std::string> demoEntries() {
    return {kSourceAlias, kTargetAlias,   kSharedAlias,  kSettingsFile,         kAliasFileName,
            kMarkerFile,  kWorkDirectory, kLogDirectory, kReplicationDirectory, kGeneralScript};
}

std::vector<std::string> demoTables() {
    return {"KA000HED",          "KG000SS0", "KA900REP", "KA901RAT",  "KA902RPR", "KA007PAR",
            "PR107PAR",          "PR207EXT", "PR908CXR", "I_XML_X03", "KR031ORG", "KA010RES",
            "PR170DK0",          "KA011NHC", "KA116PAL", "PO116NHC",  "KA061GRP", "KA060AK0",
            "PO061GRP",          "PO061SPG", "KA055HC0", "PO065HC0",  "PO055SHC", "KA062NHC",
            "KA055LAB",          "KA062NHH", "KA023GRP", "PO011HC0",  "PO023GRP", "DEMO_SIFRANT",
            "DEMO_ODDELEK_OSEBA"};
}

bool holdsDemo(const std::string& directory) {
    for (const std::string& entry : demoEntries()) {
        if (fs::exists(fs::path(directory) / entry)) {
            return true;
        }
    }
    return false;
}

void removeDemo(const std::string& directory) {
    for (const std::string& entry : demoEntries()) {
        fs::remove_all(fs::path(directory) / entry);
    }
}

void createDemo(const std::string& directory, int rows, std::ostream& log) {
    // Checked before anything is made on disk, so a bad count leaves the directory untouched.
    if (rows < kMinDemoRows || rows > kMaxDemoRows) {
        throw std::invalid_argument("the demo takes " + std::to_string(kMinDemoRows) + " to " +
                                    std::to_string(kMaxDemoRows) + " rows, not " +
                                    std::to_string(rows));
    }
    // Any single entry counts, so a partly made or partly removed demo is refused as well.
    if (holdsDemo(directory)) {
        throw ZutError(ErrorKind::Usage, directory + " already holds a demo");
    }
    // Made absolute and normalized because the settings file stores the directories as full paths
    // with a trailing separator.
    const fs::path root = fs::absolute(fs::path(directory)).lexically_normal();
    fs::create_directories(root);
    writeSettingsFiles(root.string());
    writeWorkFiles((root / kWorkDirectory).string(), rows);
    writeGeneralScript(root.string());
    for (const char* alias : {kSourceAlias, kTargetAlias, kSharedAlias}) {
        standin::createStandInDatabase((root / alias).string());
    }
    // Only the shared database gets a second installation; the source and the target hold one
    // each.
    const Installation second = secondInstallation();
    standin::addInstallation((root / kSharedAlias).string(), second.vorkUser, second.vorkPassword,
                             second.pelkorUser, second.pelkorPassword);

    // The alias file has to exist at this point, which is why the settings files are written
    // before the databases are opened.
    auto backend = standin::standInBackend(AliasFile::read((root / kAliasFileName).string()));
    DemoWriter source(backend, kSourceAlias, firstInstallation());
    fillInstallation(source, Side::Izvor, rows);
    // The run history goes into the source alone.
    writeRunHistory(source);
    source.commit();
    // The person sequence is created after the fill and its commit, once per installation.
    createPersonSequence(backend, kSourceAlias, firstInstallation());
    DemoWriter target(backend, kTargetAlias, firstInstallation());
    fillInstallation(target, Side::Cilj, rows);
    target.commit();
    createPersonSequence(backend, kTargetAlias, firstInstallation());
    std::set<std::string> missing = source.missing();
    missing.insert(target.missing().begin(), target.missing().end());
    for (const Installation& installation : {firstInstallation(), second}) {
        DemoWriter shared(backend, kSharedAlias, installation);
        fillInstallation(shared, Side::Cilj, rows);
        // Written once, during the second installation's pass, and it lists both installations.
        if (installation.vorkUser == second.vorkUser) {
            writeInstallationTable(shared, kSharedAlias, {firstInstallation(), second});
        }
        shared.commit();
        createPersonSequence(backend, kSharedAlias, installation);
        missing.insert(shared.missing().begin(), shared.missing().end());
    }
    report(root, rows, source, target, missing, log);
}

}  // namespace zut::db::demo
