/*
 * Tests the manifest's JSON text. toJson and parseManifest must give back equal manifests, and
 * withPackage must replace every package that names a file of the new one. parseManifest must skip
 * members it does not know and decode escapes. It must also refuse damaged text with a
 * DamagedInput error that names the file it was given.
 */
#include "manifest/package_manifest.h"

#include <gtest/gtest.h>

#include "error/zut_error.h"

namespace zut::manifest {
namespace {

PackageManifest sample() {
    PackageManifest m;
    m.id = "IZVOR-20261213T101500-4711";
    m.sourceAlias = "IZVOR";
    // Quotes, a backslash and non-ASCII letters must come back through the writer's escapes, as
    // must the tab and newline in the filter.
    m.installation = "Bolnišnica \"Sv. Ana\"\\Lab";
    m.schema = "VORK";
    m.user = "VORK";
    m.programVersion = "0.1.0";
    m.started = "2026-12-13T10:15:00";
    m.ended = "2026-12-13T10:15:07";
    m.filter = "where code like 'M%'\tin\nlines";
    m.replicationDate = "01.12.2026 00:00:00";
    m.follows = "IZVOR-20261201T080000-99";
    m.files = {{"DEMO_SIFRANT.DBF", 12, 4096, std::string(64, 'a')},
               {"DEMO_SIFRANT.DBT", -1, 1024, std::string(64, 'b')}};
    return m;
}

TEST(PackageManifest, ReadsBackWhatItWrote) {
    PackageManifest empty;
    empty.id = "x";
    // There are three shapes: one full package, a full package followed by one with only an id,
    // and no packages at all.
    for (const Manifest& m : {Manifest{{sample()}}, Manifest{{sample(), empty}}, Manifest{}}) {
        EXPECT_EQ(parseManifest(toJson(m), "ZUT_MANIFEST.json"), m);
    }
}

TEST(PackageManifest, AnExportReplacesThePackagesNamingItsFilesAndKeepsTheOthers) {
    const auto package = [](const std::string& id, const std::vector<std::string>& names) {
        PackageManifest p;
        p.id = id;
        for (const std::string& name : names) {
            p.files.push_back({name, 1, 1, std::string(64, 'e')});
        }
        return p;
    };
    const Manifest before{{package("A", {"A.DBF", "A.DBT"}), package("B", {"B.DBF"}),
                           package("C", {"C.DBF"})}};
    // The new package names B in another case of letters: the same file.
    const Manifest after = withPackage(before, package("D", {"b.dbf", "D.DBF"}));
    // B goes because the new package names b.dbf. A and C keep their order and D comes last, so
    // the count stays at three.
    ASSERT_EQ(after.packages.size(), 3u);
    EXPECT_EQ(after.packages[0].id, "A");
    EXPECT_EQ(after.packages[1].id, "C");
    EXPECT_EQ(after.packages[2].id, "D");
    // Lookups by file name also ignore letter case. When no package names the file, the result is
    // a null pointer.
    EXPECT_EQ(packageNaming(after, "B.DBF")->id, "D");
    EXPECT_EQ(packageNaming(after, "a.dbt")->id, "A");
    EXPECT_EQ(packageNaming(after, "E.DBF"), nullptr);
}

TEST(PackageManifest, MembersItDoesNotKnowArePassedOverAndEscapesAreRead) {
    const std::string json =
        "{\"format\":1,\"novo\":{\"a\":[1,2.5,true,null,\"x\"]},\"packages\":[{"
        "\"id\":\"P\\u010d\\ud83d\\ude00\","
        "\"files\":[{\"name\":\"A.DBF\",\"records\":3,\"bytes\":10,\"extra\":false,"
        "\"sha256\":\"" +
        std::string(64, 'c') + "\"}]}]}";
    const Manifest read = parseManifest(json, "m.json");
    ASSERT_EQ(read.packages.size(), 1u);
    const PackageManifest& m = read.packages[0];
    // The escapes arrive as UTF-8: the surrogate pair joins into one four-byte sequence.
    EXPECT_EQ(m.id, "Pč\xF0\x9F\x98\x80");
    ASSERT_EQ(m.files.size(), 1u);
    EXPECT_EQ(m.files[0].records, 3);
}

TEST(PackageManifest, TextThatIsNoManifestIsRefusedNamingTheFileAndThePlace) {
    const std::string digest(64, 'd');
    // Each text is paired with a fragment its message must hold. The cases are empty text, an
    // unclosed object, trailing text, format 2, a missing format (reported as 0), a package
    // without an id, a three-character digest, a lone surrogate escape and a raw control
    // character.
    const std::pair<std::string, const char*> cases[] = {
        {"", "pričakovan znak '{'"},
        {"{\"format\":1,\"packages\":[]", "pričakovan znak '}'"},
        {"{\"format\":1,\"packages\":[]} x", "odvečno besedilo za koncem"},
        {"{\"format\":2,\"packages\":[]}", "oblike 2"},
        {"{\"packages\":[]}", "oblike 0"},
        {"{\"format\":1,\"packages\":[{}]}", "paket nima oznake"},
        {"{\"format\":1,\"packages\":[{\"id\":\"x\",\"files\":[{\"name\":\"A.DBF\","
         "\"bytes\":1,\"sha256\":\"abc\"}]}]}",
         "izvlečka SHA-256"},
        {"{\"format\":1,\"packages\":[{\"id\":\"\\ud800\"}]}", "nadomestni par"},
        {"{\"format\":1,\"packages\":[{\"id\":\"a\x01\"}]}", "kontrolni znak"},
    };
    for (const auto& [json, expected] : cases) {
        try {
            parseManifest(json, "/pot/ZUT_MANIFEST.json");
            // Reaching this line means the text was accepted, which fails the case.
            ADD_FAILURE() << "read: " << json;
        } catch (const ZutError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::DamagedInput);
            const std::string message = error.what();
            EXPECT_NE(message.find(expected), std::string::npos) << message;
            EXPECT_NE(message.find("/pot/ZUT_MANIFEST.json"), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace zut::manifest
