#include "families/groups/groups.h"

namespace zut::families {

void osveziGrupe(app::ZutApp&) {}

}  // namespace zut::families
