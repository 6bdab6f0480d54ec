/*
 * Parses the trimmed init lines into blocks and answers which activities pass a block. A "###"
 * line opens a new block whose next line is the header; after "POLJA", lines are ignored up to the
 * next "###".
 */
#include "families/groups/groups_init.h"

#include <algorithm>

#include "text/trim.h"

namespace zut::families {
bool tipGrupaStr::filtersActivities() const {
    // {"*"} does not filter, while {"*", "A1"} does, and then "*" is just an ordinary item.
    return !aktivnosti.empty() && !(aktivnosti.size() == 1 && aktivnosti.front() == "*");
}

bool tipGrupaStr::activityPasses(const std::string& code) const {
    return !filtersActivities() ||
           std::find(aktivnosti.begin(), aktivnosti.end(), code) != aktivnosti.end();
}

const tipGrupaStr& GroupsInit::blockOf(const std::string& code) const {
    static const tipGrupaStr kNone;
    if (blocks.empty()) {
        return kNone;
    }
    const auto last = blocks.end() - 1;
    // The search leaves out the last block, so with no match, or with the match in the last block,
    // the last block is returned. Empty blocks give a static default block.
    const auto found = std::find_if(blocks.begin(), last,
                                    [&code](const tipGrupaStr& b) { return b.grupa == code; });
    return found == last ? *last : *found;
}

GroupsInit preberiGrupeInit(const std::vector<std::string>& lines) {
    GroupsInit init;
    // Block 0 always exists; the first line of the text is its header.
    init.blocks.emplace_back();
    bool header = true;
    bool fields = false;  // after "POLJA": ignored up to the next block
    for (const std::string& raw : lines) {
        const std::string line(text::trim(raw));
        if (line == "###") {
            init.blocks.emplace_back();
            header = true;
            fields = false;
            continue;
        }
        if (fields) {
            continue;
        }
        tipGrupaStr& block = init.blocks.back();
        if (header) {
            // "G12 STORITVE" gives grupa "G12" and storitve true. An empty line still uses up the
            // header and leaves grupa empty.
            block.grupa = line.substr(0, line.find(' '));
            block.storitve = line.find("STORITVE") != std::string::npos;
            header = false;
        } else if (line == "POLJA") {
            fields = true;
        } else if (!line.empty()) {
            block.aktivnosti.push_back(line);
        }
    }
    // Only a trailing block after at least one other block is dropped; block 0 is always kept.
    if (init.blocks.size() > 1 && init.blocks.back().grupa.empty()) {
        init.blocks.pop_back();
    }
    for (const tipGrupaStr& block : init.blocks) {
        init.seznamGrup.push_back(block.grupa);
    }
    return init;
}

std::string groupListForQuery(const GroupsInit& init) {
    // {"G1", "", "G2"} gives ",G1,G2,", and no groups gives ",".
    std::string list = ",";
    for (const std::string& code : init.seznamGrup) {
        if (!code.empty()) {
            list += code + ",";
        }
    }
    return list;
}

}  // namespace zut::families
