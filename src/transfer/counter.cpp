/*
 * Gives a counter's box text: empty for zero, otherwise its decimal digits.
 */
#include "transfer/counter.h"

namespace zut::transfer {

std::string counterText(long long counter) {
    return counter == 0 ? std::string() : std::to_string(counter);
}

}  // namespace zut::transfer
