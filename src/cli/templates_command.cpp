/*
 * Runs the templates subcommand. It parses one DIR and an optional family, makes the directory,
 * then selects the templates of that family or all of them. createMissingTemplates makes the ones
 * that are missing and returns their paths. For each wanted template a line is printed, depending
 * on whether its path is among those returned. UsageError and the InputOutput ZutError are thrown
 * out to runReportingFailureKinds, which turns them into an exit status by their kind.
 */
#include "cli/templates_command.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "cli/command_error.h"
#include "cli/error_report.h"
#include "families/templates/work_templates.h"
#include "text/ascii_case.h"

namespace zut::cli {
namespace {

constexpr const char* kUsage = "usage: zut-tool templates DIR [--family GRUPE|PALETE|GRUPE023]";
constexpr const char* kFamilies[] = {"GRUPE", "PALETE", "GRUPE023"};

void printHelp(std::ostream& out) {
    out << kUsage << "\n\n"
        << "Makes in DIR (made when missing) the DBF templates that the exports of the groups,\n"
        << "the pallets and the groups 023 empty and refill but do not make themselves: every\n"
        << "one DIR lacks, whatever the case of a name already there. A file already there is\n"
        << "kept, rows and all. Prints each file made, and each kept with \"already there\".\n\n"
        << "  --family F   only the templates of F: GRUPE (ten), PALETE or GRUPE023 (three "
           "each)\n\n"
        << "Exit status: 0 done, 2 a wrong command line, 5 a directory or file that cannot be "
           "written.\n";
}

// Matching ignores case: "palete" is accepted and returned as "PALETE". An unknown family is
// reported as typed.
std::string familyFrom(const std::string& text) {
    const std::string family = text::upperAscii(text);
    if (std::find(std::begin(kFamilies), std::end(kFamilies), family) == std::end(kFamilies)) {
        throw UsageError("unknown family " + text + " (GRUPE, PALETE or GRUPE023)");
    }
    return family;
}

// Failures of create_directories arrive through the error code instead of an exception. The
// is_directory check also refuses a path that exists as a plain file. Both throw an InputOutput
// error naming the directory.
void makeDirectory(const std::string& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory)) {
        throw ZutError::at(ErrorKind::InputOutput, "cannot make the directory",
                           placeInFile(directory));
    }
}

}  // namespace

int runTemplatesCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        printHelp(out);
        return kExitSuccess;
    }
    return runReportingFailureKinds(err, kUsage, [&] {
        std::optional<std::string> directory;
        std::optional<std::string> family;
        // A later --family replaces an earlier one. "--family X" consumes the next argument
        // through ++i. Any other "--" argument is refused, and a second positional argument is
        // refused too.
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--family") {
                if (i + 1 == args.size()) {
                    throw UsageError("--family needs a family after it");
                }
                family = familyFrom(args[++i]);
            } else if (arg.rfind("--family=", 0) == 0) {
                // "--family=" is nine characters, so the value starts at index 9. "--family="
                // alone gives an empty value, which familyFrom refuses.
                family = familyFrom(arg.substr(9));
            } else if (arg.rfind("--", 0) == 0) {
                throw UsageError("unknown option " + arg);
            } else if (directory) {
                throw UsageError("templates takes one DIR, not also " + arg);
            } else {
                directory = arg;
            }
        }
        if (!directory) {
            throw UsageError("templates needs DIR");
        }
        makeDirectory(*directory);
        const std::vector<const families::WorkTemplate*> wanted =
            family ? families::templatesOf(*family) : families::allTemplates();
        const std::vector<std::string> made = families::createMissingTemplates(*directory, wanted);
        for (const families::WorkTemplate* t : wanted) {
            const std::string path = (std::filesystem::path(*directory) / t->file).string();
            // A template counts as made only when its joined path string appears exactly in made.
            // Every other template is reported as already there.
            if (std::find(made.begin(), made.end(), path) != made.end()) {
                out << "made " << path << '\n';
            } else {
                out << path << ": already there\n";
            }
        }
    });
}

}  // namespace zut::cli
