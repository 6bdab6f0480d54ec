// The failures of a zut-tool command that the person at the keyboard can fix. A UsageError is
// a wrong command line and is answered with a usage hint; an InputError is input the command
// refuses (a value that does not fit, a field that does not exist, a file in the way).
// Both carry the message as it is shown, without the "zut-tool: " prefix.
#pragma once

#include "error/zut_error.h"

namespace zut::cli {

class UsageError : public ZutError {
  public:
    explicit UsageError(const std::string& text) : ZutError(ErrorKind::Usage, text) {}
};

class InputError : public ZutError {
  public:
    explicit InputError(const std::string& text, ErrorKind kind = ErrorKind::Usage)
        : ZutError(kind, text) {}
};

}  // namespace zut::cli
