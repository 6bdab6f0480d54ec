/*
 * Removes target links that the export no longer carries. First it reads the export's files once
 * into sets of (group, code) pairs, of the groups seen in each link file, and of the codes
 * exported. Then, for each group of the init file found in KA061GRP, it walks that group's links
 * of each kind with a locking query. Each link the keep test rejects is deleted, or only named in
 * a check-only run. Cleanup counts the deletions across all groups so that a single commit at the
 * end covers them.
 */
#include "families/groups/groups_cleanup.h"

#include <set>
#include <utility>

#include "db/schema_substitution.h"
#include "families/dbf_fields.h"
#include "families/family_sql.h"
#include "families/groups/groups.h"
#include "families/groups/groups_files.h"
#include "families/groups/groups_init.h"
#include "general/dbf_open.h"
#include "text/text_file.h"

namespace zut::families {
namespace {

using Pairs = std::set<std::pair<std::string, std::string>>;
using Codes = std::set<std::string>;

// What the files hold, read once: the pairs of each link file, the groups that have rows in
// it, and the codes the export wrote.
struct Exported {
    Pairs activityPairs, departmentPairs, codePairs;
    Codes activityGroups, departmentGroups, codeGroups;
    Codes activities, departments, codes;
};

// Reads each row's CODE_061 and `field`. Every (group, code) goes into `pairs` and every group
// into `groups`, and every code into `codes` when that set is given. Empty values are kept, and
// sets absorb duplicates. The walk leaves the table at its end.
void readPairs(dbf::TXBase& table, const std::string& field, Pairs& pairs, Codes& groups,
               Codes* codes = nullptr) {
    const DbfFields dbf(table, {"CODE_061", field});
    for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
        const std::string group = dbf.text(std::size_t{0});
        const std::string code = dbf.text(std::size_t{1});
        pairs.emplace(group, code);
        groups.insert(group);
        if (codes != nullptr) {
            codes->insert(code);
        }
    }
}

// Puts the value of fields[i] into *into[i], so both vectors must have the same length; empty
// codes are skipped. For example, the activities file adds CODE_060 to the activities set and
// CODE_031 to the departments set.
void readCodes(dbf::TXBase& table, const std::vector<std::string>& fields,
               const std::vector<Codes*>& into) {
    const DbfFields dbf(table, fields);
    for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string code = dbf.text(i);
            if (!code.empty()) {
                into[i]->insert(code);
            }
        }
    }
}

// The departments set gets codes from two files, the group-department link file and the activities
// file. Activities and codes each come from their own file only.
Exported readExported(app::ZutApp& app) {
    Exported e;
    readPairs(groupTable(app, GroupFile::GroupActivities), "CODE_060", e.activityPairs,
              e.activityGroups);
    readPairs(groupTable(app, GroupFile::GroupDepartments), "CODE_031", e.departmentPairs,
              e.departmentGroups, &e.departments);
    readPairs(groupTable(app, GroupFile::GroupCodes), "CODE_055", e.codePairs, e.codeGroups);
    readCodes(groupTable(app, GroupFile::Activities), {"CODE_060", "CODE_031"},
              {&e.activities, &e.departments});
    readCodes(groupTable(app, GroupFile::Codes), {"CODE_055"}, {&e.codes});
    return e;
}

// One kind of link of a group in the target.
struct LinkKind {
    const char* table;  // "PO061GRP"
    const char* what;   // "aktivnostjo"
    const char* from;   // the query's first line
    const char* where;  // and its second
    const char* codeColumn;
};

// One Cleanup serves all groups of a run, so deleted_ counts every deletion and commit() runs
// once.
class Cleanup {
  public:
    Cleanup(app::ZutApp& app, bool checkOnly, const std::function<void(const std::string&)>& line)
        : app_(app), checkOnly_(checkOnly), line_(line) {}

    template <typename Keep>
    void links(const LinkKind& kind, const std::string& group, std::int64_t groupId,
               const Keep& keep) {
        // The SQL is set again for each group; `for update` locks the group's link rows so that
        // Delete can remove the current one.
        db::TOracleDataSet& query = app_.quDyn4;
        setSql(query, app_.state(), {kind.from, kind.where}, {{"sifra061", kInteger}});
        query.SetVariable("sifra061", groupId);
        query.Open();
        while (!query.Eof()) {
            const std::string code = query.FieldByName(kind.codeColumn).AsString();
            // A true result keeps the link and moves on to the next row.
            if (keep(code)) {
                query.Next();
                continue;
            }
            const std::string link = "povezava grupe " + group + " z " + kind.what + " " + code +
                                     " (" + kind.table + ")";
            // In a check-only run nothing is deleted, so deleted_ stays 0 and commit() does
            // nothing.
            if (checkOnly_) {
                line_("Odvečna " + link + " bi bila izbrisana");
                query.Next();
            } else {
                // After Delete the loop does not call Next.
                query.Delete();
                ++deleted_;
                line_("Izbrisana odvečna " + link);
            }
        }
        query.Close();
    }

