// Which database errors end a run: those after which no further row can be written.
#include <gtest/gtest.h>

#include "db/database_error.h"

namespace zut::db {
namespace {

// Only failures after which no row can be written end the run. The last case shows that a code
// counts only at the start of the message, not when it appears later in the text.
TEST(DatabaseErrorTest, AFullOrFailingStoreOrALostConnectionEndsTheRunARowsOwnErrorDoesNot) {
    const struct {
        const char* message;
        bool ends;
    } cases[] = {
        {"ORA-01653: unable to extend table (database or disk is full)", true},
        {"ORA-01114: IO error writing block to file (disk I/O error)", true},
        {"ORA-01536: space quota exceeded for tablespace 'USERS'", true},
        {"ORA-03113: end-of-file on communication channel", true},
        {"ORA-00001: unique constraint (VORK.PK) violated", false},
        {"ORA-01400: cannot insert NULL into (VORK.KA000HED.SIFRA000)", false},
        {"ORA-00054: resource busy and acquire with NOWAIT specified", false},
        {"an error that names ORA-01653 later", false},
    };
    // Each message is streamed on failure, so a failing case names itself instead of only showing
    // true against false.
    for (const auto& c : cases) {
        EXPECT_EQ(endsTheRun(DatabaseError(c.message)), c.ends) << c.message;
    }
}

}  // namespace
}  // namespace zut::db
