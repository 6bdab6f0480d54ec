/*
 * Builds the fixed-layout summary text from a layout and counter rows, and cuts such text back
 * into lines, both sides using CR LF as the break.
 */
#include "families/groups/groups_summary.h"

namespace zut::families {

std::string summaryTable(const SummaryLayout& layout, const std::vector<SummaryRow>& rows) {
    const std::string crlf = "\r\n";
    const std::string indent(16, ' ');
    std::string text = crlf;
    text += indent + layout.header + crlf;
    text += indent + std::string(layout.dashes, '-') + crlf;
    for (const SummaryRow& row : rows) {
        // With zeroErrorsShown false, a row whose napak is 0 still ends in its fourth TAB, with
        // nothing before the CR LF.
        text += indent + row.label + "\t" + std::to_string(row.vseh) + "\t" +
                std::to_string(row.novih) + "\t" + std::to_string(row.popr) + "\t" +
                (row.napak == 0 && !layout.zeroErrorsShown ? std::string()
                                                           : std::to_string(row.napak)) +
                crlf;
    }
    return text;
}

std::string groupsSummary(const std::vector<SummaryRow>& rows) {
    return summaryTable({"tabela\t             vseh\tnovih\tpopr\tnapak", 94, false}, rows);
}

std::vector<std::string> summaryLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        // Steps past both the CR and the LF. "a\r\nb" gives "a" and "b", and "a\r\n" stops at the
        // end with "a" alone. The leading break of summaryTable gives an empty first line.
        at = end + 2;
    }
    return lines;
}

}  // namespace zut::families
