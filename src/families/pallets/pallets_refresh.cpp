#include "families/pallets/pallets.h"

namespace zut::families {

void osveziPalete(app::ZutApp&) {}

}  // namespace zut::families
