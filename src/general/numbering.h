// The numbers of the auto-numbered column of inserted rows, drawn with the structure's
// statement. Three kinds: a sequence (NEXTVAL, or the block of GETSEQUENCE) drawn once per
// inserted row; a maximum (MAX(...)) read once before the rows and counted on by one per
// inserted row. A number whose insert failed is used again by the next new row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/zut_app.h"

namespace zut::general {

class Numbering {
  public:
    enum class Kind { None, Sequence, Maximum };

    // Sets the statement on `query` and finds its kind; the maximum kind runs it now. False,
    // with the message shown, when the statement is of no kind or fails: the import ends.
    bool prepare(app::ZutApp& app, db::TOracleDataSet& query, const std::string& poljeAuto,
                 const std::string& sekAuto);

    Kind kind() const { return kind_; }

    // The number for the next inserted row. A sequence number below 1 shows
    // " AUTOMATSKO ŠTEVILČENJE NE DELA !" with the statement, sets the stop request and gives
    // nothing.
    std::optional<std::int64_t> number(app::ZutApp& app);

    // The number was taken by a successful insert; the next row needs a new one.
    void used();

  private:
    Kind kind_ = Kind::None;
    bool block_ = false;  // GETSEQUENCE: a block assigning :naslednji
    db::TOracleDataSet* query_ = nullptr;
    std::optional<std::int64_t> drawn_;
};

}  // namespace zut::general
