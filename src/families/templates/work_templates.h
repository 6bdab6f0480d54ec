// The DBF files that the groups, pallets and groups 023 exports empty and refill but do not make
// themselves: their templates, defined once. Every value travels as text, so every field is a
// character field as wide as the database column it carries (dates as 19 characters,
// "DD.MM.YYYY HH:MI:SS"), and every file begins with the row mark POPRAVI.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zut::families {

struct WorkTemplate {
    std::string family;               // the script item that uses it: "GRUPE", "PALETE", "GRUPE023"
    std::string file;                 // "xgk61grp.dbf"
    std::vector<std::string> fields;  // DBF definition lines, "CODE_061=C10"
};

// Every template, the groups' ten in the order of their export, then the pallets' three and
// the groups 023's three.
const std::vector<WorkTemplate>& workTemplates();

// The templates of one family, in their order.
std::vector<const WorkTemplate*> templatesOf(std::string_view family);
// Every template, in the order of workTemplates().
std::vector<const WorkTemplate*> allTemplates();

// Makes the template's file in `directory`, replacing one of that name. ZutError
// (InputOutput) naming the file when it cannot be made.
void createTemplate(const std::string& directory, const WorkTemplate& workTemplate);

// Makes those of `templates` that `directory` lacks (whatever the case of a name already
// there) and gives the paths of those it made; a file already there is kept, rows and all.
// ZutError (InputOutput) when one cannot be made.
std::vector<std::string> createMissingTemplates(const std::string& directory,
                                                const std::vector<const WorkTemplate*>& templates);

}  // namespace zut::families
