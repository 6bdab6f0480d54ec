/*
 * Maps program paths to this machine's paths, whatever each component's case.
 */
#include "runlog/text_file.h"

#include "text/path_case.h"

namespace zut::runlog {

std::string nativeDirectory(std::string_view directory) {
    return text::resolvePathCase(directory);
}

}  // namespace zut::runlog
