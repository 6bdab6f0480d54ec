// Opening a transfer's DBF file in the working directory, with the messages a person needs
// when it cannot be opened; shared by the general transfers, the structure building and the
// fixed families.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dbf/txbase.h"

namespace zut::general {

using ShowMessage = std::function<void(const std::string& text)>;

// imeDBF: the DBF name of a transfer table. `name` is a structure file path without its
// extension, or a master table's name. With `cut`, a file name holding a '.' keeps only the
// text before it, so that the engine adds ".DBF" (only the file name is cut, never a
// directory that has a dot in it).
std::string imeDBF(std::string_view name, bool cut);

// A directory text and a file name joined with one separator between them.
std::string inDirectory(std::string_view directory, std::string_view name);

// odpriDBF: closes the table object, points it at saveDir + name (the engine adds ".DBF" to a
// name without a dot) and opens it. Failing to open shows "NE MOREM ODPRETI tabele: " + name;
// a search field that cannot be set shows "NE MOREM KREIRATI indeksa: " + name + " (" +
// field + ")". False in both cases.
bool odpriDBF(dbf::TXBase& table, const std::string& saveDir, const std::string& name,
              const std::string& searchField, const ShowMessage& show);

}  // namespace zut::general
