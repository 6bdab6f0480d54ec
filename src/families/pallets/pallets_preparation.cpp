#include "families/pallets/pallets.h"

namespace zut::families {

void pripraviPalete(app::ZutApp&) {}

}  // namespace zut::families
