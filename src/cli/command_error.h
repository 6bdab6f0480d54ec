// The failures of a zut-tool command that the person at the keyboard can fix. A UsageError is
// a wrong command line and is answered with a usage hint; an InputError is input the command
// refuses (a value that does not fit, a field that does not exist, a file in the way).
// Both carry the message as it is shown, without the "zut-tool: " prefix.
#pragma once

#include <stdexcept>

namespace zut::cli {

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zut::cli
