/*
 * Checks how readCommandLine turns the program's parameters into a run. No parameters mean an
 * interactive run, and a first parameter without @ is one command. A first parameter starting with
 * @ names a script, followed by source and destination aliases, a selection and directory
 * overrides. runParamType holds parameter 1, and runParamvalue1 to runParamvalue5 hold parameters
 * 2 to 6.
 */
#include "script/command_line.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zut::script {
namespace {

TEST(CommandLine, WithoutParametersTheRunIsInteractive) {
    const CommandLine line = readCommandLine({});
    EXPECT_FALSE(line.declRunParam);
    for (const std::string* value :
         {&line.runParamType, &line.runParamvalue1, &line.runParamvalue2, &line.runParamvalue3,
          &line.runParamvalue4, &line.runParamvalue5}) {
        EXPECT_EQ(*value, "");
    }
    EXPECT_FALSE(line.saveDirOverride);
    EXPECT_FALSE(line.logDirOverride);
    EXPECT_FALSE(line.isScript());
}

TEST(CommandLine, AFirstParameterWithoutAtIsASingleCommandOfParameters1To4) {
    const struct {
        std::vector<std::string> parameters;
        std::string line;
    } cases[] = {
        {{"REFRESH"}, "REFRESH   "},
        {{"REFRESH", "SKS"}, "REFRESH SKS  "},
        {{"CONNECT", "vork", "1", "CILJ"}, "CONNECT vork 1 CILJ"},
        {{"CONNECT", "", "1", "CILJ", "/tmp/delo/"}, "CONNECT  1 CILJ"},
    };
    for (const auto& c : cases) {
        const CommandLine line = readCommandLine(c.parameters);
        EXPECT_TRUE(line.declRunParam);
        EXPECT_FALSE(line.isScript());
        // The four parameters are joined by single blanks, empty ones included: REFRESH alone
        // gives REFRESH and three blanks, and a fifth parameter is not part of the line.
        EXPECT_EQ(line.singleCommandLine(), c.line);
    }
}

TEST(CommandLine, AnAtNamesAScriptWithItsAliasesAndSelection) {
    const CommandLine line = readCommandLine({"@skripte\\prenos.txt", "NULL", "CILJ", "SKS,OBR"});
    EXPECT_TRUE(line.declRunParam);
    EXPECT_TRUE(line.isScript());
    EXPECT_FALSE(line.isAutoLogonScript());
    // The leading @ is removed and the backslash is kept as written.
    EXPECT_EQ(line.scriptFileName(), "skripte\\prenos.txt");
    // "NULL" stays in the parameter; the alias it stands for is left as it was.
    EXPECT_EQ(line.runParamvalue1, "NULL");
    EXPECT_EQ(line.sourceBase(), std::nullopt);
    EXPECT_EQ(line.destBase(), std::optional<std::string>("CILJ"));
    EXPECT_EQ(line.runParamvalue3, "SKS,OBR");
    EXPECT_FALSE(line.saveDirOverride);

    const CommandLine both = readCommandLine({"@s.txt", "IZVOR", "NULL"});
    EXPECT_EQ(both.sourceBase(), std::optional<std::string>("IZVOR"));
    EXPECT_EQ(both.destBase(), std::nullopt);
}

TEST(CommandLine, AScriptNameIsAtMost50Characters) {
    const std::string name(49, 'a');
    // 49 a and č make 50 characters, so .txt is cut off; č counts as one character although it is
    // two bytes in UTF-8.
    EXPECT_EQ(readCommandLine({"@" + name + "č.txt"}).scriptFileName(), name + "č");
    EXPECT_EQ(readCommandLine({"@"}).scriptFileName(), "");
}

TEST(CommandLine, AnAtMuScriptLogsOnByItself) {
    const struct {
        std::string first;
        bool script;
        bool autoLogon;
    } cases[] = {
        {"@MU_vse.txt", true, true},
        {"@mu_vse.txt", true, false},
        {"@MUvse.txt", true, false},
        {"MU_vse.txt", false, false},
    };
    // Only @MU_ in capitals makes a script that logs on by itself; without @ there is no script at
    // all.
    for (const auto& c : cases) {
        const CommandLine line = readCommandLine({c.first});
        EXPECT_EQ(line.isScript(), c.script) << c.first;
        EXPECT_EQ(line.isAutoLogonScript(), c.autoLogon) << c.first;
    }
}

TEST(CommandLine, Parameter5OverridesBothDirectoriesAndParameter6TheLogDirectory) {
    // Parameter 5 lands in runParamvalue4; with no parameter 6 it also serves as the log
    // directory.
    const CommandLine five = readCommandLine({"@s.txt", "IZVOR", "CILJ", "", "/delo/"});
    EXPECT_EQ(five.runParamvalue4, "/delo/");
    EXPECT_EQ(five.runParamvalue5, "");
    EXPECT_EQ(five.saveDirOverride, std::optional<std::string>("/delo/"));
    EXPECT_EQ(five.logDirOverride, std::optional<std::string>("/delo/"));

    // The seventh parameter is ignored.
    const CommandLine six =
        readCommandLine({"@s.txt", "IZVOR", "CILJ", "", "/delo/", "/log/", "odvec"});
    EXPECT_EQ(six.runParamvalue4, "/delo/");
    EXPECT_EQ(six.runParamvalue5, "/log/");
    EXPECT_EQ(six.saveDirOverride, std::optional<std::string>("/delo/"));
    EXPECT_EQ(six.logDirOverride, std::optional<std::string>("/log/"));
}

}  // namespace
}  // namespace zut::script
