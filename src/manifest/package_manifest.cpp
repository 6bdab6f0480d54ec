/*
 * Writes a Manifest as JSON and reads it back, and finds and replaces packages by their file
 * names. toJson writes the format number and each package, with its text members in kTextMembers
 * order and its files. parseManifest reads with Reader, a small JSON reader that stops at the
 * first error with a DamagedInput ZutError naming the character. packageNaming finds the newest
 * package listing a file, and withPackage replaces the packages a new one overlaps, so the last
 * package in the list is the newest.
 */
#include "manifest/package_manifest.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <functional>

#include "error/zut_error.h"

namespace zut::manifest {
namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kDigits[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kDigits[(c >> 4) & 15];
                    out += kDigits[c & 15];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// A reader of the JSON the manifest uses: objects, arrays, texts, whole numbers, true, false
// and null.
class Reader {
  public:
    // Keeps a view of the text and a reference to the path, so both must outlive the reader; at_
    // is a byte offset into the text.
    Reader(std::string_view text, const std::string& path) : text_(text), path_(path) {}

    // The position is counted from 1 in bytes, so a fault at the first byte reads as "znak 1".
    [[noreturn]] void fail(const std::string& what) const {
        throw ZutError::at(ErrorKind::DamagedInput,
                           "Datoteka manifesta ni berljiva: " + what + " (znak " +
                               std::to_string(at_ + 1) + ")",
                           placeInFile(path_));
    }

    void blanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' ||
                text_[at_] == '\t')) {
            ++at_;
        }
    }

    // Skips blanks first; when c does not match, only the blanks are consumed.
    bool take(char c) {
        blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) {
            fail(std::string("pričakovan znak '") + c + "'");
        }
    }

    // Only blanks may follow the top-level object.
    void end() {
        blanks();
        if (at_ != text_.size()) {
            fail("odvečno besedilo za koncem");
        }
    }

    std::string text() {
        expect('"');
        std::string out;
        while (true) {
            if (at_ >= text_.size()) {
                fail("besedilo brez konca");
            }
            const char c = text_[at_++];
            if (c == '"') {
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("kontrolni znak v besedilu");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) {
                fail("besedilo brez konca");
            }
            const char e = text_[at_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': out += unicode(); break;
                default: fail("neznano ubežno zaporedje");
            }
        }
    }

    // from_chars takes an optional minus sign and decimal digits only. "12," gives 12 and leaves
    // the comma; "1.5" gives 1, and whichever expect comes next fails on the '.'. A value outside
    // int64 fails here.
    std::int64_t number() {
        blanks();
        const char* first = text_.data() + at_;
        const char* last = text_.data() + text_.size();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end == first) {
            fail("pričakovano celo število");
        }
        at_ += static_cast<std::size_t>(end - first);
        return value;
    }

    // Passes over a value of any kind (a member this reader does not know).
    void skip(int depth = 0) {
        // Bounds the recursion through nested objects and arrays, so a deeply nested unknown
        // member fails instead of exhausting the stack.
        if (depth > 64) {
            fail("pregloboko gnezdenje");
        }
        blanks();
        if (at_ >= text_.size()) {
            fail("manjka vrednost");
        }
        const char c = text_[at_];
        if (c == '"') {
            text();
        } else if (c == '{') {
            members([&](const std::string&) { skip(depth + 1); });
        } else if (c == '[') {
            elements([&] { skip(depth + 1); });
        } else if (text_.substr(at_, 4) == "true" || text_.substr(at_, 4) == "null") {
            at_ += 4;
        } else if (text_.substr(at_, 5) == "false") {
            at_ += 5;
        } else {
            blanks();
            const char* first = text_.data() + at_;
            double ignored = 0;
            // Any other value must read as a floating-point number, which covers JSON numbers with
            // a fraction and an exponent.
            const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), ignored);
            if (error != std::errc() || end == first) {
                fail("neznana vrednost");
            }
            at_ += static_cast<std::size_t>(end - first);
        }
    }

    // The callback must read exactly one value per name, or the following take(',') or expect('}')
    // fails. For an empty object it is never called; a trailing comma fails because text() then
    // meets the brace.
    void members(const std::function<void(const std::string&)>& member) {
        expect('{');
        if (take('}')) {
            return;
        }
        do {
            const std::string name = text();
            expect(':');
            member(name);
        } while (take(','));
        expect('}');
    }

    // Works like members, for arrays: "[1,]" fails, since the element reader then meets ']'.
    void elements(const std::function<void()>& element) {
        expect('[');
        if (take(']')) {
            return;
        }
        do {
            element();
        } while (take(','));
        expect(']');
    }

  private:
    std::string unicode() {
        const auto hex = [&] {
            if (at_ + 4 > text_.size()) {
                fail("nepopoln znak \\u");
            }
            unsigned value = 0;
            const auto [end, error] =
                std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
            if (error != std::errc() || end != text_.data() + at_ + 4) {
                fail("nepopoln znak \\u");
            }
            at_ += 4;
            return value;
        };
        unsigned code = hex();
        if (code >= 0xD800 && code < 0xDC00) {
            if (text_.substr(at_, 2) != "\\u") {
                fail("polovični nadomestni par");
            }
            at_ += 2;
            const unsigned low = hex();
            if (low < 0xDC00 || low >= 0xE000) {
                fail("polovični nadomestni par");
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code < 0xE000) {
            fail("polovični nadomestni par");
        }
        std::string out;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return out;
    }

    std::string_view text_;
    const std::string& path_;
    std::size_t at_ = 0;
};

