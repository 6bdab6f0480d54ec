#include "families/groups/groups023.h"

namespace zut::families {

void osveziGrupe023(app::ZutApp&) {}

}  // namespace zut::families
