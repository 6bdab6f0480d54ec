/*
 * TriggerGuard calls its switch with "DISABLE" when built, and with "ENABLE" later, through
 * restore() or else in the destructor. tableTriggers makes that switch for one table from the
 * app's current state.
 */
#include "transfer/trigger_guard.h"

#include <utility>

#include "db/own_operations.h"
#include "text/ascii_case.h"

namespace zut::transfer {

TriggerGuard::TriggerGuard(Switch switchTriggers) : switch_(std::move(switchTriggers)) {
    try {
        switch_("DISABLE");
    } catch (...) {
        try {
            switch_("ENABLE");
        } catch (...) {
        }
        throw;
    }
}

TriggerGuard::~TriggerGuard() {
    if (restored_) {
        return;
    }
    try {
        switch_("ENABLE");
    } catch (...) {
    }
}

void TriggerGuard::restore() {
    // This is set before switching, so if this ENABLE throws, the destructor does not try a second
    // time.
    restored_ = true;
    switch_("ENABLE");
}

TriggerGuard::Switch tableTriggers(app::ZutApp& app, std::string table) {
    return [&app, table = std::move(table)](const std::string& action) {
        const app::RunState& s = app.state();
        db::preklopiTrigerje(s.p_replikacija || s.currReplikacija,
                             text::upperAscii(app.osOracle.LogonUsername()), table, action,
                             app.quTmp, app.quTemporary,
                             [&app](const std::string& text) { app.port().message(text); });
    };
}

}  // namespace zut::transfer
