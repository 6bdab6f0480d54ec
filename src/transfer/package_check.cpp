/*
 * Checks an import's files before anything is written, and writes and reads the log notes that
 * record which packages were applied. checkPackages reads each directory's manifest once and
 * caches the result, present or not. It compares each file and its memo file with the package's
 * entry, and stops with a refusal at the first damaged manifest or difference. For each distinct
 * package it then gathers the id, a note when the package was corrected and any order question.
 * manifestLogNote writes the note that appliedPackages later parses back, so both depend on the
 * same form: the mark, ids joined by commas without spaces, then the kind in parentheses.
 */
#include "transfer/package_check.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "error/zut_error.h"
#include "manifest/manifest_file.h"
#include "manifest/package_file_check.h"
#include "text/path_case.h"

namespace zut::transfer {
namespace {

// The two leading spaces and the trailing space are part of the mark; appliedPackages looks for it
// anywhere in a log line.
constexpr std::string_view kNoteMark = "  MANIFEST ";

std::string refusalText(const std::string& file, const std::string& difference,
                        const std::string& id) {
    return "Paket ni cel: datoteka " + file + " " + difference + " (manifest " + id +
           "); prenos se ni začel.";
}

// The order of a replication package among the packages of its kind applied before.
std::optional<std::string> orderQuestion(const manifest::PackageManifest& package,
                                         const std::string& kind,
                                         const std::vector<AppliedPackage>& applied) {
    // A package of all the rows may come again: it brings what it brought before. Only a
    // replication package, which brings the rows changed since the one it follows, has a place.
    if (package.replicationDate.empty() && package.follows.empty()) {
        // A package of all the rows is never asked about, even when it was applied before.
        return std::nullopt;
    }
    const bool before = std::any_of(applied.begin(), applied.end(),
                                    [&](const AppliedPackage& a) { return a.id == package.id; });
    // Only the id is compared, so a package applied before under any kind counts.
    if (before) {
        return "Paket " + package.id + " (" + kind + ") je bil že uvožen.";
    }
    if (package.follows.empty()) {
        // A package with a replication date but nothing it follows is checked only for having been
        // applied before.
        return std::nullopt;
    }
    const auto last = std::find_if(applied.rbegin(), applied.rend(),
                                   [&](const AppliedPackage& a) { return a.kind == kind; });
    // The search runs from the newest entry back to the last package of this kind; with none of
    // that kind yet there is no question. Example: applied A then B, both of this kind; a package
    // that follows A finds B last and is asked about.
    if (last == applied.rend() || last->id == package.follows) {
        return std::nullopt;
    }
    return "Paket " + package.id + " (" + kind + ") sledi paketu " + package.follows +
           ", zadnji uvoženi paket je " + last->id + ": paket " + package.follows +
           " manjka ali je bil preskočen.";
}

}  // namespace

PackageFindings checkPackages(const std::vector<std::string>& files, const std::string& kind,
                              const std::vector<AppliedPackage>& applied) {
    PackageFindings found;
    // An absent manifest is cached as nullopt, so its directory is not read again.
    std::map<std::string, std::optional<manifest::Manifest>> manifests;  // by directory
    std::vector<const manifest::PackageManifest*> packages;
    std::string unchecked;
    for (const std::string& path : files) {
        const std::string directory = manifest::directoryOfFile(path);
        auto known = manifests.find(directory);
        if (known == manifests.end()) {
            try {
                known = manifests.emplace(directory, manifest::readManifest(directory)).first;
            } catch (const ZutError& e) {
                // The refusal is returned alone: notes and ids are gathered only after the loop.
                found.refusal = std::string(e.what()) + "; prenos se ni začel.";
                return found;
            }
        }
        const std::string name = manifest::fileNameOf(path);
        const manifest::PackageManifest* package =
            known->second ? manifest::packageNaming(*known->second, name) : nullptr;
        if (package == nullptr) {
            // Files whose directory has no manifest, or whose name no package of it gives, are
            // collected in one comma-separated note and imported unchecked.
            unchecked += (unchecked.empty() ? "" : ", ") + path;
            continue;
        }
        for (const std::string& file : {name, manifest::memoNameOf(name)}) {
            const manifest::ManifestFile* entry = manifest::fileIn(*package, file);
            if (entry == nullptr) {
                // A file the package does not list, such as a memo name of a table without one, is
                // not checked.
                continue;  // a table without a memo file
            }
            if (const auto difference = manifest::fileDifference(directory + file, *entry)) {
                found.refusal = refusalText(directory + file, *difference, package->id);
                return found;
            }
        }
        // Several files of one package share its pointer, so each package is listed once, in the
        // order it was first met.
        if (std::find(packages.begin(), packages.end(), package) == packages.end()) {
            packages.push_back(package);
        }
    }
    if (!unchecked.empty()) {
        found.notes.push_back("Brez manifesta: " + unchecked + " (uvoz brez preverjanja paketa)");
    }
    for (const manifest::PackageManifest* package : packages) {
        found.ids.push_back(package->id);
        if (!package->corrected.empty()) {
            found.notes.push_back("Paket " + package->id + " je bil po izvozu popravljen: " +
                                  package->corrected);
        }
        if (auto question = orderQuestion(*package, kind, applied)) {
            found.questions.push_back(std::move(*question));
        }
    }
    return found;
}

std::vector<AppliedPackage> appliedPackages(const std::string& logFile) {
    std::vector<AppliedPackage> applied;
    // Without the log file the stream fails, the loop reads nothing and the list is empty.
    std::ifstream in(text::resolvePathCase(logFile), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t mark = line.find(kNoteMark);
        if (mark == std::string::npos) {
            continue;
        }
        const std::size_t idsStart = mark + kNoteMark.size();
        const std::size_t idsEnd = line.find(' ', idsStart);
        const std::size_t open = line.find('(', idsStart);
        // The ")" is searched from the "(" on; a line missing the space after the ids, the "(" or
        // the ")" is skipped.
        const std::size_t close = line.find(')', open == std::string::npos ? idsStart : open);
        if (idsEnd == std::string::npos || open == std::string::npos ||
            close == std::string::npos) {
            continue;
        }
        // Example: "... MANIFEST P1,P2 (k)" gives ids "P1,P2" and kind "k", so two entries, P1 and
        // P2, both of kind k.
        const std::string kind = line.substr(open + 1, close - open - 1);
        const std::string ids = line.substr(idsStart, idsEnd - idsStart);
        std::size_t start = 0;
        // The "<=" takes the piece after the last comma, and find's npos is cut to the size by
        // min; empty pieces, as between ",,", are skipped.
        while (start <= ids.size()) {
            const std::size_t comma = std::min(ids.find(',', start), ids.size());
            if (comma > start) {
                applied.push_back({ids.substr(start, comma - start), kind});
            }
            start = comma + 1;
        }
    }
    return applied;
}

std::string manifestLogNote(const std::vector<std::string>& ids, const std::string& kind) {
    if (ids.empty()) {
        // With no packages there is no note at all, not even the mark.
        return {};
    }
    std::string joined;
    for (const std::string& id : ids) {
        joined += (joined.empty() ? "" : ",") + id;
    }
    return std::string(kNoteMark) + joined + " (" + kind + ")";
}

}  // namespace zut::transfer