    // Commits only when something was deleted; callers do not commit these deletions themselves.
    void commit() {
        if (deleted_ > 0) {
            app_.osOracle.Commit();
        }
    }

  private:
    app::ZutApp& app_;
    bool checkOnly_;
    // Held by reference, so the caller's function must outlive the Cleanup, as it does inside
    // pobrisiOdvecnePovezave.
    const std::function<void(const std::string&)>& line_;
    int deleted_ = 0;
};

}  // namespace

void pobrisiOdvecnePovezave(app::ZutApp& app, const std::string& directory, bool checkOnly,
                            const std::function<void(const std::string&)>& line) {
    const std::string path = general::inDirectory(directory, kGroupsInitFile);
    const auto text = text::readTextFileIfExists(path, "nastavitve grup");
    // Without the init file the function returns before any file is read or any link is touched.
    if (!text) {
        return;
    }
    const GroupsInit init = preberiGrupeInit(text::splitTextLines(*text));
    const Exported e = readExported(app);
    db::TOracleDataSet& groupQuery = app.quDyn3;
    setSql(groupQuery, app.state(), {"select * from vork.ka061grp where code_061=:KODA"},
           {{"KODA", kString}});
    const LinkKind activities{
        "PO061GRP", "aktivnostjo",
        "select grp.rowid,grp.idpo_061,akt.code_060 from vork.po061grp grp,vork.ka060ak0 akt ",
        " where sifra061=:sifra061 and akt.sifra060=grp.sifra060 for update", "CODE_060"};
    const LinkKind departments{
        "PO061SPG", "oddelkom",
        "select spg.rowid,spg.*,org.code_031 from vork.po061spg spg,vork.kr031org org ",
        " where sifra061=:sifra061 and org.sifra031=spg.sifra031 for update", "CODE_031"};
    const LinkKind codes{
        "PO065HC0", "HC-jem",
        "select spg.rowid,spg.idpo_065,org.code_055 from vork.po065hc0 spg,vork.ka055hc0 org ",
        " where sifra061=:sifra061 and org.sifra055=spg.sifra055 for update", "CODE_055"};
    Cleanup cleanup(app, checkOnly, line);
    // Starts at 1, so block 0, which holds the lines before the first "###", is never cleaned.
    for (std::size_t b = 1; b < init.blocks.size(); ++b) {
        const std::string& group = init.blocks[b].grupa;
        if (group.empty()) {
            continue;
        }
        // The group query is closed before its variable is rebound. A group that is missing from
        // KA061GRP gets id 0 and is skipped.
        groupQuery.Close();
        groupQuery.SetVariable("KODA", group);
        groupQuery.Open();
        const std::int64_t groupId =
            groupQuery.Eof() ? 0 : groupQuery.FieldByName("SIFRA061").AsInteger();
        groupQuery.Close();
        if (groupId == 0) {
            continue;
        }
        const tipGrupaStr& block = init.blockOf(group);
        if (e.activityGroups.contains(group)) {
            // Link (G, A7) stays when the file has that pair, when A7 was not exported at all, or
            // when G's block filters A7 out. It goes only when A7 was exported, the pair is absent
            // and the block lets A7 pass.
            cleanup.links(activities, group, groupId, [&](const std::string& code) {
                return e.activityPairs.contains({group, code}) || !e.activities.contains(code) ||
                       !block.activityPasses(code);
            });
        }
        if (e.departmentGroups.contains(group)) {
            // Departments and codes are not filtered by the block, so only the pair and the export
            // of the code decide.
            cleanup.links(departments, group, groupId, [&](const std::string& code) {
                return e.departmentPairs.contains({group, code}) || !e.departments.contains(code);
            });
        }
        if (e.codeGroups.contains(group)) {
            cleanup.links(codes, group, groupId, [&](const std::string& code) {
                return e.codePairs.contains({group, code}) || !e.codes.contains(code);
            });
        }
    }
    cleanup.commit();
}

}  // namespace zut::families
