// Structure files: how one table is transferred. Header lines TABELA, KLJUC and AUTO up to
// the line that holds STRUKTURA, then one line per column:
//   name,U,type,length,decimals,,master column,master table
// The file is loaded into the main window's text buffer (meDyn) and parsed from there into
// the run state's loaded structure; every named column is checked against the dictionary.
#pragma once

#include <string>

#include "app/zut_app.h"

namespace zut::general {

// Loads the Windows-1250 file into meDyn, one line per entry; std::runtime_error naming the
// file when it cannot be read.
void loadStructureFile(app::ZutApp& app, const std::string& path);

// razcleniStrukturo: parses meDyn into the loaded structure. The table, the auto-numbered
// column and the column list are set anew; the caller clears the keys. Returns the number of
// column lines, or -1 when a key, the auto-numbered column or a column does not exist in the
// table (each shown by the column check). A length or decimals item that is not a whole
// number raises std::runtime_error with the runtime's conversion text.
int razcleniStrukturo(app::ZutApp& app);

// The owner of the loaded table: the text before the first '.' of tabela, or the logon
// user when tabela names no owner.
std::string structureOwner(app::ZutApp& app);

}  // namespace zut::general
