/*
 * Keeps one process-wide tally of round trips per call kind, plus a count of writing executes.
 * Every member function except the destructor takes the mutex before touching them. roundTrip
 * feeds the per-kind map, while roundTrips and the two C exports read and reset it. The destructor
 * of the function-local static runs at process exit and dumps the map to a file.
 */
#include "traffic.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "stand_in_client.h"

namespace zut::oci::client {

Traffic& Traffic::instance() {
    static Traffic traffic;
    return traffic;
}

void Traffic::roundTrip(const std::string& kind) {
    std::lock_guard lock(mutex_);
    ++counts_[kind];
}

std::uint64_t Traffic::roundTrips(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    if (kind == "all") {
        std::uint64_t all = 0;
        for (const auto& [name, count] : counts_) {
            all += count;
        }
        return all;
    }
    const auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
}

void Traffic::reset() {
    std::lock_guard lock(mutex_);
    counts_.clear();
    writes_ = 0;
}

bool Traffic::writeLosesConnection() {
    std::lock_guard lock(mutex_);
    ++writes_;
    const char* at = std::getenv("ZUT_STAND_IN_LOSE_CONNECTION_AT");
    if (at == nullptr) {
        return false;
    }
    std::uint64_t n = 0;
    const char* end = at + std::strlen(at);
    const auto [stop, rc] = std::from_chars(at, end, n);
    // The variable must be a whole unsigned decimal and nothing more. With "3", the third writing
    // execute since the last reset drops the connection, while "3x", "" or "-1" never match.
    return rc == std::errc() && stop == end && n == writes_;
}

Traffic::~Traffic() {
    const char* path = std::getenv("ZUT_STAND_IN_COUNTS");
    if (path == nullptr || *path == '\0') {
        return;
    }
    std::ofstream out(path, std::ios::trunc);
    std::uint64_t all = 0;
    // Kinds come out in the map's sorted order, followed by an "all" line with their sum.
    for (const auto& [kind, count] : counts_) {
        out << kind << ' ' << count << '\n';
        all += count;
    }
    out << "all " << all << '\n';
}

}  // namespace zut::oci::client

// The counts, for tests that load the library into their own process.
extern "C" {
std::uint64_t ZutStandInRoundTrips(const char* kind) {
    // A null kind asks for the total over every kind.
    return zut::oci::client::Traffic::instance().roundTrips(kind == nullptr ? "all" : kind);
}
void ZutStandInResetRoundTrips() {
    zut::oci::client::Traffic::instance().reset();
}
}
