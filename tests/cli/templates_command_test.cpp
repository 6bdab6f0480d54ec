// zut-tool templates: the DBF templates of the groups, pallets and groups 023 made where
// missing, the others kept and said to be there, and its failures with their exit statuses.
#include "cli/templates_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "command_outcome.h"
#include "support/temp_dir.h"

namespace zut::cli {
namespace {

// Runs runTemplatesCommand with the given arguments and captures its status, stdout and stderr.
Outcome templates(const std::vector<std::string>& args) {
    return runCommand(
        [&](std::ostream& out, std::ostream& err) { return runTemplatesCommand(args, out, err); });
}

// Counts every occurrence of part by searching again one past each match, so it equals a line
// count only while part occurs at most once per line.
std::size_t linesWith(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(TemplatesCommand, MakesTheMissingOnesOfAFamilyAndKeepsThoseThere) {
    testing::TempDir dir;
    const std::string work = dir.file("delo");  // made by the command
    const Outcome pallets = templates({work, "--family", "palete"});
    ASSERT_EQ(pallets.status, 0) << pallets.err;
    // The palete family makes exactly three files and none of the groups' files.
    EXPECT_EQ(linesWith(pallets.out, "made "), 3u) << pallets.out;
    EXPECT_TRUE(std::filesystem::exists(work + "/xp116pal.dbf"));
    EXPECT_FALSE(std::filesystem::exists(work + "/xgk61grp.dbf"));

    // One of the groups' files is there under a name in capitals, with a row of its own.
    testing::writeBytes(work + "/XGK61GRP.DBF", "mine");
    const Outcome all = templates({work});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(linesWith(all.out, "made "), 12u) << all.out;  // 9 groups', 3 groups 023's
    // The four found already there are the three pallet files from the first run plus
    // XGK61GRP.DBF, which is matched despite its capitals: 12 made plus 4 there.
    EXPECT_EQ(linesWith(all.out, ": already there"), 4u) << all.out;
    EXPECT_NE(all.out.find("xgk61grp.dbf: already there"), std::string::npos) << all.out;
    EXPECT_EQ(testing::readBytes(work + "/XGK61GRP.DBF"), "mine");
    // The file in capitals counts as the template, so no lower-case copy is made and its content
    // stays "mine".
    EXPECT_FALSE(std::filesystem::exists(work + "/xgk61grp.dbf"));
}

TEST(TemplatesCommand, TellsItsFailuresWithTheirExitStatus) {
    testing::TempDir dir;
    testing::writeBytes(dir.file("file"), "");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // Usage errors give status 2 and directory failures give 5. The regular file "file" can
    // neither become a directory nor hold one below it.
    const Case cases[] = {
        {{}, 2, "templates needs DIR"},
        {{dir.file("d"), "--family", "OBRAZCI"}, 2, "unknown family OBRAZCI"},
        {{dir.file("d"), "--family"}, 2, "--family needs"},
        {{dir.file("d"), "--rows", "3"}, 2, "unknown option --rows"},
        {{dir.file("d"), dir.file("e")}, 2, "one DIR"},
        {{dir.file("file")}, 5, "cannot make the directory"},
        {{dir.file("file") + "/below"}, 5, "cannot make the directory"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = templates(c.args);
        // The last argument labels a failing case, or "(none)" when there are no arguments.
        const std::string shown = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(outcome.status, c.status) << shown << ": " << outcome.err;
        EXPECT_EQ(outcome.err.rfind("zut-tool: ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "") << shown;
    }
}

TEST(TemplatesCommand, HelpNamesTheFamilies) {
    const Outcome help = templates({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--family"), std::string::npos);
    EXPECT_NE(help.out.find("GRUPE023"), std::string::npos);
}

}  // namespace
}  // namespace zut::cli
