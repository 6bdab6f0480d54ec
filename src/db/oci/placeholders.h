// The bind variables an SQL text names (":NAME"), found the way the server finds them: outside
// quoted texts, quoted names and comments, and not the ":=" of PL/SQL. A statement may only be
// given the variables it names, so the session layer's declared variables are filtered by this.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zut::db::oci {

struct Placeholders {
    // Upper-cased names without the colon, each once, in the order of first appearance.
    std::vector<std::string> names;
    // The names after "returning ... into" of a DML statement: output binds.
    std::vector<std::string> returning;
};

Placeholders findPlaceholders(std::string_view sql);

}  // namespace zut::db::oci

namespace zut::db::oci {

// The table a query reads first: the name after its first FROM outside brackets ("VORK.X" as
// written); empty when there is none.
std::string firstTableOf(std::string_view sql);

}  // namespace zut::db::oci
