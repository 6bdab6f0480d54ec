/*
 * Escapes text for the report byte by byte; bytes 0x80 and above pass through unchanged, so UTF-8
 * letters survive.
 */
#include "report/html_text.h"

namespace zut::report {

void appendHtml(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            case '\r':
                // CR followed by LF makes one <br>, not two, because the LF is skipped; a lone CR
                // still makes one.
                if (i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
                out += "<br>";
                break;
            case '\n': out += "<br>"; break;
            default:
                // Tab is kept. The unsigned cast keeps the bytes of multibyte UTF-8 characters out
                // of this test.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                    out += "\xEF\xBF\xBD";
                } else {
                    out += c;
                }
        }
    }
}

std::string html(std::string_view text) {
    std::string out;
    appendHtml(out, text);
    return out;
}

}  // namespace zut::report
