// TLOBLocator: the handle of a CLOB value. Bound to the variable of an insert or update that
// stores empty_clob() and returns the column into it; after the statement ran, Write puts
// the whole text into that row's column.
#pragma once

#include <memory>
#include <string_view>

#include "db/backend.h"
#include "db/oracle_session.h"

namespace zut::db {

class TLOBLocator {
  public:
    // typeCode is 112 (CLOB), the only kind the program uses.
    TLOBLocator(TOracleSession& session, int typeCode);

    // Points the locator at a stored value; done by the statement it is bound to.
    void attach(std::shared_ptr<LobHandle> value) { value_ = std::move(value); }
    bool attached() const { return value_ != nullptr; }

    // Writes the text (length in characters, as the client API counts; the whole text is
    // written). DatabaseError when the locator points nowhere.
    void Write(std::string_view text, std::size_t lengthInCharacters);
    void Write(std::string_view text) { Write(text, text.size()); }

  private:
    std::shared_ptr<LobHandle> value_;
};

}  // namespace zut::db
