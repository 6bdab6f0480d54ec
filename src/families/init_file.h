// The init texts that choose what the groups, the pallets and the groups 023 export: a file of
// the working directory, edited in its page's memo, loaded and saved as Windows-1250 lines.
#pragma once

#include <string>
#include <vector>

#include "app/zut_app.h"

namespace zut::families {

// The file `name` of the working directory.
std::string initFilePath(app::ZutApp& app, const std::string& name);

// The file into `memo`; false, the memo left as it is, when there is no such file. ZutError
// (InputOutput) when it cannot be read.
bool loadInitFile(app::ZutApp& app, const std::string& name, std::vector<std::string>& memo);

// loadInitFile for a button: tells "Datoteka <path> ne obstaja" when there is no file.
void loadInitFileOrTell(app::ZutApp& app, const std::string& name,
                        std::vector<std::string>& memo);

// The memo's lines into the file, without a message. A line Windows-1250 cannot hold is
// refused (ZutError, Usage) before anything is written: it would come back as '?' and name
// another code.
void saveInitFile(app::ZutApp& app, const std::string& name,
                  const std::vector<std::string>& memo);

}  // namespace zut::families
