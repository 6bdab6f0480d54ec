#include "families/groups/groups023.h"

namespace zut::families {

void pripraviGrupe023(app::ZutApp&) {}

}  // namespace zut::families
