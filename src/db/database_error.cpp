#include "db/database_error.h"

#include <array>
#include <string_view>

namespace zut::db {

bool endsTheRun(const DatabaseError& error) {
    // Oracle's codes for a tablespace or quota that cannot grow, a file that cannot be
    // written, an archiver that is stuck, and a connection that is gone.
    static constexpr std::array<std::string_view, 12> kCodes = {
        "ORA-01653", "ORA-01654", "ORA-01688", "ORA-01691", "ORA-01536", "ORA-01114",
        "ORA-01115", "ORA-00257", "ORA-03113", "ORA-03114", "ORA-03135", "ORA-12541"};
    const std::string_view message = error.what();
    for (const std::string_view code : kCodes) {
        if (message.starts_with(code)) {
            return true;
        }
    }
    return false;
}

}  // namespace zut::db
