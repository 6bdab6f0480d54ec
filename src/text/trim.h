// Trimming as the information system does it: every character of code 0x20 or lower counts
// as blank, at either end.
#pragma once

#include <string_view>

namespace zut::text {

inline bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

inline std::string_view trimRight(std::string_view s) {
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

inline std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    return s;
}

inline std::string_view trim(std::string_view s) {
    return trimLeft(trimRight(s));
}

}  // namespace zut::text
