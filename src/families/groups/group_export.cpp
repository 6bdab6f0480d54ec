/*
 * Writes the groups' DBF files for a list of groups through FamilyPreparation::writeValues. run()
 * walks the groups query, and for each group writeGroup writes its row, then its activities (with
 * services when its block asks), its activity links, its departments and, for types H, L and T,
 * its codes with their laboratory settings, services and tree of code links. Each query is one of
 * the app's shared datasets, set once in the constructor and reopened with a newly bound value for
 * each item. Sets of written keys kept for the whole run stop activities, services, codes and code
 * links from being written twice.
 */
#include "families/groups/group_export.h"

#include <algorithm>

#include "error/zut_error.h"
#include "families/family_sql.h"
#include "families/groups/group_dates.h"
#include "text/trim.h"

namespace zut::families {
namespace {

// The fields of each file after POPRAVI, in the order of the file.
const std::vector<std::string> kGroupFields = {"CODE_061", "DESC_061", "LEVEL231",
                                               "EMPTY061", "TYPE_061", "STAT_061",
                                               "SIFRA038", "DATUMIPL", "USER_IPL"};
// valuesOf matches these field names with the query's columns; fields such as CODE_031 come from a
// joined table, and DATUMIPL is read from the DATIPL column.
const std::vector<std::string> kActivityFields = {
    "CODE_060", "CODE_031", "SIFR1061", "TIP__060", "OPIS_060", "TIPIZ060", "DOD__060",
    "IZVID060", "TRAJ_060", "SOCT_060", "CASE_060", "SSIF_NE4", "PREV_060", "EXSTC060",
    "STAT_060", "TR_TP060", "TR_PA060", "TRTPR060", "TRTEX060", "TRTAD060", "TEZ__060",
    "TTER_060", "INFO_060", "SIFR2060", "DATUMIPL", "USER_IPL"};
const std::vector<std::string> kGroupActivityFields = {"CODE_061", "CODE_060", "DATUMIPL",
                                                       "USER_IPL"};
const std::vector<std::string> kDepartmentFields = {"CODE_061", "CODE_031", "ORDR_061", "PERF_061",
                                                    "LABG_061", "DATUMIPL", "USER_IPL"};
const std::vector<std::string> kGroupCodeFields = {"CODE_061", "ORDIN065", "CODE_055",
                                                   "CARD_065", "DATUMIPL", "USER_IPL"};
const std::vector<std::string> kCodeLinkFields = {"CODE_055", "CODEN055", "ORDIN055",
                                                  "CARD_055", "DATUMIPL", "USER_IPL"};
const std::vector<std::string> kCodeFields = {
    "KONC_055", "STRU_055", "SIFRA000", "TYPE_055", "VALID055", "DESC_055", "STAT_055", "CODE_055",
    "INFO_055", "CRIT_055", "COTX_055", "COTXD055", "COTXL055", "DATUMIPL", "USER_IPL"};
// CODE_060 is not read from the services query: writeActivityServices gives it as a fixed value.
const std::vector<std::string> kActivityServiceFields = {
    "CODE_060", "CODE_011", "KOL1_062", "STAT_062", "OBV__110",
    "DAY__231", "TYPE_231", "TYPES231", "DATUMIPL", "USER_IPL"};
const std::vector<std::string> kLaboratoryFields = {
    "IZVID055",  "SSIF_GP1", "REF__055", "REFMI055", "REFMA055", "VRMIN055", "VRMAX055",
    "VRED_055",  "TOL__055", "OPOZ_055", "PREV_055", "STIZP055", "STDEC055", "CODE_055",
    "RESUL055",  "SIFRA031", "SIFRA",    "INSTRU",   "INSTR",    "LAB",      "ULAB",
    "TIP_IZPIS", "SK_IZPIS", "RSIFRA",   "PIKE",     "RED",      "VKLOP",    "RMIMO055",
    "RMAMO055",  "RMIZE055", "RMAZE055", "SIFRA069", "DATUMIPL", "USER_IPL"};
const std::vector<std::string> kCodeServiceFields = {"CODE_055", "SIFRA062", "KOL1_062", "STAT_062",
                                                     "DATUMIPL", "USER_IPL", "CODE_011"};

// Returns references to these same vectors every time, which matters because columnsOf keys its
// cache by the vector's address.
const std::vector<std::string>& fieldsOf(GroupFile file) {
    switch (file) {
        case GroupFile::Groups: return kGroupFields;
        case GroupFile::Activities: return kActivityFields;
        case GroupFile::GroupActivities: return kGroupActivityFields;
        case GroupFile::GroupDepartments: return kDepartmentFields;
        case GroupFile::GroupCodes: return kGroupCodeFields;
        case GroupFile::CodeLinks: return kCodeLinkFields;
        case GroupFile::Codes: return kCodeFields;
        case GroupFile::ActivityServices: return kActivityServiceFields;
        case GroupFile::LaboratorySettings: return kLaboratoryFields;
        case GroupFile::CodeServices: return kCodeServiceFields;
    }
    // Reached only by a value outside the enumerators, since every case returns.
    throw ZutError(ErrorKind::Internal, "a groups' file without fields");
}

// Codes are trimmed before they are compared or used as keys, so the padded and unpadded forms of
// one code count as one.
std::string trimmed(const db::TOracleDataSet& query, std::string_view column) {
    return std::string(text::trim(query.FieldByName(column).AsString()));
}

// Only groups of these types carry medical codes.
bool carriesCodes(const std::string& type) {
    return type == "H" || type == "L" || type == "T";
}

}  // namespace

// Each member works on one of the app's shared datasets; setSql closes each one, replaces its text
// and declares its variables, so whatever those datasets held before is gone.
GroupExport::GroupExport(app::ZutApp& app, FamilyPreparation& out, const GroupsInit& init)
    : app_(app),
      out_(out),
      init_(init),
      groups_(app.quDyn),
      activities_(app.quDyn1),
      links_(app.quDyn2),
      departments_(app.quDyn3),
      groupCodes_(app.quDyn4),
      groupCodeDefinitions_(app.quDyn5),
      activityServices_(app.quDyn6),
      oneCode_(app.quDyn7),
      laboratory_(app.quDyn8),
      codeServices_(app.quDyn9),
      codeId_(app.quDyn10),
      codeLinks_(app.quDyn11) {
    const app::RunState& s = app.state();
    // The list of groups is bound, never placed in the text: a code is found as a whole item
    // between commas, and a quote in it cannot end the text.
    setSql(groups_, s,
           {"select grp.*,to_char(grp.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.ka061grp "
            "grp where code_061 is not null and instr(:seznam, ','||code_061||',')>0"},
           {{"seznam", kString}});
    // Each activity of the group appears once through the group by sifra060; the outer join keeps
    // an activity without a department, with an empty code_031; rows are ordered by stat_060
    // descending.
    setSql(activities_, s,
           {"select ak.*,to_char(ak.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl,odd.code_031 from "
            "vork.ka060ak0 ak,vork.kr031org odd",
            "  where sifra060 in ",
            "    ( select sifra060 from vork.po061grp where sifra061=:grupa group by sifra060)",
            "   and odd.sifra031(+)=ak.sifra031   order by ak.stat_060 desc"},
           {{"grupa", kInteger}});
    // The same activities as the query above, reading only the code, date and user that a
    // group-activity row carries.
    setSql(links_, s,
           {"select code_060,to_char(datumipl,'DD.MM.YYYY HH24:MI:SS') datipl,user_ipl from "
            "vork.ka060ak0 where sifra060 in ",
            "(select sifra060 from vork.po061grp where sifra061=:grupa group by sifra060) "},
           {{"grupa", kInteger}});
    // The inner join drops a department row whose sifra031 has no row in kr031org.
    setSql(departments_, s,
           {"select po.ORDR_061, po.PERF_061, po. LABG_061,to_char(po.datumipl,'DD.MM.YYYY "
            "HH24:MI:SS') datipl,po.user_ipl,odd.code_031",
            "   from vork.po061spg po,vork.kr031org odd",
            "       where po.sifra061=:grupa and odd.sifra031=po.sifra031"},
           {{"grupa", kInteger}});
    setSql(groupCodes_, s,
           {"select po.ORDIN065, po.CARD_065,po.SIFRA055,to_char(po.datumipl,'DD.MM.YYYY "
            "HH24:MI:SS') datipl,po.user_ipl,hc.code_055",
            "   from vork.po065hc0 po,vork.ka055hc0 hc",
            "       where po.sifra061=:grupa and hc.sifra055=po.sifra055"},
           {{"grupa", kInteger}});
    // The group's own codes and, one level down, the codes linked to them in po055shc, each once
    // through the group by; deeper links are followed by zapisiHCpovezave.
    setSql(groupCodeDefinitions_, s,
           {"select hc.*,to_char(hc.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.ka055hc0 hc",
            "  where sifra055 in (select sifra055 from",
            "      (select sifra055 from vork.po065hc0 where sifra061=:grupa", "       union",
            "       select sifna055 from vork.po055shc where sifra055 in",
            "          (select sifra055 from vork.po065hc0 where sifra061=:grupa)",
            "      ) vsiHc  group by sifra055) order by stat_055 desc"},
           {{"grupa", kInteger}});
    setSql(activityServices_, s,
           {"select hc.*,to_char(hc.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl,sto.code_011 from "
            "vork.ka062nhc hc,vork.ka011nhc sto",
            "where sifra060=:AKTIVNOST and sto.sifra011=hc.sifra011 order by stat_062 desc"},
           {{"AKTIVNOST", kInteger}});
    setSql(oneCode_, s,
           {"select hc.*,to_char(hc.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.ka055hc0 "
            "hc where hc.sifra055=:sifra055 order by stat_055 desc"},
           {{"sifra055", kInteger}});
    setSql(laboratory_, s,
           {"select lab.*,to_char(lab.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
            "vork.ka055lab lab where sifra055=:sifra055"},
           {{"sifra055", kInteger}});
    setSql(codeServices_, s,
           {"select ka062nhh.*,to_char(ka062nhh.datumipl,'DD.MM.YYYY HH24:MI:SS') "
            "datipl,vork.ka011nhc.code_011 from vork.ka062nhh ,vork.ka011nhc ",
            "  where sifra055=:sifra055 and ka011nhc.sifra011=ka062nhh.sifra011 order by "
            "stat_062 desc"},
           {{"sifra055", kInteger}});
    setSql(codeId_, s,
           {"select sifra055 from vork.ka055hc0 where code_055=:code_055 order by stat_055 desc"},
           {{"code_055", kString}});
    // Links whose parent (sifna055) is the bound code: CODE_055 is the member's code, CODEN055 the
    // parent's, and sifra055 the member the walk goes on to.
    setSql(codeLinks_, s,
           {"select to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl,po.user_ipl, "
            "po.sifra055,po.ordin055,card_055,hc1.code_055 code_055,hc2.code_055  coden055",
            "from vork.po055shc po, vork.ka055hc0 hc1,vork.ka055hc0 hc2",
            "where po.sifna055=:sifna055",
            "and hc1.sifra055=po.sifra055 and hc2.sifra055=po.sifna055"},
           {{"sifna055", kInteger}});
}

long long GroupExport::run() {
    groups_.Close();
    // The group list is bound once per run; each group row found drives all the writing for that
    // group.
    groups_.SetVariable("seznam", groupListForQuery(init_));
    groups_.Open();
    long long written = 0;
    for (; !groups_.Eof(); groups_.Next()) {
        writeGroup();
        // Progress shows the groups written so far; processEvents lets the window repaint between
        // groups.
        app_.port().progress("KA061GRP", ++written, 0);
        app_.port().processEvents();
    }
    groups_.Close();
    return written;
}

void GroupExport::writeGroup() {
    // groups_ stays on this row through all the nested writers, which use only other datasets; the
    // group row is written before every file that hangs on it.
    const std::string group = trimmed(groups_, "CODE_061");
    const std::int64_t id = groups_.FieldByName("SIFRA061").AsInteger();
    write(GroupFile::Groups, valuesOf(groups_, kGroupFields, {}));
    const tipGrupaStr& block = init_.blockOf(group);
    writeActivities(id, block);
    writeGroupLinks(group, id, block);
    writeDepartments(group, id);
    if (carriesCodes(trimmed(groups_, "TYPE_061"))) {
        writeCodes(group, id);
    }
}

void GroupExport::writeActivities(std::int64_t id, const tipGrupaStr& block) {
    activities_.Close();
    activities_.SetVariable("grupa", id);
    for (activities_.Open(); !activities_.Eof(); activities_.Next()) {
        const std::string activity = trimmed(activities_, "CODE_060");
        if (!block.activityPasses(activity)) {
            continue;
        }
        // writtenActivities_ lasts for the whole run, so an activity shared by two groups is
        // written once; the block's filter still applies for each group.
        if (writtenActivities_.insert(activity).second) {
            write(GroupFile::Activities, valuesOf(activities_, kActivityFields, {}));
        }
        // A block that asks for services gets them even for an activity an earlier group
        // without services has already written; each pair is still written once.
        if (block.storitve) {
            writeActivityServices(activity, activities_.FieldByName("SIFRA060").AsInteger());
        }
    }
    activities_.Close();
}

void GroupExport::writeActivityServices(const std::string& activity, std::int64_t id) {
    activityServices_.Close();
    activityServices_.SetVariable("AKTIVNOST", id);
    for (activityServices_.Open(); !activityServices_.Eof(); activityServices_.Next()) {
        // The key pairs the activity code with the trimmed CODE_011, so one service is written
        // once for each activity it belongs to.
        if (writtenActivityServices_.emplace(activity, trimmed(activityServices_, "CODE_011"))
                .second) {
            write(GroupFile::ActivityServices,
                  valuesOf(activityServices_, kActivityServiceFields, {{"CODE_060", activity}}));
        }
    }
    activityServices_.Close();
}

void GroupExport::writeGroupLinks(const std::string& group, std::int64_t id,
                                  const tipGrupaStr& block) {
    links_.Close();
    links_.SetVariable("grupa", id);
    for (links_.Open(); !links_.Eof(); links_.Next()) {
        // This is the same block filter as in writeActivities, so a link row names only an
        // activity the block lets through; link rows are not deduplicated, giving one for each
        // group and activity.
        if (block.activityPasses(trimmed(links_, "CODE_060"))) {
            // The link carries its activity's date as the database writes it.
            write(GroupFile::GroupActivities,
                  valuesOf(links_, kGroupActivityFields, {{"CODE_061", group}}, DateForm::AsRead));
        }
    }
    links_.Close();
}

void GroupExport::writeDepartments(const std::string& group, std::int64_t id) {
    departments_.Close();
    departments_.SetVariable("grupa", id);
    for (departments_.Open(); !departments_.Eof(); departments_.Next()) {
        write(GroupFile::GroupDepartments,
              valuesOf(departments_, kDepartmentFields, {{"CODE_061", group}}));
    }
    departments_.Close();
}

void GroupExport::writeCodes(const std::string& group, std::int64_t id) {
    // Code definitions, the group's codes and those one link down, are written before the
    // group-code rows and their link walks.
    groupCodeDefinitions_.Close();
    groupCodeDefinitions_.SetVariable("grupa", id);
    for (groupCodeDefinitions_.Open(); !groupCodeDefinitions_.Eof(); groupCodeDefinitions_.Next()) {
        zapisiHC(groupCodeDefinitions_);
    }
    groupCodeDefinitions_.Close();
    groupCodes_.Close();
    groupCodes_.SetVariable("grupa", id);
    for (groupCodes_.Open(); !groupCodes_.Eof(); groupCodes_.Next()) {
        write(GroupFile::GroupCodes,
              valuesOf(groupCodes_, kGroupCodeFields, {{"CODE_061", group}}));
        // Each group code then gets its whole tree of links; zapisiHC skips codes met along it
        // that were already written.
        zapisiHCpovezave(groupCodes_.FieldByName("SIFRA055").AsInteger());
    }
    groupCodes_.Close();
}

void GroupExport::zapisiHC(const db::TOracleDataSet& code) {
    const std::string codeText = code.FieldByName("CODE_055").AsString();
    // The trimmed code is the key, but codeText stays untrimmed for the lookup and for the
    // CODE_055 values below.
    if (!writtenCodes_.insert(std::string(text::trim(codeText))).second) {
        return;
    }
    write(GroupFile::Codes, valuesOf(code, kCodeFields, {}));
    // The settings and services hang on the code's active row, the first by status.
    codeId_.Close();
    codeId_.SetVariable("code_055", codeText);
    codeId_.Open();
    // A code text with no row gives no settings and no services, though the code row itself has
    // been written.
    if (codeId_.Eof()) {
        codeId_.Close();
        return;
    }
    const std::int64_t id = codeId_.FieldByName("SIFRA055").AsInteger();
    codeId_.Close();
    laboratory_.Close();
    laboratory_.SetVariable("sifra055", id);
    laboratory_.Open();
    // Only the first laboratory row is written; code services follow only when such a row exists.
    const bool laboratory = !laboratory_.Eof();
    if (laboratory) {
        write(GroupFile::LaboratorySettings,
              valuesOf(laboratory_, kLaboratoryFields, {{"CODE_055", codeText}}));
    }
    laboratory_.Close();
    if (!laboratory) {
        return;
    }
    codeServices_.Close();
    codeServices_.SetVariable("sifra055", id);
    for (codeServices_.Open(); !codeServices_.Eof(); codeServices_.Next()) {
        write(GroupFile::CodeServices,
              valuesOf(codeServices_, kCodeServiceFields, {{"CODE_055", codeText}}));
    }
    codeServices_.Close();
}

void GroupExport::zapisiHCpovezave(std::int64_t id) {
    // Each level's links are read ahead into a frame of this list, so that a level costs a
    // frame here and no call: the order is that of a call per level, and a link already
    // written is not followed again, which ends a cycle.
    struct Frame {
        std::vector<CodeLink> links;
        std::size_t next = 0;
    };
    // The starting code is written before its links, as each member code is written before its own
    // links below.
    writeCodeOf(id);
    std::vector<Frame> frames;
    frames.push_back({linksBelow(id)});
    while (!frames.empty()) {
        Frame& frame = frames.back();
        // A frame whose links are used up is dropped, returning to the level above.
        if (frame.next == frame.links.size()) {
            frames.pop_back();
            continue;
        }
        // The link is moved out and next is advanced before the push_back below, which may move
        // the frames and leave frame referring to nothing.
        CodeLink link = std::move(frame.links[frame.next++]);
        // With A linked to B and B back to A, link (A,B) is written and B's frame read, then link
        // (B,A) is written and A's frame read; (A,B) is already in the set, so the walk ends.
        if (!writtenCodeLinks_.insert(link.key).second) {
            continue;
        }
        write(GroupFile::CodeLinks, link.values);
        writeCodeOf(link.member);
        frames.push_back({linksBelow(link.member)});
    }
}

// zapisiHC uses codeId_, laboratory_ and codeServices_ but never oneCode_, so oneCode_ stays on
// its row while zapisiHC reads it.
void GroupExport::writeCodeOf(std::int64_t id) {
    oneCode_.Close();
    oneCode_.SetVariable("sifra055", id);
    oneCode_.Open();
    if (!oneCode_.Eof()) {
        zapisiHC(oneCode_);
    }
    oneCode_.Close();
}

std::vector<GroupExport::CodeLink> GroupExport::linksBelow(std::int64_t id) {
    // All rows are read and codeLinks_ is closed before returning, because the same dataset serves
    // every level and is reopened for the next one while these links are still being walked.
    std::vector<CodeLink> links;
    codeLinks_.Close();
    codeLinks_.SetVariable("sifna055", id);
    for (codeLinks_.Open(); !codeLinks_.Eof(); codeLinks_.Next()) {
        CodeLink link;
        link.values = valuesOf(codeLinks_, kCodeLinkFields, {});
        // The key is the trimmed pair of parent code and member code, so one pair is walked once
        // however many groups reach it.
        link.key = {trimmed(codeLinks_, "CODEN055"), trimmed(codeLinks_, "CODE_055")};
        link.member = codeLinks_.FieldByName("SIFRA055").AsInteger();
        links.push_back(std::move(link));
    }
    codeLinks_.Close();
    return links;
}

void GroupExport::write(GroupFile file, const std::vector<std::string>& values) {
    // The mark is empty, and the values line up by position with the file's field list, the same
    // vector valuesOf was given.
    out_.writeValues(groupTable(app_, file), fieldsOf(file), values, "");
}

const std::vector<int>& GroupExport::columnsOf(const db::TOracleDataSet& query,
                                               const std::vector<std::string>& fields) {
    // The cache is keyed by the addresses of the query and the field list and searched in order;
    // it relies on a query's columns not changing, and each query text is set only in the
    // constructor.
    for (const Columns& known : columns_) {
        if (known.query == &query && known.fields == &fields) {
            return known.columns;
        }
    }
    Columns found{&query, &fields, {}};
    for (const std::string& field : fields) {
        // DATUMIPL is read from the DATIPL alias, the to_char text; an absent column is kept as
        // -1, so only a field actually read from it fails.
        const std::string column = field == "DATUMIPL" ? "DATIPL" : field;
        int at = -1;
        for (int c = 0; c < query.FieldCount() && at < 0; ++c) {
            if (query.FieldName(c) == column) {
                at = c;
            }
        }
        found.columns.push_back(at);
    }
    columns_.push_back(std::move(found));
    // The reference points into columns_ and holds only until another pair is added; valuesOf uses
    // it before that can happen.
    return columns_.back().columns;
}

std::vector<std::string> GroupExport::valuesOf(const db::TOracleDataSet& query,
                                               const std::vector<std::string>& fields,
                                               const Fixed& fixed, DateForm dates) {
    const std::vector<int>& columns = columnsOf(query, fields);
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A fixed value wins over the query, so a field the query lacks, such as CODE_061 in the
        // links, is allowed.
        const auto given = std::find_if(fixed.begin(), fixed.end(),
                                        [&](const auto& f) { return f.first == fields[i]; });
        if (given != fixed.end()) {
            values.push_back(given->second);
            continue;
        }
        // The error names the file by the first field of its list.
        if (columns[i] < 0) {
            throw ZutError(ErrorKind::Internal,
                           "the query of " + fields.front() + " has no column " + fields[i]);
        }
        std::string value = query.Field(columns[i]).AsString();
        // "05.03.2021 00:00:00" becomes "05032021"; with DateForm::AsRead the dotted text is kept
        // as read.
        if (fields[i] == "DATUMIPL" && dates == DateForm::WithoutDots) {
            value = datumZaDBF(value);
        }
        values.push_back(std::move(value));
    }
    return values;
}

}  // namespace zut::families
