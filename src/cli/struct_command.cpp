/*
 * Runs the struct subcommand without the desktop form. It builds a ZutApp from the alias file
 * beside the settings file, reads its settings and logs on. It then drives a StructureBuilder
 * through the editor's handlers, setting owner, table and file name in the builder's state between
 * the calls. MessagePort stands in for the front end: it sends each message to err on one line and
 * answers every question with app::kDa. Problems are thrown as UsageError or InputError and turned
 * into the exit status by runReportingFailures. On success one summary line goes to out.
 */
#include "cli/struct_command.h"

#include <algorithm>
#include <vector>

#include "app/settings_operations.h"
#include "app/zut_app.h"
#include "cli/command_error.h"
#include "cli/error_report.h"
#include "cli/settings_location.h"
#include "db/alias_file.h"
#include "db/client/client_backend.h"
#include "dbf/txbase.h"
#include "general/dbf_open.h"
#include "general/structure_builder.h"
#include "settings/settings_values.h"

namespace zut::cli {
namespace {

constexpr const char* kUsage =
    "usage: zut-tool struct [--ini FILE] ALIAS USER PASSWORD OWNER TABLE FILE [--mst]";

void printHelp(std::ostream& out) {
    out << kUsage << "\n\n"
        << "Writes the structure file FILE for the table OWNER.TABLE of the database of ALIAS\n"
        << "(from the alias file ZUT_ALIASES.INI beside MONITOR.INI; --ini names MONITOR.INI,\n"
        << "by default the one beside this program), with the columns marked as the structure\n"
        << "editor proposes them (CURR_REPLIKACIJA of MONITOR.INI counts), and creates the\n"
        << "empty DBF of the transfer, named after the table, in FILE's folder.\n"
        << "Without --mst FILE is a structure of a general table (.str, with key and\n"
        << "auto-numbered column); with --mst of a detail table (.mst, columns only). A FILE\n"
        << "without an extension gets .str or .mst. The general export and import look for\n"
        << "the DBF under the structure file's own name, so name FILE after the table.\n";
}

// The editor's messages, one line each on the error output; no questions are asked.
class MessagePort final : public app::FrontEndPort {
  public:
    explicit MessagePort(std::ostream& err) : err_(err) {}
    void message(const std::string& text) override { err_ << oneLineMessage(text) << '\n'; }
    // Answers every question with app::kDa, whatever the dialog type or default, so nothing waits
    // for a person.
    int question(const std::string&, app::DialogType, int) override { return app::kDa; }
    void processEvents() override {}
    void progress(const std::string&, long long, long long) override {}
    void showPage(app::Page) override {}
    void setCaption(const std::string&) override {}
    void enableMenus(bool) override {}
    bool showResultFile(const std::string&) override { return false; }
    void showLoginDialog(app::TfmConnectOn&) override {}

  private:
    std::ostream& err_;
};

// Removes only the first occurrence of the flag. A repeated "--mst" stays in args and is then
// refused as an unknown option.
bool takeFlag(std::vector<std::string>& args, const std::string& flag) {
    const auto found = std::find(args.begin(), args.end(), flag);
    if (found == args.end()) {
        return false;
    }
    args.erase(found);
    return true;
}

// What the save dialog does with a name typed without an extension.
std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    // Only the name part from FileDirName is checked for a dot. With extension "str", "T1" becomes
    // "T1.str", while "T1.dbs" stays as given.
    if (settings::FileDirName(path).fileName.find('.') != std::string::npos) {
        return path;
    }
    return path + "." + extension;
}

// Any std::exception from LogOn becomes an InputError that names the alias and the user, with the
// database's text. The password is never put in the message.
void logOn(app::ZutApp& app, const std::string& alias, const std::string& user,
           const std::string& password) {
    app.osOracle.SetLogonDatabase(alias);
    app.osOracle.SetLogonUsername(user);
    app.osOracle.SetLogonPassword(password);
    try {
        app.osOracle.LogOn();
    } catch (const std::exception& e) {
        throw InputError("logon to " + alias + " as " + user + " failed: " + e.what());
    }
}

void writeStructure(const std::vector<std::string>& args, bool masterDetail,
                    const std::string& settingsFile, std::ostream& out, std::ostream& err) {
    MessagePort port(err);
    app::ZutApp app(db::client::clientBackend(
                        db::AliasFile::read(db::AliasFile::besideSettings(settingsFile))),
                    port, settingsFile);
    // The settings are read before the builder exists, so values from MONITOR.INI such as
    // CURR_REPLIKACIJA are in place when the columns are marked.
    app::preberiNastavitve(app);
    logOn(app, args[0], args[1], args[2]);

    general::StructureBuilder builder(
        app, masterDetail ? general::StructureKind::MasterDetail : general::StructureKind::General);
    general::StructureEditorState& editor = builder.state();
    // The builder is driven as the form would be: created, then the owner value with its change
    // and exit handlers, then the table value with its exit and change handlers. After these calls
    // sgCol is read.
    builder.FormCreate();
    editor.cbUpor = args[3];
    builder.cbUporChange();
    builder.cbUporExit();
    editor.cbTabele = args[4];
    builder.cbTabeleExit();
    builder.cbTabeleChange();
    // One entry of sgCol is not counted as a column. A table with nothing visible to USER gives 0
    // and is refused before any file is written.
    const std::size_t columns = editor.sgCol.size() - 1;
    if (columns == 0) {
        throw InputError("the table " + editor.trenUser + "." + editor.cbTabele +
                         " has no columns that " + args[1] + " can see");
    }

    // The default extension comes from the builder's save dialog, so the structure kind chosen by
    // --mst decides the extension.
    const std::string file = withDefaultExtension(args[5], builder.saveDialog().defaultExt);
    // Master tables are looked for where the structure goes.
    app.state().currSaveDir = settings::FileDirName(file).fileDir;
    // A refusal of the columns names the file that would have been written.
    editor.edDatoteka = file;
    builder.btPripraviClick();
    if (!builder.btShraniClick(file)) {
        throw InputError("the DBF of " + editor.cbTabele + " was not created");
    }
    // In a general structure, one entry of prAStr is not counted as a transferred column; with
    // --mst every entry counts.
    const std::size_t transferred = editor.prAStr.size() - (masterDetail ? 0 : 1);  // POPRAVI
    // The summary line names the file, the transferred count out of all columns, and the DBF name
    // made from the table name in the save folder.
    out << file << ": " << transferred << " of " << columns << " columns; "
        << dbf::StandardDBFName(general::inDirectory(app.state().currSaveDir, editor.cbTabele))
        << '\n';
}

}  // namespace

int runStructCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args(arguments.begin(), arguments.end());
    // Help is recognised anywhere on the line, not only as the first argument.
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        printHelp(out);
        return kExitSuccess;
    }
    return runReportingFailures(err, kUsage, [&] {
        // --ini with its value and --mst are removed first, so they are the only options accepted.
        // A lone "-" passes as a positional argument, while "--" alone is refused.
        const std::string settings = takeSettingsFile(args);
        const bool masterDetail = takeFlag(args, "--mst");
        for (const std::string& arg : args) {
            if (arg.size() > 1 && arg.rfind("--", 0) == 0) {
                throw UsageError("unknown option " + arg);
            }
        }
        // Exactly six positional arguments must remain after the options are taken out.
        if (args.size() != 6) {
            throw UsageError("struct needs ALIAS USER PASSWORD OWNER TABLE FILE");
        }
        writeStructure(args, masterDetail, settings, out, err);
    });
}

}  // namespace zut::cli
