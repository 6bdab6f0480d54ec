/*
 * Scrambles passwords for storage in the settings file and reads them back. kriptiraj brings the
 * text to 15 upper-case characters. scramble then combines each code unit with a key that keyOf
 * builds from the alias and user, with a fixed mask and with a fixed offset; deKriptiraj runs the
 * same steps backwards. vzemiGeslo and shraniGeslo load the settings file, find the value under
 * section "BAZA_" plus the alias and the user's key, and pass it through stored_password_text's
 * conversion between scrambled code units and the file's text.
 */
#include "login/kript.h"

#include <array>

#include "login/stored_password_text.h"
#include "settings/ini_file.h"
#include "text/ascii_case.h"

namespace zut::login {
namespace {

// The key and a scrambled password both have 15 positions, and kMask (its terminator aside) and
// kOffsets give one entry per position.
constexpr std::size_t kLength = 15;
constexpr char16_t kMask[] = u"(K)P=T?W+B-D*H@";
constexpr std::array<int, kLength> kOffsets = {41, -7,  23, -29, 36, -14, 9, -3,
                                               19, -25, 31, -12, 6,  -17, -2};

// Only ASCII a-z change; other letters keep their case, so key and text are upper-cased the same
// way when encoding and decoding.
char16_t upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// K: the per-entry key from alias and user, repeated and cut to 15 characters, in capitals. A user of one character or an empty alias gives a shorter key; it is repeated
// until there are 15 (spaces when there is nothing to repeat), so every input scrambles.
std::u16string keyOf(const std::u16string& alias, const std::u16string& user) {
    std::u16string k;
    // Walks the user backwards and puts alias[i % size] after each character: user "AB" with alias
    // "XYZ" gives "BZAY", which the next loop repeats to "BZAYBZAYBZAYBZA". The loop stops at i ==
    // 1, so the unsigned index never wraps.
    for (std::size_t i = user.size(); i >= 1; --i) {
        k += user[i - 1];
        if (!alias.empty()) {
            k += alias[i % alias.size()];
        }
    }
    // An empty user gives an empty k; one space keeps the modulo below from dividing by zero, and
    // the key becomes 15 spaces.
    if (k.empty()) {
        k.push_back(u' ');
    }
    std::u16string key;
    for (std::size_t i = 0; i < kLength; ++i) {
        key.push_back(upper(k[i % k.size()]));
    }
    return key;
}

std::u16string scramble(const std::u16string& alias, const std::u16string& user,
                        const std::u16string& text, bool encode) {
    const std::u16string key = keyOf(alias, user);
    std::u16string out;
    // Position i counts from 1. The offset is taken at i % 15 while key and mask use i - 1, so the
    // first unit gets kOffsets[1] and the fifteenth kOffsets[0].
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const int d = kOffsets[i % kLength];
        const std::size_t at = (i - 1) % kLength;
        const unsigned x = static_cast<unsigned>(key[at]) ^ static_cast<unsigned>(kMask[at]);
        const unsigned t = text[i - 1];
        // Encoding adds d modulo 65536 and then XORs with x; decoding XORs first and then
        // subtracts, undoing the steps in reverse order. A negative d converted to unsigned wraps,
        // and the 0xFFFF mask turns that into a 16-bit subtraction.
        const unsigned code = encode ? ((t + static_cast<unsigned>(d)) & 0xFFFF) ^ x
                                     : (((t ^ x) - static_cast<unsigned>(d)) & 0xFFFF);
        out += static_cast<char16_t>(code & 0xFFFF);
    }
    return out;
}

}  // namespace

std::u16string TKript::kriptiraj(const std::u16string& alias, const std::u16string& key,
                                 std::u16string text) {
    // An empty password stays empty rather than becoming 15 scrambled spaces; a longer one is cut
    // at 15.
    if (!text.empty()) {
        text += std::u16string(kLength, u' ');
        text.resize(kLength);
        for (char16_t& c : text) {
            c = upper(c);
        }
    }
    return scramble(alias, key, text, true);
}

std::u16string TKript::deKriptiraj(const std::u16string& alias, const std::u16string& key,
                                   const std::u16string& text) {
    std::u16string plain = scramble(alias, key, text, false);
    // Removes the padding kriptiraj added; a password that itself ended in spaces comes back
    // without them.
    while (!plain.empty() && plain.back() == u' ') {
        plain.pop_back();
    }
    return plain;
}

std::string TKript::vzemiGeslo(const std::string& instanca, const std::string& upor) const {
    const settings::IniFile file = settings::IniFile::load(settingsFile_);
    const std::string stored = file.readString("BAZA_" + instanca, upor, "");
    // A missing entry and an empty value both give an empty password without any unscrambling.
    if (stored.empty()) {
        return {};
    }
    return fromUtf16(deKriptiraj(toUtf16(instanca), toUtf16(upor), decodeStoredPassword(stored)));
}

void TKript::shraniGeslo(const std::string& instanca, const std::string& upor,
                         const std::string& uporTren, const std::string& geslo) const {
    if (geslo == "*") {
        return;
    }
    std::string value;
    // An empty password is written as an empty value, which vzemiGeslo reads back as no password.
    if (!geslo.empty()) {
        value = encodeStoredPassword(
            kriptiraj(toUtf16(instanca), toUtf16(text::upperAscii(upor)), toUtf16(geslo)));
    }
    const std::string key = !upor.empty() ? upor : (!uporTren.empty() ? uporTren : "*****");
    // The whole file is loaded, changed in one entry and saved, so its other entries and sections
    // are written back with it.
    settings::IniFile file = settings::IniFile::load(settingsFile_);
    file.write("BAZA_" + text::upperAscii(instanca), key, value);
    file.save(settingsFile_);
}

}  // namespace zut::login
