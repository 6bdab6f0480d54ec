// The groups init text (xg_grupe.str, or the export page's memo): which groups travel and how
// much of each. Blocks are opened by lines "###"; a block's first line names the group (its
// first word) and asks for its activities' services when it holds "STORITVE"; the lines after
// it name the activities the group is limited to, up to a line "POLJA".
#pragma once

#include <string>
#include <vector>

namespace zut::families {

// One block of the init text.
struct tipGrupaStr {
    std::string grupa;                    // the group code, the header's first word
    bool storitve = false;                // the header holds "STORITVE"
    std::vector<std::string> aktivnosti;  // the activity codes, in the order of their lines

    // Whether the activity travels with the group: every activity when the block names none or
    // only "*"; otherwise one the block names, as a whole item ("A10" lets A10 pass, never A1
    // or A100).
    bool activityPasses(const std::string& code) const;
    // The block limits its group's activities.
    bool filtersActivities() const;
};

struct GroupsInit {
    // Block 0 (the lines before the first "###"), then one block per "###" line; a trailing
    // block without a group is dropped. As many blocks as the text holds.
    std::vector<tipGrupaStr> blocks;
    // seznamGrup: the group of every block, in block order (an empty header gives an empty
    // item).
    std::vector<std::string> seznamGrup;

    // The block of a group: the first block whose group is `code`, among all but the last;
    // the last block otherwise.
    const tipGrupaStr& blockOf(const std::string& code) const;
};

// preberiGrupeInit: the init text, a line each (trimmed before they are read).
GroupsInit preberiGrupeInit(const std::vector<std::string>& lines);

// The list of groups as the groups query takes it: ",G1,G2," (every code between commas, so
// that a code is found as a whole item only).
std::string groupListForQuery(const GroupsInit& init);

}  // namespace zut::families
