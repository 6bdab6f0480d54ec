// The triggers of the table a transfer writes are off for the run's duration and on again on
// every way out of it, an error's included: a table left without its triggers would go on
// unaudited.
#pragma once

#include <functional>
#include <string>

#include "app/zut_app.h"

namespace zut::transfer {

class TriggerGuard {
  public:
    // Switches the table's triggers: "DISABLE" or "ENABLE".
    using Switch = std::function<void(const std::string& action)>;

    // Switches the triggers off. When that fails part way, those already off come on again
    // and the error reaches the caller.
    explicit TriggerGuard(Switch switchTriggers);
    // Switches them on again unless restore() did; an error here is dropped, since the run is
    // already ending with its own.
    ~TriggerGuard();
    TriggerGuard(const TriggerGuard&) = delete;
    TriggerGuard& operator=(const TriggerGuard&) = delete;

    // The end of a run that went well: the triggers on again, an error reaching the caller.
    void restore();

  private:
    Switch switch_;
    bool restored_ = false;
};

// The switch of the logon's triggers of `table` (without its owner), which acts only when
// replication is on; a trigger list that cannot be read is shown.
TriggerGuard::Switch tableTriggers(app::ZutApp& app, std::string table);

}  // namespace zut::transfer
