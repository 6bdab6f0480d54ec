/*
 * Updates a package's manifest after one of its DBF files was corrected. recordCorrection works
 * inside rewriteManifest. It reads the current manifest, copies the newest package naming the file
 * and re-digests the DBF and its memo entry with entryNow. It then appends a note to corrected and
 * puts the package back with withPackage.
 */
#include "manifest/package_correction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "error/zut_error.h"
#include "manifest/file_digest.h"
#include "manifest/manifest_file.h"
#include "text/path_case.h"

namespace zut::manifest {
namespace {

// The entry of the file as it is now on the disk, under the name the package gives it.
ManifestFile entryNow(const std::string& path, const ManifestFile& before) {
    const std::string native = text::resolvePathCase(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    // A file listed with a record count is read as a table again, so its new count comes from the
    // header.
    FileDigest digest(before.records >= 0);
    const bool read = fd >= 0 && digestOpenFile(fd, digest);
    // errno is saved before close can change it.
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!read) {
        throw ZutError::at(ErrorKind::InputOutput,
                           std::string("Popravljene datoteke ni mogoče brati: ") +
                               std::strerror(error),
                           placeInFile(path));
    }
    // Keeps the name as the manifest spells it, whatever its case on the disk.
    return digest.finish(before.name);
}

}  // namespace

bool recordCorrection(const std::string& dbfPath, const std::string& who) {
    const std::string directory = directoryOfFile(dbfPath);
    const std::string name = fileNameOf(dbfPath);
    return rewriteManifest(directory, [&]() -> std::optional<Manifest> {
        std::optional<Manifest> manifest = readManifest(directory);
        // packageNaming returns a pointer into the manifest; the package is copied below, before
        // withPackage consumes the manifest.
        const PackageManifest* naming = manifest ? packageNaming(*manifest, name) : nullptr;
        if (naming == nullptr) {
            return std::nullopt;
        }
        PackageManifest package = *naming;
        for (ManifestFile& file : package.files) {
            // Only entries already in the package change: the memo file's entry is renewed only
            // when the package lists it.
            if (sameFileName(file.name, name) || sameFileName(file.name, memoNameOf(name))) {
                file = entryNow(directory + file.name, file);
            }
        }
        package.corrected +=
            (package.corrected.empty() ? "" : "; ") + manifestTimestamp() + " " + who + " " + name;
        // withPackage drops the old package, and any other sharing a file name with it, and
        // appends this copy at the end.
        return withPackage(*std::move(manifest), std::move(package));
    });
}

}  // namespace zut::manifest
