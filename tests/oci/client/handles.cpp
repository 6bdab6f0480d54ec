/*
 * Frees handles out of their owner's list and destroys a handle's children newest first.
 */
#include "handles.h"

#include <algorithm>

namespace zut::oci::client {

bool Handle::free() {
    // Environments have no parent, so this gives false for them.
    if (parent_ == nullptr) {
        return false;
    }
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    if (it == siblings.end()) {
        return false;
    }
    std::unique_ptr<Handle> self = std::move(*it);
    siblings.erase(it);
    return true;  // this dies with `self`, out of its owner's list
}

Handle::~Handle() {
    while (!children_.empty()) {
        // Each child is moved out before pop_back, so it dies only after leaving the list.
        std::unique_ptr<Handle> last = std::move(children_.back());
        children_.pop_back();
    }
}

}  // namespace zut::oci::client
