// The DBF templates of the groups, pallets and groups 023: each opens as a DBF file with the row
// mark POPRAVI first; making the missing ones keeps a file that is there, rows and all; and the
// menu action "Predloge DBF" makes them in the working directory and tells what it made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/recording_port.h"
#include "app/zut_app.h"
#include "db/alias_file.h"
#include "db/stand-in/stand_in.h"
#include "dbf/txbase.h"
#include "families/family_templates_action.h"
#include "families/templates/work_templates.h"
#include "support/temp_dir.h"

namespace zut::families {
namespace {

// Paths go through dir.file both when checking a created file and when comparing with what
// createMissingTemplates returns, so the two strings match exactly.
std::string inDir(const testing::TempDir& dir, const WorkTemplate& t) {
    return dir.file(t.file);
}

// Every template is created into one empty directory and reopened: it must have no rows, as many
// fields as the template lists, POPRAVI as field 1 (fields count from 1) and only character
// fields; a file name used by two templates fails the set insert.
TEST(WorkTemplates, EachOpensWithItsFieldsAndTheRowMarkFirst) {
    testing::TempDir dir;
    std::set<std::string> files;
    for (const WorkTemplate& t : workTemplates()) {
        EXPECT_TRUE(files.insert(t.file).second) << t.file << " twice";
        createTemplate(dir.path().string(), t);
        dbf::TXBase table;
        table.SetFilename(inDir(dir, t));
        table.Open();
        EXPECT_EQ(table.RecordCount(), 0u) << t.file;
        ASSERT_EQ(table.FieldCount(), static_cast<int>(t.fields.size())) << t.file;
        EXPECT_EQ(table.GetFieldName(1), "POPRAVI") << t.file;
        for (int i = 1; i <= table.FieldCount(); ++i) {
            EXPECT_EQ(table.GetFieldTypeChar(i), 'C') << t.file << ' ' << table.GetFieldName(i);
        }
        table.Close();
    }
    // templatesOf filters by family name; these sizes pin how many templates each family has, and
    // allTemplates must yield as many entries as workTemplates.
    EXPECT_EQ(templatesOf("GRUPE").size(), 10u);
    EXPECT_EQ(templatesOf("PALETE").size(), 3u);
    EXPECT_EQ(templatesOf("GRUPE023").size(), 3u);
    EXPECT_EQ(allTemplates().size(), workTemplates().size());
}

// One group template is made and given a row before the rest are made: with 10 group templates, 9
// paths come back, none of them the kept file, which still holds its row; a second call finds
// nothing missing and returns an empty list.
TEST(WorkTemplates, MakingTheMissingOnesKeepsAFileThatIsThereWithItsRows) {
    testing::TempDir dir;
    const std::vector<const WorkTemplate*> groups = templatesOf("GRUPE");
    const WorkTemplate& kept = *groups.front();
    createTemplate(dir.path().string(), kept);
    {
        dbf::TXBase table;
        table.SetFilename(inDir(dir, kept));
        table.Open();
        // AppendBlank, PutFieldByName and Post write the row, and Close ends the handle before
        // createMissingTemplates looks at the directory.
        table.AppendBlank();
        table.PutFieldByName("CODE_061", "INT");
        table.Post();
        table.Close();
    }
    const std::vector<std::string> made = createMissingTemplates(dir.path().string(), groups);
    EXPECT_EQ(made.size(), groups.size() - 1);
    EXPECT_EQ(std::count(made.begin(), made.end(), inDir(dir, kept)), 0);
    dbf::TXBase table;
    table.SetFilename(inDir(dir, kept));
    table.Open();
    EXPECT_EQ(table.RecordCount(), 1u);
    EXPECT_EQ(table.GetFieldByName("CODE_061"), "INT");
    table.Close();
    EXPECT_TRUE(createMissingTemplates(dir.path().string(), groups).empty());
}

class TemplatesAction : public ::testing::Test {
  protected:
    // dir_ and port_ are declared before app_, so both exist when app_ takes the port and the
    // MONITOR.INI path; currSaveDir ends in '/' because the second message joins it to its text
    // with no separator.
    TemplatesAction() { app_.state().currSaveDir = dir_.path().string() + "/"; }

    testing::TempDir dir_;
    app::RecordingPort port_;
    app::ZutApp app_{db::standin::standInBackend(db::AliasFile{}), port_, dir_.file("MONITOR.INI")};
};

TEST_F(TemplatesAction, MakesWhatTheWorkingDirectoryLacksAndTellsWhich) {
    const WorkTemplate& pallets = *templatesOf("PALETE").front();
    // The pallets' first file exists with bytes that are no DBF, so existence alone must make
    // narediPredloge skip it and leave its bytes alone.
    testing::writeBytes(dir_.file(pallets.file), "not a template, but there");
    narediPredloge(app_);
    ASSERT_EQ(port_.messages.size(), 1u);
    const std::string& told = port_.messages.front();
    EXPECT_EQ(told.rfind("Narejene predloge DBF:", 0), 0u) << told;
    for (const WorkTemplate& t : workTemplates()) {
        // A file must be named in the report exactly when it is not the pre-existing one; the
        // check compares addresses, so it relies on templatesOf pointing into the entries
        // workTemplates yields.
        EXPECT_EQ(told.find(t.file) != std::string::npos, &t != &pallets) << t.file;
        EXPECT_TRUE(std::filesystem::exists(dir_.file(t.file))) << t.file;
    }
    EXPECT_EQ(testing::readBytes(dir_.file(pallets.file)), "not a template, but there");

    narediPredloge(app_);
    ASSERT_EQ(port_.messages.size(), 2u);
    EXPECT_EQ(port_.messages.back(), "Vse predloge DBF so že v " + app_.state().currSaveDir);
}

// A currSaveDir under a directory that does not exist must throw an InputOutput ZutError whose
// text carries the path, with no message posted before it.
TEST_F(TemplatesAction, AWorkingDirectoryThatCannotTakeThemIsAnInputOutputError) {
    app_.state().currSaveDir = dir_.file("missing") + "/";
    try {
        narediPredloge(app_);
        ADD_FAILURE() << "no error";
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(port_.messages.empty());
}

}  // namespace
}  // namespace zut::families
