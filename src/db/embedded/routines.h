// Stored routines of an embedded database: the functions and procedures that SQL texts call
// by their schema-qualified names (vork.getSequence('KA000HED'), vork.pckLogParam.getUser,
// olma_util.activateLARGERB('RB','ONLINE')). They are C++ functions registered under the name
// that follows the schema ("GETSEQUENCE", "PCKLOGPARAM.GETUSER"), and run for whichever schema
// the text names, so the same routine serves every installation of a shared database.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "db/variable.h"

namespace zut::db::embedded {

class ConnectionCore;

struct RoutineCall {
    sqlite3* db;         // the logon's connection; schemas are attached under their names
    std::string schema;  // upper-cased schema the call named
    std::string user;    // upper-cased logon user
    std::vector<Value> arguments;
    // The logon, whose statement cache a routine may use so that a statement it runs for every
    // row is prepared once; null when the routine is called outside a logon.
    ConnectionCore* connection = nullptr;
};

// Returns the function's value (NULL for procedures); raises DatabaseError with an
// ORA message to fail the statement.
using Routine = std::function<Value(const RoutineCall& call)>;

class RoutineRegistry {
  public:
    // name: upper-cased, without the schema ("GETSEQUENCE", "PCKLOGPARAM.INITPARAM"): the
    // routine of every schema the logon attaches.
    void add(const std::string& name, Routine routine) { routines_[name] = std::move(routine); }
    const Routine* find(const std::string& name) const {
        const auto it = routines_.find(name);
        return it == routines_.end() ? nullptr : &it->second;
    }
    // A routine of one fixed schema, such as Oracle's own packages in SYS
    // ("SYS.DBMS_LOCK.REQUEST"), which no logon attaches as a schema of its own.
    void addFixed(const std::string& path, Routine routine) { fixed_[path] = std::move(routine); }
    // The routine that an upper-cased call path ("VORK.GETSEQUENCE", "SYS.DBMS_LOCK.RELEASE")
    // names: a fixed one by the whole path, or else one of every schema by what follows the
    // schema when `schemaAttached` tells that the logon has that schema. Null when none.
    template <typename SchemaAttached>
    const Routine* resolve(const std::string& path, SchemaAttached schemaAttached) const {
        if (const auto it = fixed_.find(path); it != fixed_.end()) {
            return &it->second;
        }
        const auto dot = path.find('.');
        if (dot == std::string::npos || !schemaAttached(path.substr(0, dot))) {
            return nullptr;
        }
        return find(path.substr(dot + 1));
    }

  private:
    std::map<std::string, Routine> routines_;
    std::map<std::string, Routine> fixed_;
};

}  // namespace zut::db::embedded
