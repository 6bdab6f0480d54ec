// What the translator tests share: the stored routines of the stand-in that the test texts
// call, and a check that a text is refused with a given Oracle error.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "db/database_error.h"
#include "db/embedded/dialect_translator.h"

namespace zut::db::embedded::testing {

inline bool isKnownRoutine(const std::string& upperPath) {
    return upperPath == "VORK.GETSEQUENCE" || upperPath == "VORK.PCKLOGPARAM.GETUSER" ||
           upperPath == "VORK.PCKLOGPARAM.INITPARAM" || upperPath == "OLMA_UTIL.ACTIVATELARGERB";
}

inline TranslatedStatement translated(std::string_view sql) {
    return translate(sql, isKnownRoutine);
}

// Expects translating sql to fail with a message that starts with messageStart.
inline void expectRefused(std::string_view sql, std::string_view messageStart) {
    SCOPED_TRACE(sql);
    try {
        translated(sql);
        ADD_FAILURE() << "translated without an error";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(std::string_view(error.what()).substr(0, messageStart.size()), messageStart)
            << error.what();
    }
}

}  // namespace zut::db::embedded::testing
