// Structure files: how one table is transferred. Header lines TABELA, KLJUC and AUTO up to
// the line that holds STRUKTURA, then one line per column:
//   name,U,type,length,decimals,,master column,master table
// The file is loaded into the main window's text buffer (meDyn) and parsed from there into
// the run state's loaded structure; every named column is checked against the dictionary.
#pragma once

#include <string>

#include "app/zut_app.h"

namespace zut::general {

// Loads the Windows-1250 file into meDyn, one line per entry (a UTF-8 file with a byte-order
// mark is read as UTF-8); ZutError (InputOutput) naming the file when it cannot be read.
void loadStructureFile(app::ZutApp& app, const std::string& path);

// razcleniStrukturo: parses meDyn into the loaded structure. The table, the auto-numbered
// column and the column list are set anew; the caller clears the keys. Returns the number of
// column lines, or -1 when a key, the auto-numbered column or a column does not exist in the
// table (each shown by the column check, with the file and line when `file` is given).
// Throws ZutError (DamagedInput) naming the file, and the line and column where there is one:
// - when no TABELA line names the table (an empty file, or not a structure file at all);
// - when a length or decimals item is not a whole number: the runtime's conversion text
//   ("'abc' is not a valid integer value"), then what the item should be.
// `file` is the file meDyn was loaded from, for the messages; empty when unknown.
int razcleniStrukturo(app::ZutApp& app, const std::string& file = {});

// The owner of the loaded table: the text before the first '.' of tabela, or the logon
// user when tabela names no owner.
std::string structureOwner(app::ZutApp& app);

}  // namespace zut::general
