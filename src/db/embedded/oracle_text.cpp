#include "db/embedded/oracle_text.h"

namespace zut::db::embedded {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The end of the character that starts at pos: a lead byte and the continuation bytes it
// announces, or the single byte when it starts no valid character.
std::size_t characterEnd(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    std::size_t end = pos + 1;
    while (end < pos + length && end < text.size() &&
           isContinuation(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return end - pos == length ? end : pos + 1;
}

// The byte offset of the character with the given index, or the text's size when there
// are not that many characters.
std::size_t offsetOfCharacter(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) {
        pos = characterEnd(text, pos);
    }
    return pos;
}

// Latin Extended-A pairs most letters as capital and small letter side by side, with the
// capital on the even code point in some stretches and on the odd one in others.
bool capitalIsEven(char32_t c) {
    return (c >= 0x100 && c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177);
}

bool capitalIsOdd(char32_t c) {
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

char32_t upperOf(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 0x20;
    }
    if (c == 0xFF) {
        return 0x178;  // ÿ -> Ÿ
    }
    if (capitalIsEven(c)) {
        return c & ~char32_t{1};
    }
    if (capitalIsOdd(c)) {
        return c % 2 == 0 ? c - 1 : c;
    }
    if (c == 0x3C2) {
        return 0x3A3;  // final sigma
    }
    if ((c >= 0x3B1 && c <= 0x3C9) || (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;
    }
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    return c;
}

char32_t lowerOf(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    if (capitalIsEven(c)) {
        return c | 1;
    }
    if (capitalIsOdd(c)) {
        return c % 2 == 1 ? c + 1 : c;
    }
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

// Every letter whose case changes here is written with one or two bytes in UTF-8, and so
// is its partner, so only those characters are decoded; all others are copied as bytes.
template <class Mapping>
std::string mapCharacters(std::string_view text, Mapping mapping) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = characterEnd(text, pos);
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (end - pos == 1 && lead < 0x80) {
            out += static_cast<char>(mapping(lead));
        } else if (end - pos == 2) {
            const char32_t c =
                (char32_t{lead} & 0x1F) << 6 | (static_cast<unsigned char>(text[pos + 1]) & 0x3F);
            const char32_t mapped = mapping(c);
            out += static_cast<char>(0xC0 | (mapped >> 6));
            out += static_cast<char>(0x80 | (mapped & 0x3F));
        } else {
            out.append(text.substr(pos, end - pos));
        }
        pos = end;
    }
    return out;
}

bool inSet(std::string_view character, std::string_view set) {
    for (std::size_t pos = 0; pos < set.size();) {
        const std::size_t end = characterEnd(set, pos);
        if (set.substr(pos, end - pos) == character) {
            return true;
        }
        pos = end;
    }
    return false;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = characterEnd(text, pos)) {
        ++count;
    }
    return count;
}

std::string_view substringOfCharacters(std::string_view text, std::int64_t position,
                                       std::optional<std::int64_t> length) {
    if (length && *length < 1) {
        return {};
    }
    const auto count = static_cast<std::int64_t>(characterCount(text));
    if (position == 0) {
        position = 1;
    } else if (position < 0) {
        position += count + 1;
        if (position < 1) {
            return {};
        }
    }
    if (position > count) {
        return {};
    }
    const std::size_t begin = offsetOfCharacter(text, static_cast<std::size_t>(position - 1));
    if (!length || *length > count) {
        return text.substr(begin);
    }
    const std::string_view rest = text.substr(begin);
    return rest.substr(0, offsetOfCharacter(rest, static_cast<std::size_t>(*length)));
}

std::string upperCharacters(std::string_view text) {
    return mapCharacters(text, upperOf);
}

std::string lowerCharacters(std::string_view text) {
    return mapCharacters(text, lowerOf);
}

std::string_view trimCharacters(std::string_view text, std::string_view set, bool left,
                                bool right) {
    if (left) {
        while (!text.empty()) {
            const std::size_t end = characterEnd(text, 0);
            if (!inSet(text.substr(0, end), set)) {
                break;
            }
            text.remove_prefix(end);
        }
    }
    if (right) {
        while (!text.empty()) {
            // Step back to the start of the last character.
            std::size_t start = text.size() - 1;
            while (start > 0 && text.size() - start < 4 &&
                   isContinuation(static_cast<unsigned char>(text[start]))) {
                --start;
            }
            if (characterEnd(text, start) != text.size()) {
                start = text.size() - 1;  // a stray byte is a character of its own
            }
            if (!inSet(text.substr(start), set)) {
                break;
            }
            text.remove_suffix(text.size() - start);
        }
    }
    return text;
}

}  // namespace zut::db::embedded
