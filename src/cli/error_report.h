// How zut-tool tells a person that a command failed: one line on standard error that starts
// with "zut-tool: ", and exit status 1; or, for the commands that tell failures apart, the
// status zut-batch gives the failure's kind.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "error/zut_error.h"

namespace zut::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitDamagedInput = 4;
inline constexpr int kExitInputOutput = 5;

// The exit status of a failure of this kind: 2 a wrong command line, 4 damaged input, 5 a file
// that cannot be read or written, 1 anything else.
int exitStatusOf(ErrorKind kind);

// The text as one line: the DBF engine's error texts come in several lines (CR between
// them), which are trimmed and joined with " - ".
std::string oneLineMessage(std::string_view text);

// Writes "zut-tool: " and the text as one line to err. Returns kExitFailure.
int reportFailure(std::ostream& err, std::string_view text);

// Runs a subcommand's work: 0 when it ends normally; 1 when it throws, with the failure on
// err, followed by the usage line when the command line itself was wrong (UsageError).
int runReportingFailures(std::ostream& err, std::string_view usage,
                         const std::function<void()>& work);
// The same, but a failure ends with the exit status of its kind (exitStatusOf).
int runReportingFailureKinds(std::ostream& err, std::string_view usage,
                             const std::function<void()>& work);

}  // namespace zut::cli
