/*
 * Checks the two ways ClientLibrary::load fails with a DatabaseError: when no place it looks at
 * gives a usable library, and when a library loads but lacks an entry point. The first test steers
 * the places through the ZUT_OCI_LIBRARY and ORACLE_HOME environment variables, and the second
 * relies on the system C library being present.
 */
#include "db/oci/client_library.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "db/database_error.h"
#include "support/temp_dir.h"

namespace zut::db::oci {
namespace {

TEST(ClientLibrary, WithoutOneTheErrorNamesEveryPlaceLookedAtAndHowToNameIt) {
    testing::TempDir dir;
    // A file that exists but is not a shared library, so this place fails for its content rather
    // than for being absent.
    testing::writeBytes(dir.file("libclntsh.so"), "not a library");
    ::setenv("ZUT_OCI_LIBRARY", dir.file("missing/libclntsh.so").c_str(), 1);
    ::setenv("ORACLE_HOME", dir.file("home").c_str(), 1);
    try {
        ClientLibrary::load(dir.file("libclntsh.so"));
        FAIL() << "loaded";
    } catch (const DatabaseError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Knjižnice odjemalca Oracle (libclntsh.so) ni mogoče naložiti"),
                  std::string::npos)
            << message;
        for (const std::string& place :
             {dir.file("libclntsh.so"), dir.file("missing/libclntsh.so"),
              dir.file("home") + "/lib/libclntsh.so"}) {
            // Each place is on its own line, indented two spaces and followed by a colon. The
            // places are the given path, the ZUT_OCI_LIBRARY path and ORACLE_HOME plus
            // /lib/libclntsh.so.
            EXPECT_NE(message.find("\n  " + place + ": "), std::string::npos) << message;
        }
        EXPECT_NE(message.find("ORACLE_CLIENT"), std::string::npos);
    }
    ::unsetenv("ZUT_OCI_LIBRARY");
    ::unsetenv("ORACLE_HOME");
}

TEST(ClientLibrary, ALibraryWithoutTheEntryPointsIsRefusedByName) {
    // The C library is a shared library that exports none of them.
    try {
        ClientLibrary::load("libc.so.6");
        FAIL() << "loaded";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("libc.so.6: knjižnici manjka OCIEnvNlsCreate"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace zut::db::oci
