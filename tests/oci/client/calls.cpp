/*
 * Turns failures into error-handle messages and reads the numeric code out of an Oracle message.
 */
#include "calls.h"

#include <charconv>

namespace zut::oci::client {

void recordError(OCIError* error, const std::string& message) {
    if (error == nullptr) {
        return;
    }
    error->message = oracleCode(message) != 0
                         ? message
                         : "ORA-00600: internal error code, arguments: [" + message + "]";
}

sb4 oracleCode(const std::string& message) {
    if (message.rfind("ORA-", 0) != 0) {
        return 0;
    }
    sb4 code = 0;
    const char* digits = message.data() + 4;
    const auto [end, rc] = std::from_chars(digits, message.data() + message.size(), code);
    // "ORA-01017: ..." gives 1017, while "ORA-" with no digits gives 0, and recordError then wraps
    // such a message as an internal error.
    return rc == std::errc() && end != digits ? code : 0;
}

}  // namespace zut::oci::client
