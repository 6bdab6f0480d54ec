/*
 * Refuses every type code but 112, and refuses writes until a value is attached.
 */
#include "db/lob_locator.h"

#include "db/database_error.h"

namespace zut::db {

TLOBLocator::TLOBLocator(TOracleSession& /*session*/, int typeCode) {
    if (typeCode != 112) {
        throw DatabaseError("ORA-22275: invalid LOB locator specified");
    }
}

void TLOBLocator::Write(std::string_view text, std::size_t /*lengthInCharacters*/) {
    // Same ORA-22275 as construction when attach() never ran.
    if (!value_) {
        throw DatabaseError("ORA-22275: invalid LOB locator specified");
    }
    value_->write(text);
}

}  // namespace zut::db
