/*
 * Indexes a detail table by the trimmed value of one field: one pass files each row's record
 * number under its key, each lookup marks its group as asked for, and notAskedFor gathers the rows
 * of every group never looked up.
 */
#include "families/detail_groups.h"

#include <algorithm>

#include "text/trim.h"

namespace zut::families {

DetailGroups::DetailGroups(dbf::TXBase& table, const std::string& field) {
    const int number = table.GetFieldNumberFromName(field);
    table.GotoBOF();
    while (!table.Eof()) {
        const std::string key(text::trimRight(table.GetFieldByNumber(number)));
        // Rows of one key need not stand together; a key met again later adds to its earlier
        // group.
        groups_[key].records.push_back(table.Recno());
        table.GotoNext();
    }
    table.GotoBOF();
}

const std::vector<std::uint32_t>& DetailGroups::poisciSkupino(const std::string& key) {
    const auto found = groups_.find(key);
    if (found == groups_.end()) {
        return empty_;
    }
    found->second.askedFor = true;
    return found->second.records;
}

std::vector<std::uint32_t> DetailGroups::notAskedFor() const {
    std::vector<std::uint32_t> records;
    for (const auto& [key, group] : groups_) {
        if (!group.askedFor) {
            records.insert(records.end(), group.records.begin(), group.records.end());
        }
    }
    // Sorted because the map's order is arbitrary, while record numbers rise in file order.
    std::sort(records.begin(), records.end());
    return records;
}

}  // namespace zut::families
