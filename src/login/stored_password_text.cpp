/*
 * Converts a scrambled password between its 16-bit code units and the text kept in the settings
 * file, and provides the UTF-8/UTF-16 conversion used in both directions. encodeStoredPassword
 * asks writableAsItIs whether the value can stand as plain text, and otherwise writes the "~x"
 * hexadecimal form. decodeStoredPassword recognises that form and falls back to reading the text
 * as it is.
 */
#include "login/stored_password_text.h"

#include <cstdio>

#include "text/cp1250.h"

namespace zut::login {
namespace {

constexpr std::string_view kEscape = "~x";

// An empty value is written as it is; any other value with a space at either end needs the
// hexadecimal form.
bool writableAsItIs(const std::u16string& value) {
    if (value.empty() || value.front() == u' ' || value.back() == u' ') {
        return value.empty();
    }
    // A plain value starting with the escape would be read back as hexadecimal, so it is escaped
    // too.
    if (value.size() >= 2 && value[0] == u'~' && value[1] == u'x') {
        return false;
    }
    for (const char16_t c : value) {
        const int byte = text::unicodeToCp1250(c);
        // Checks each unit's Windows-1250 byte: a control byte, or any result below 0x20 (a
        // negative one included), forces the hexadecimal form.
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::string encodeStoredPassword(const std::u16string& scrambled) {
    if (writableAsItIs(scrambled)) {
        return fromUtf16(scrambled);
    }
    std::string out(kEscape);
    for (const char16_t c : scrambled) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
        out += hex;
    }
    return out;
}

std::u16string decodeStoredPassword(std::string_view stored) {
    // Only a text made of the escape plus a positive multiple of four characters is read as
    // hexadecimal.
    if (stored.substr(0, kEscape.size()) == kEscape && stored.size() > kEscape.size() &&
        (stored.size() - kEscape.size()) % 4 == 0) {
        std::u16string out;
        bool valid = true;
        for (std::size_t i = kEscape.size(); i < stored.size() && valid; i += 4) {
            unsigned code = 0;
            for (std::size_t j = 0; j < 4; ++j) {
                const int v = hexValue(stored[i + j]);
                // A bad digit marks the whole value invalid, and the loop stops at the next group.
                // The text is then read as plain UTF-8, so "~x004G" comes back as those six
                // characters.
                valid = valid && v >= 0;
                code = code * 16 + static_cast<unsigned>(v < 0 ? 0 : v);
            }
            out += static_cast<char16_t>(code);
        }
        if (valid) {
            return out;
        }
    }
    return toUtf16(stored);
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t ch = 0xFFFD;
        // The lead byte gives the count of continuation bytes; 99 marks a byte that cannot begin a
        // sequence (a continuation byte, or 0xF8 and above).
        std::size_t extra = lead < 0x80             ? 0
                            : (lead & 0xE0) == 0xC0 ? 1
                            : (lead & 0xF0) == 0xE0 ? 2
                            : (lead & 0xF8) == 0xF0 ? 3
                                                    : 99;
        if (extra == 0) {
            ch = lead;
        } else if (extra != 99 && i + extra < utf8.size()) {
            // 0x3F >> extra keeps 5, 4 or 3 payload bits of the lead: C3 A9 gives 0x03, then (0x03
            // << 6) | 0x29 = U+00E9.
            ch = lead & (0x3F >> extra);
            bool ok = true;
            for (std::size_t j = 1; j <= extra; ++j) {
                const auto c = static_cast<unsigned char>(utf8[i + j]);
                ok = ok && (c & 0xC0) == 0x80;
                ch = (ch << 6) | (c & 0x3F);
            }
            if (!ok) {
                ch = 0xFFFD;
                // On a bad continuation byte only the lead byte is consumed, so the next byte is
                // read again as a lead.
                extra = 0;
            }
        } else {
            extra = 0;
        }
        i += extra + 1;
        // Code points above U+FFFF become a surrogate pair: U+1F600 gives D83D DE00.
        if (ch >= 0x10000 && ch <= 0x10FFFF) {
            ch -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (ch >> 10));
            out += static_cast<char16_t>(0xDC00 + (ch & 0x3FF));
        } else {
            out += static_cast<char16_t>(ch > 0x10FFFF ? 0xFFFD : ch);
        }
    }
    return out;
}

std::string fromUtf16(const std::u16string& utf16) {
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t ch = utf16[i];
        // A high surrogate followed by a low one is joined into one code point; any other
        // surrogate is replaced by U+FFFD before appendUtf8.
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (ch >= 0xD800 && ch <= 0xDFFF) {
            ch = 0xFFFD;
        }
        text::appendUtf8(out, ch);
    }
    return out;
}

}  // namespace zut::login
