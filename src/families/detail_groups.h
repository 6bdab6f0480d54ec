// poisciSkupino over an index of a detail file built once per run. The detail rows of a family
// stand grouped by their header's key; the index maps every key to its rows in file order, so
// each header finds its group at once, wherever it stands: a header without detail rows, or a
// group out of place, costs no later header its rows, and no row is searched for from the
// start of the file. Rows that no header of the run asked for are told at the end.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "dbf/txbase.h"

namespace zut::families {

class DetailGroups {
  public:
    // Reads `field` of every row of the open table (trailing blanks dropped, as rows are
    // compared). The table's position is left at its first row.
    DetailGroups(dbf::TXBase& table, const std::string& field);

    // poisciSkupino: the records (1-based) of the group `key`, in file order; empty when the
    // file has none. The records are counted as asked for.
    const std::vector<std::uint32_t>& poisciSkupino(const std::string& key);

    // Records of groups that no header asked for, in file order.
    std::vector<std::uint32_t> notAskedFor() const;

  private:
    struct Group {
        std::vector<std::uint32_t> records;
        bool askedFor = false;
    };
    std::unordered_map<std::string, Group> groups_;
    std::vector<std::uint32_t> empty_;
};

}  // namespace zut::families
