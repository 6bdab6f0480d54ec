/*
 * Runs the demo command in-process through runCommand, which supplies the output and error streams
 * and collects the exit status and both texts into an Outcome. Each test builds in its own
 * temporary directory, so the demo setup never exists before the first run.
 */
#include "cli/demo_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "command_outcome.h"
#include "support/temp_dir.h"

namespace zut::cli {
namespace {

Outcome demo(const std::vector<std::string>& args) {
    return runCommand(
        [&](std::ostream& out, std::ostream& err) { return runDemoCommand(args, out, err); });
}

// The first run's output must name the count query on vork.kg000ss0. Running again on an existing
// target without --force must fail with status 1 and an error starting with "zut-tool: ". Adding
// --force rebuilds it with status 0.
TEST(DemoCommand, MakesTheSetupOnceAndAgainOnlyWhenForced) {
    testing::TempDir dir;
    const std::string target = dir.file("demo");
    const Outcome made = demo({target, "--rows", "10"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("select count(*) from vork.kg000ss0"), std::string::npos) << made.out;
    const Outcome again = demo({target});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err.rfind("zut-tool: ", 0), 0u) << again.err;
    EXPECT_EQ(demo({target, "--rows", "10", "--force"}).status, 0);
}

TEST(DemoCommand, RefusesBadArguments) {
    testing::TempDir dir;
    // The cases are: no target at all, --rows with no value, --rows with a non-number, and an
    // unknown option. Each must be refused the same way.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {dir.file("d"), "--rows"},
                                                 {dir.file("d"), "--rows", "x"},
                                                 {dir.file("d"), "--nonsense"}}) {
        const Outcome outcome = demo(args);
        EXPECT_EQ(outcome.status, 1) << (args.empty() ? "" : args.back());
        EXPECT_EQ(outcome.err.rfind("zut-tool: ", 0), 0u) << outcome.err;
    }
}

}  // namespace
}  // namespace zut::cli
