// Menu Priprava > "Predloge DBF": the DBF templates that the groups, pallets and groups 023
// exports refill but do not make, made in the working directory where they are missing.
#pragma once

#include "app/zut_app.h"

namespace zut::families {

// Makes in the working directory (currSaveDir) every template it lacks, never touching a file
// that is there, and tells which were made, or that all were there. ZutError (InputOutput)
// naming the file when one cannot be made; those made before it stay.
void narediPredloge(app::ZutApp& app);

}  // namespace zut::families
