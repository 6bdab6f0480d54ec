#include "families/groups/groups.h"

namespace zut::families {

void pripraviGrupe(app::ZutApp&) {}

}  // namespace zut::families
