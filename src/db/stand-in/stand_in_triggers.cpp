#include "db/stand-in/stand_in_triggers.h"

#include "db/stand-in/stand_in.h"
#include "text/ascii_case.h"

namespace zut::db::standin {
namespace {

// SQLite resolves the unqualified names in a trigger's body in the trigger's own schema, so
// the switch read is the installation's own.
std::string switchIsOn(const AuditTrigger& trigger) {
    return std::string("(select enabled from zut_trigger where name = '") + trigger.name + "')";
}

std::string stamp(const AuditTrigger& trigger, const std::string& getUser) {
    return std::string(" begin update ") + trigger.table +
           " set datumipl = ora_sysdate(), user_ipl = " + getUser + " where rowid = new.rowid; end";
}

}  // namespace

const std::vector<AuditTrigger>& auditTriggers() {
    static const std::vector<AuditTrigger> triggers = {
        {"BTKA061GRP", "KA061GRP"},
        {"BTKA060AK0", "KA060AK0"},
        {"BTPO061SPG", "PO061SPG"},
        {"BTKA055HC0", "KA055HC0"},
        {"BTPO065HC0", "PO065HC0"},
        {"BT055SHC", "PO055SHC"},
        {"BTKA062NHC", "KA062NHC"},
        {"BTKA055LAB", "KA055LAB"},
        {"BTKA062NHH", "KA062NHH"},
        {"BTKA007PAR", "KA007PAR"},
        {"BTPR107PAR", "PR107PAR"},
        {"BTPR207EXT", "PR207EXT"},
        {"BTDEMO_SIFRANT", kDemoCodeListTable},
        {"BTDEMO_ODDELEK_OSEBA", kDemoDepartmentPersonTable},
    };
    return triggers;
}

std::vector<std::string> auditTriggerStatements(const std::string& schema) {
    const std::string owner = text::upperAscii(schema);
    const std::string getUser = "ora_call('" + owner + ".PCKLOGPARAM.GETUSER')";
    std::vector<std::string> statements;
    for (const AuditTrigger& trigger : auditTriggers()) {
        const std::string name = owner + "." + trigger.name;
        const std::string table = trigger.table;
        statements.push_back("insert into " + owner +
                             ".zut_trigger (name, table_name, enabled) values ('" + trigger.name +
                             "', '" + trigger.table + "', 1)");
        statements.push_back("create trigger " + name + "_I after insert on " + table + " when " +
                             switchIsOn(trigger) + stamp(trigger, getUser));
        // The stamp is itself an update. SQLite does not fire a trigger from its own body
        // unless recursive_triggers is on; should it be, the row then already carries the
        // stamp and the condition ends the recursion. It also spares a statement that wrote
        // the stamp itself a second update.
        statements.push_back("create trigger " + name + "_U after update on " + table + " when " +
                             switchIsOn(trigger) +
                             " and (new.datumipl is not ora_sysdate() or new.user_ipl is not " +
                             getUser + ")" + stamp(trigger, getUser));
    }
    return statements;
}

}  // namespace zut::db::standin
