// What the demo needs to try the general transfers: three structure files in the working
// directory with their empty DBFs, a sequence that one of them numbers with, and the script
// splosne.txt that exports all three from IZVOR and refreshes two of them in CILJ.
//
//   KR031ORG.str            departments: a key, numbering by the maximum id; its DBF is also
//                           the master DBF that maps a source department id to its code
//   DEMO_SIFRANT.str        materials: numbering by vork.getSequence, a DATE and a MEMO column
//   DEMO_ODDELEK_OSEBA.str  people: numbering by VORK.DEMO_OSEBA_SEQ.NEXTVAL, and the
//                           department as a master reference to KR031ORG by its code
//
// The DBFs have the fields the structure editor gives a structure: POPRAVI first, then every
// column as text as wide as its value can be (a date 19, a number its precision and one more
// with decimals), a MEMO column as a memo field.
#pragma once

#include <memory>
#include <string>

#include "db/backend.h"
#include "demo/demo_writer.h"

namespace zut::db::demo {

// The demo script of the general tables, in the setup's root.
inline constexpr const char* kGeneralScript = "splosne.txt";

// The sequence that numbers DEMO_ODDELEK_OSEBA in its structure file.
inline constexpr const char* kPersonSequence = "DEMO_OSEBA_SEQ";

// Writes the three structure files and their empty DBFs into `workDirectory`, which must exist.
// std::runtime_error when a file cannot be written.
void writeGeneralStructures(const std::string& workDirectory);

// Writes kGeneralScript into `directory`. std::runtime_error when it cannot be written.
void writeGeneralScript(const std::string& directory);

// Creates kPersonSequence in the installation's VORK schema of `alias`, starting above the
// highest id of DEMO_ODDELEK_OSEBA there, so that the rows the import adds do not collide with
// the demo's. Call it after the installation's rows are committed. DatabaseError when the
// database refuses.
void createPersonSequence(const std::shared_ptr<Backend>& backend, const std::string& alias,
                          const Installation& installation);

}  // namespace zut::db::demo
