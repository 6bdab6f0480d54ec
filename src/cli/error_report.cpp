/*
 * Turns failures into one-line messages and exit statuses. oneLineMessage splits text at CR or LF,
 * trims each piece and joins the non-empty ones, and reportFailure writes that line after
 * "zut-tool: ". runReporting catches UsageError, then ZutError, then any std::exception, and takes
 * the status from a function. runReportingFailures supplies a function that always gives 1, and
 * runReportingFailureKinds supplies exitStatusOf.
 */
#include "cli/error_report.h"

#include "cli/command_error.h"
#include "text/trim.h"

namespace zut::cli {

std::string oneLineMessage(std::string_view text) {
    std::string line;
    while (!text.empty()) {
        // npos marks the last piece. "Error\r\n  bad memo \r\n" gives "Error - bad memo", because
        // the empty piece between CR and LF is skipped.
        const auto end = text.find_first_of("\r\n");
        const std::string_view piece = text::trim(text.substr(0, end));
        if (!piece.empty()) {
            if (!line.empty()) {
                line += " - ";
            }
            line += piece;
        }
        // Drops the piece and its single separator; on the last piece it drops the rest of the
        // text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return line;
}

int reportFailure(std::ostream& err, std::string_view text) {
    err << "zut-tool: " << oneLineMessage(text) << '\n';
    return kExitFailure;
}

int exitStatusOf(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::DamagedInput: return kExitDamagedInput;
        case ErrorKind::InputOutput: return kExitInputOutput;
        case ErrorKind::Usage: return kExitUsage;
        // Database and Internal failures fall through to the general status 1.
        case ErrorKind::Database:
        case ErrorKind::Internal: break;
    }
    return kExitFailure;
}

namespace {

// Runs the work; a failure is reported and ends with the status `statusOf` gives it.
int runReporting(std::ostream& err, std::string_view usage, const std::function<void()>& work,
                 int (*statusOf)(ErrorKind)) {
    try {
        work();
        return kExitSuccess;
    } catch (const UsageError& e) {
        reportFailure(err, e.what());
        err << usage << '\n';
        return statusOf(e.kind());
    } catch (const ZutError& e) {
        reportFailure(err, e.what());
        return statusOf(e.kind());
    } catch (const std::exception& e) {
        reportFailure(err, e.what());
    }
    return kExitFailure;
}

}  // namespace

int runReportingFailures(std::ostream& err, std::string_view usage,
                         const std::function<void()>& work) {
    return runReporting(err, usage, work, [](ErrorKind) { return kExitFailure; });
}

int runReportingFailureKinds(std::ostream& err, std::string_view usage,
                             const std::function<void()>& work) {
    return runReporting(err, usage, work, exitStatusOf);
}

}  // namespace zut::cli
