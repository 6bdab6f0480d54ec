// obstajaKolona: whether a column exists, asked of the database dictionary through the main
// window's dynamic query. The query is prepared once for a table (column "#####") and then
// asked for one column after another.
#pragma once

#include <string>

#include "app/zut_app.h"

namespace zut::general {

inline constexpr const char* kPrepareColumnCheck = "#####";

// With kolona "#####": prepares the check for `tabela` ("OWNER.TABLE", or TABLE of owner
// `upor`) and returns false. Otherwise: true when the prepared table has the column; when it
// has not and `showMessage` is set, shows owner + "." + table + "  polje: " + column +
// "  NE OBSTAJA!".
bool obstajaKolona(app::ZutApp& app, const std::string& upor, const std::string& tabela,
                   const std::string& kolona, bool showMessage);

}  // namespace zut::general
