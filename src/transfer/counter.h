// A counter of a transfer run and the read-only box of its page that shows it: the box stays
// empty while the counter is 0 and shows its decimal value each time it grows, so the log lines
// that take the boxes' texts give an empty text for a zero.
#pragma once

#include <string>

namespace zut::transfer {

// A counter as its box shows it: empty until the counter first grows.
std::string counterText(long long counter);

class Counter {
  public:
    // A counter without a box, or one whose box its run fills itself.
    Counter() = default;
    // The box belongs to the page state, which outlives the run.
    explicit Counter(std::string& box) : box_(&box) {}

    void add() {
        ++value_;
        if (box_ != nullptr) {
            *box_ = counterText(value_);
        }
    }
    long long value() const { return value_; }

  private:
    long long value_ = 0;
    std::string* box_ = nullptr;  // not owned
};

}  // namespace zut::transfer
