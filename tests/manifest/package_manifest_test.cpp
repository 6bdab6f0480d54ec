#include "manifest/package_manifest.h"

#include <gtest/gtest.h>

#include "error/zut_error.h"

namespace zut::manifest {
namespace {

PackageManifest sample() {
    PackageManifest m;
    m.id = "IZVOR-20261213T101500-4711";
    m.sourceAlias = "IZVOR";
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
    const PackageManifest m = sample();
    EXPECT_EQ(parseManifest(toJson(m), "ZUT_MANIFEST.json"), m);
    PackageManifest empty;
    empty.id = "x";
    EXPECT_EQ(parseManifest(toJson(empty), "ZUT_MANIFEST.json"), empty);
}

TEST(PackageManifest, MembersItDoesNotKnowArePassedOverAndEscapesAreRead) {
    const std::string json =
        "{\"format\":1,\"novo\":{\"a\":[1,2.5,true,null,\"x\"]},\"id\":\"P\\u010d\\ud83d\\ude00\","
        "\"files\":[{\"name\":\"A.DBF\",\"records\":3,\"bytes\":10,\"extra\":false,"
        "\"sha256\":\"" +
        std::string(64, 'c') + "\"}]}";
    const PackageManifest m = parseManifest(json, "m.json");
    EXPECT_EQ(m.id, "Pč\xF0\x9F\x98\x80");
    ASSERT_EQ(m.files.size(), 1u);
    EXPECT_EQ(m.files[0].records, 3);
}

TEST(PackageManifest, TextThatIsNoManifestIsRefusedNamingTheFileAndThePlace) {
    const std::string digest(64, 'd');
    const std::pair<std::string, const char*> cases[] = {
        {"", "pričakovan znak '{'"},
        {"{\"format\":1,\"id\":\"x\"", "pričakovan znak '}'"},
        {"{\"format\":1,\"id\":\"x\"} x", "odvečno besedilo za koncem"},
        {"{\"format\":2,\"id\":\"x\"}", "oblike 2"},
        {"{\"format\":1}", "nima oznake paketa"},
        {"{\"format\":1,\"id\":\"x\",\"files\":[{\"name\":\"A.DBF\",\"bytes\":1,"
         "\"sha256\":\"abc\"}]}",
         "izvlečka SHA-256"},
        {"{\"format\":1,\"id\":\"\\ud800\"}", "nadomestni par"},
        {"{\"format\":1,\"id\":\"a\x01\"}", "kontrolni znak"},
    };
    for (const auto& [json, expected] : cases) {
        try {
            parseManifest(json, "/pot/ZUT_MANIFEST.json");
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
