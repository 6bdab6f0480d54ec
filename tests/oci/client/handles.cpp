#include "handles.h"

#include <algorithm>

namespace zut::oci::client {

bool Handle::free() {
    if (parent_ == nullptr) {
        return false;
    }
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    if (it == siblings.end()) {
        return false;
    }
    siblings.erase(it);  // destroys this
    return true;
}

}  // namespace zut::oci::client
