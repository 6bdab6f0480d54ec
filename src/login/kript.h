// TKript: the scrambler of the passwords stored in MONITOR.INI (section BAZA_ + alias, key =
// user name). Scrambling works on 16-bit code units and gives 15 of them, any code; see
// stored_password_text.h for how such a value is written into the file.
#pragma once

#include <string>

namespace zut::login {

class TKript {
  public:
    // Mode C: the text padded with spaces to 15 characters, cut there and upper-cased (a-z),
    // then scrambled with the alias and the key text.
    static std::u16string kriptiraj(const std::u16string& alias, const std::u16string& key,
                                    std::u16string text);
    // Mode D: the reverse, trailing spaces removed.
    static std::u16string deKriptiraj(const std::u16string& alias, const std::u16string& key,
                                      const std::u16string& text);

    explicit TKript(std::string settingsFile) : settingsFile_(std::move(settingsFile)) {}

    // The stored password of user `upor` at alias `instanca` (UTF-8), or empty.
    std::string vzemiGeslo(const std::string& instanca, const std::string& upor) const;
    // Stores a password: nothing when it is "*"; the key is upor, else uporTren, else "*****".
    // Throws std::runtime_error when the settings file cannot be written.
    void shraniGeslo(const std::string& instanca, const std::string& upor,
                     const std::string& uporTren, const std::string& geslo) const;

  private:
    std::string settingsFile_;
};

}  // namespace zut::login
