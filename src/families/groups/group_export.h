// The groups' export proper: the groups an init text names, read from the session's database
// into the ten files of the groups, already open and empty. Each activity, service of an
// activity, code definition and link between codes is written once, whatever number of groups
// or links lead to it; the walk through the links between codes ends on a cycle, and keeps no
// call per level of a chain, so that no chain is too long for it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/zut_app.h"
#include "db/oracle_dataset.h"
#include "families/family_preparation.h"
#include "families/groups/groups_files.h"
#include "families/groups/groups_init.h"

namespace zut::families {

class GroupExport {
  public:
    // Sets the statements (on the application's query objects) once for the run; `out` holds
    // the ten files and accounts for what did not arrive whole. Both must outlive the export.
    GroupExport(app::ZutApp& app, FamilyPreparation& out, const GroupsInit& init);

    // Every group of the init text that the database has, in the order the database gives
    // them, with what belongs to it. Gives the number of groups written. Database errors
    // pass through; the rows written before them stay in the files.
    long long run();

    // zapisiHC: the code definition on the query's current row, with its laboratory settings
    // and, when it has them, its services; nothing when the code has been written already.
    void zapisiHC(const db::TOracleDataSet& code);

    // zapisiHCpovezave: the code of the id, then each link below it not yet written, its
    // member's code and, in the same way, the links below the member, depth first in the
    // order the database gives the links.
    void zapisiHCpovezave(std::int64_t id);

  private:
    // A link between codes read ahead: its file values and its member's id.
    struct CodeLink {
        std::vector<std::string> values;
        std::pair<std::string, std::string> key;  // (CODEN055, CODE_055), trimmed
        std::int64_t member = 0;
    };
    using Fixed = std::vector<std::pair<std::string, std::string>>;
    enum class DateForm { WithoutDots, AsRead };

    void writeGroup();
    void writeActivities(std::int64_t id, const tipGrupaStr& block);
    void writeActivityServices(const std::string& activity, std::int64_t id);
    void writeGroupLinks(const std::string& group, std::int64_t id, const tipGrupaStr& block);
    void writeDepartments(const std::string& group, std::int64_t id);
    void writeCodes(const std::string& group, std::int64_t id);
    // zapisiHC on the first row of the code of the id, when there is one.
    void writeCodeOf(std::int64_t id);
    std::vector<CodeLink> linksBelow(std::int64_t id);

    void write(GroupFile file, const std::vector<std::string>& values);
    // The values of a file's fields from the query's current row: each from the column of the
    // same name, those of `fixed` as given, DATUMIPL from the date text DATIPL.
    std::vector<std::string> valuesOf(const db::TOracleDataSet& query,
                                      const std::vector<std::string>& fields, const Fixed& fixed,
                                      DateForm dates = DateForm::WithoutDots);
    const std::vector<int>& columnsOf(const db::TOracleDataSet& query,
                                      const std::vector<std::string>& fields);

    app::ZutApp& app_;
    FamilyPreparation& out_;
    const GroupsInit& init_;
    db::TOracleDataSet& groups_;
    db::TOracleDataSet& activities_;
    db::TOracleDataSet& links_;
    db::TOracleDataSet& departments_;
    db::TOracleDataSet& groupCodes_;
    db::TOracleDataSet& groupCodeDefinitions_;
    db::TOracleDataSet& activityServices_;
    db::TOracleDataSet& oneCode_;
    db::TOracleDataSet& laboratory_;
    db::TOracleDataSet& codeServices_;
    db::TOracleDataSet& codeId_;
    db::TOracleDataSet& codeLinks_;

    // What has been written in this run, by key.
    std::set<std::string> writtenActivities_;
    std::set<std::pair<std::string, std::string>> writtenActivityServices_;
    std::set<std::string> writtenCodes_;
    std::set<std::pair<std::string, std::string>> writtenCodeLinks_;

    // Where the fields of a file are in a query's row, found at its first row.
    struct Columns {
        const db::TOracleDataSet* query;
        const std::vector<std::string>* fields;
        std::vector<int> columns;
    };
    std::vector<Columns> columns_;
};

}  // namespace zut::families
