// The audit triggers of an installation's VORK tables. While a trigger is enabled, every row
// its table gets or changes is stamped with the time (DATUMIPL) and the logging user code
// (USER_IPL, what pckLogParam.getUser gives), overriding what the statement wrote; switched off
// with ALTER TRIGGER ... DISABLE, the statement's own values stay. That difference is what the
// transfers' trigger switching is for, so it is observable here.
//
// The engine keeps each trigger's switch in the schema's zut_trigger table (name, table_name,
// enabled) and shows it in dba_triggers; each trigger is made of two SQLite triggers, one
// after insert and one after update, that read the switch.
#pragma once

#include <string>
#include <vector>

namespace zut::db::standin {

struct AuditTrigger {
    const char* name;   // the information system's name, e.g. BTKA061GRP
    const char* table;  // the table it stamps, e.g. KA061GRP
};

// Every audit trigger of a VORK schema.
const std::vector<AuditTrigger>& auditTriggers();

// The statements (Oracle dialect, as the engine takes them) that create the audit triggers in
// `schema`, the upper-cased user holding an installation's VORK tables, and record them as
// enabled. Run them after the tables exist, on a logon whose backend knows the stand-in's
// routines.
std::vector<std::string> auditTriggerStatements(const std::string& schema);

}  // namespace zut::db::standin
