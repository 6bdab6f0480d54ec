// What the stand-in client counts over the whole process: the round trips to the server per
// kind of call, as a real client would make them, and the writing executes after which
// ZUT_STAND_IN_LOSE_CONNECTION_AT makes the connection drop.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace zut::oci::client {

class Traffic {
  public:
    // The process's one counter.
    static Traffic& instance();

    // One round trip of `kind` ("logon", "execute", "fetch", "commit", ...).
    void roundTrip(const std::string& kind);
    // The round trips of a kind, or of every kind for "all".
    std::uint64_t roundTrips(const std::string& kind) const;
    // Starts every count afresh, that of the writing executes too, so that a test in a process
    // that ran others counts its own.
    void reset();
    // Counts an execute of INSERT, UPDATE, DELETE or MERGE; true when it is the one that
    // ZUT_STAND_IN_LOSE_CONNECTION_AT names.
    bool writeLosesConnection();

    // Writes the counts to the file ZUT_STAND_IN_COUNTS names, if it names one.
    ~Traffic();

  private:
    Traffic() = default;

    mutable std::mutex mutex_;
    std::map<std::string, std::uint64_t> counts_;
    std::uint64_t writes_ = 0;
};

}  // namespace zut::oci::client