// The manifest's text members by their names in the file, in the order they are written.
constexpr std::pair<const char*, std::string PackageManifest::*> kTextMembers[] = {
    {"id", &PackageManifest::id},
    {"sourceAlias", &PackageManifest::sourceAlias},
    {"installation", &PackageManifest::installation},
    {"schema", &PackageManifest::schema},
    {"user", &PackageManifest::user},
    {"programVersion", &PackageManifest::programVersion},
    {"started", &PackageManifest::started},
    {"ended", &PackageManifest::ended},
    {"filter", &PackageManifest::filter},
    {"replicationDate", &PackageManifest::replicationDate},
    {"follows", &PackageManifest::follows},
    {"corrected", &PackageManifest::corrected}};

// Maps a member name to the PackageManifest field it fills; nullptr for a name the reader then
// skips.
std::string PackageManifest::*textMember(const std::string& name) {
    for (const auto& [known, member] : kTextMembers) {
        if (name == known) {
            return member;
        }
    }
    return nullptr;
}

}  // namespace

std::string manifestTimestamp() {
    const std::time_t now = std::time(nullptr);
    // Local time, without a zone, to the second.
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

std::string toJson(const Manifest& manifest) {
    std::string out = "{\n";
    // The format number is written first, though the reader accepts members in any order.
    out += "  \"format\": " + std::to_string(kManifestFormat) + ",\n";
    out += "  \"packages\": [";
    for (std::size_t p = 0; p < manifest.packages.size(); ++p) {
        const PackageManifest& m = manifest.packages[p];
        // Every text member is written, even when empty, under its name from kTextMembers.
        out += p == 0 ? "\n    {\n" : ",\n    {\n";
        for (const auto& [name, member] : kTextMembers) {
            out += "      " + quoted(name) + ": " + quoted(m.*member) + ",\n";
        }
        out += "      \"files\": [";
        for (std::size_t i = 0; i < m.files.size(); ++i) {
            const ManifestFile& f = m.files[i];
            out += std::string(i == 0 ? "\n" : ",\n") + "        {\"name\": " + quoted(f.name) +
                   ", \"records\": " + std::to_string(f.records) +
                   ", \"bytes\": " + std::to_string(f.bytes) +
                   ", \"sha256\": " + quoted(f.sha256) + "}";
        }
        // An empty file list or package list is written as []; the reader skips blanks, so the
        // line breaks only serve people reading the file.
        out += m.files.empty() ? "]\n    }" : "\n      ]\n    }";
    }
    out += manifest.packages.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

namespace {

PackageManifest package(Reader& reader) {
    PackageManifest m;
    reader.members([&](const std::string& name) {
        // Text members take their value wherever they appear. A name given twice keeps its last
        // value, and a second "files" array adds its files to those of the first.
        if (const auto member = textMember(name)) {
            m.*member = reader.text();
        } else if (name == "files") {
            reader.elements([&] {
                ManifestFile file;
                reader.members([&](const std::string& member) {
                    if (member == "name") {
                        file.name = reader.text();
                    } else if (member == "records") {
                        file.records = reader.number();
                    } else if (member == "bytes") {
                        file.bytes = reader.number();
                    } else if (member == "sha256") {
                        file.sha256 = reader.text();
                    } else {
                        reader.skip();
                    }
                });
                // Every file needs a name, a 64-character digest and a size not below zero; a
                // missing records member leaves ManifestFile's own default.
                if (file.name.empty() || file.sha256.size() != 64 || file.bytes < 0) {
                    reader.fail("datoteka brez imena, velikosti ali izvlečka SHA-256");
                }
                m.files.push_back(std::move(file));
            });
        } else {
            reader.skip();
        }
    });
    // A package without an id is refused; unknown members were skipped above, so a package with
    // extra members still reads.
    if (m.id.empty()) {
        reader.fail("paket nima oznake (id)");
    }
    return m;
}

}  // namespace

Manifest parseManifest(std::string_view json, const std::string& path) {
    Reader reader(json, path);
    Manifest manifest;
    // A missing "format" leaves 0, which the check below refuses as form 0.
    std::int64_t format = 0;
    reader.members([&](const std::string& name) {
        if (name == "format") {
            format = reader.number();
        } else if (name == "packages") {
            reader.elements([&] { manifest.packages.push_back(package(reader)); });
        } else {
            reader.skip();
        }
    });
    // The syntax is checked to the end before the format, so a damaged file reports its fault even
    // when its format is unknown.
    reader.end();
    if (format < 1 || format > kManifestFormat) {
        throw ZutError::at(ErrorKind::DamagedInput,
                           "Datoteka manifesta je oblike " + std::to_string(format) +
                               ", ta program bere oblike do " + std::to_string(kManifestFormat),
                           placeInFile(path));
    }
    return manifest;
}

bool sameFileName(std::string_view a, std::string_view b) {
    // Only ASCII letters fold: "ka000hed.dbf" matches "KA000HED.DBF", while bytes above 0x7F must
    // match exactly.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char x, char y) { return upper(x) == upper(y); });
}

const ManifestFile* fileIn(const PackageManifest& package, std::string_view name) {
    for (const ManifestFile& file : package.files) {
        if (sameFileName(file.name, name)) {
            return &file;
        }
    }
    return nullptr;
}

const PackageManifest* packageNaming(const Manifest& manifest, std::string_view name) {
    // Searches from the end, where withPackage puts the newest package; the pointer stays valid
    // only while the package list is unchanged.
    for (auto p = manifest.packages.rbegin(); p != manifest.packages.rend(); ++p) {
        if (fileIn(*p, name) != nullptr) {
            return &*p;
        }
    }
    return nullptr;
}

Manifest withPackage(Manifest manifest, PackageManifest package) {
    // Drops every package that names any file of the new one: with A{X.DBF}, B{Y.DBF} and a new
    // C{X.DBF, Z.DBF}, the result is B, C.
    std::erase_if(manifest.packages, [&](const PackageManifest& old) {
        return std::any_of(package.files.begin(), package.files.end(),
                           [&](const ManifestFile& f) { return fileIn(old, f.name) != nullptr; });
    });
    manifest.packages.push_back(std::move(package));
    return manifest;
}

}  // namespace zut::manifest
