// A stand-in database with VORK logged on and the main window core over it, for the tests of
// the structure editor windows: the fixture of the structure building's tests.
#pragma once

#include "general/structure_fixture.h"

namespace zut::ui {

using EditorFixture = general::StructureFixture;

}  // namespace zut::ui
