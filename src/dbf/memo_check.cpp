/*
 * Finds the memo fields (type M) of the open table, then moves through every record from 1 to the
 * record count, reading each memo field and throwing on the first damage it reports. The record
 * pointer is put back where it started both on that throw and when the walk ends.
 */
#include "dbf/memo_check.h"

#include <vector>

namespace zut::dbf {

void checkMemoFile(TXBase& table) {
    if (!table.Active()) {
        throw EXBaseException(xberr::NotOpen, xbaseErrorText(xberr::NotOpen, {}, table.Filename()));
    }
    std::vector<int> memoFields;
    for (int field = 1; field <= table.FieldCount(); ++field) {
        if (table.GetFieldType(field) == TFieldType::xbfMemo) {
            memoFields.push_back(field);
        }
    }
    if (memoFields.empty()) {
        return;
    }
    // Kept so that both exits can return here; when a move is refused, the Internal error leaves
    // the pointer where the refusal left it.
    const std::uint32_t start = table.Recno();
    for (std::uint32_t record = 1; record <= table.RecordCount(); ++record) {
        table.GotoRecord(record);
        // GotoRecord returns without a word when OnChanging refuses, so comparing the pointer is
        // the only way to see it.
        if (table.Recno() != record) {
            throw ZutError(ErrorKind::Internal,
                           "the memo check of " + table.Filename() + " could not move to record " +
                               std::to_string(record) + ": OnChanging refused it");
        }
        for (const int field : memoFields) {
            const std::string damage = table.readMemoField(field).damage;
            if (!damage.empty()) {
                // Taken before the pointer moves back, while the damaged record is still the
                // current one.
                ErrorPlace place = table.memoFieldPlace(field);
                table.GotoRecord(start);
                throw EXBaseException(xberr::Damaged,
                                      xbaseErrorText(xberr::Damaged, damage, table.Filename()),
                                      std::move(place));
            }
        }
    }
    table.GotoRecord(start);
}

}  // namespace zut::dbf
