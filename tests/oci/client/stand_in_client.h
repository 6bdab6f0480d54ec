// What the stand-in Oracle client library exports besides the Oracle Call Interface: its
// round-trip counts, for tests that load it into their own process.
#pragma once

#include <cstdint>

extern "C" {
// The round trips of one kind ("logon", "execute", "fetch", "commit", "rollback",
// "lob_write", "lob_read", "lob_trim", "logoff") since the process began or the last reset;
// "all" gives their sum.
std::uint64_t ZutStandInRoundTrips(const char* kind);
// Starts the counts afresh, and the count of writing executes that
// ZUT_STAND_IN_LOSE_CONNECTION_AT goes by too.
void ZutStandInResetRoundTrips();
}
