/*
 * Turns the analyses' filter into codes and those codes into a SQL condition. analysisCodes walks
 * the trimmed filter item by item. It reads a quoted code up to its closing quote, or an unquoted
 * one up to the next comma, and badItem throws for any item that cannot be read.
 * analysisCodeCondition builds an in-list from the codes that analysisCodes returns.
 */
#include "families/analyses/analysis_codes.h"

#include "error/zut_error.h"
#include "text/trim.h"

namespace zut::families {
namespace {

// Throws a Usage ZutError whose place names the Filter field and the item in question, so it never
// returns.
[[noreturn]] void badItem(std::string_view item) {
    ErrorPlace place;
    place.field = "Filter";
    place.value = std::string(item);
    throw ZutError::at(ErrorKind::Usage,
                       "Filter mora biti % ali seznam šifer analiz v narekovajih, ločenih z "
                       "vejico ('POR','AND')",
                       place);
}

}  // namespace

std::vector<std::string> analysisCodes(const std::string& filter) {
    const std::string_view whole = text::trim(filter);
    std::vector<std::string> codes;
    // An empty result means no condition, so every analysis passes.
    if (whole.empty() || whole == "%") {
        return codes;
    }
    std::size_t at = 0;
    while (true) {
        while (at < whole.size() && text::isBlank(whole[at])) {
            ++at;
        }
        const std::size_t start = at;
        std::string code;
        if (at < whole.size() && whole[at] == '\'') {
            bool closed = false;
            // A doubled quote adds one quote and skips its pair, so 'O''K' gives O'K.
            for (++at; at < whole.size() && !closed; ++at) {
                if (whole[at] != '\'') {
                    code += whole[at];
                } else if (at + 1 < whole.size() && whole[at + 1] == '\'') {
                    code += '\'';
                    ++at;
                } else {
                    closed = true;
                }
            }
            if (!closed) {
                badItem(whole.substr(start));
            }
            while (at < whole.size() && text::isBlank(whole[at])) {
                ++at;
            }
            // Only blanks may stand between the closing quote and the comma, so 'POR'X is refused.
            if (at < whole.size() && whole[at] != ',') {
                badItem(whole.substr(start, whole.find(',', at) - start));
            }
        } else {
            // find gives npos for the last item, and min clamps that to the end.
            const std::size_t comma = std::min(whole.find(',', at), whole.size());
            code = std::string(text::trim(whole.substr(at, comma - at)));
            if (code.find('\'') != std::string::npos) {
                badItem(code);
            }
            at = comma;
        }
        // Catches empty items such as ",," or a trailing comma: after "'A'," the loop starts again
        // at the end and reads an empty code.
        if (code.empty()) {
            badItem(whole.substr(start, std::min(whole.find(',', start), whole.size()) - start));
        }
        codes.push_back(code);
        if (at >= whole.size()) {
            return codes;
        }
        ++at;  // the comma
    }
}

std::string analysisCodeCondition(const std::string& filter) {
    const std::vector<std::string> codes = analysisCodes(filter);
    if (codes.empty()) {
        return {};
    }
    std::string list;
    for (const std::string& code : codes) {
        std::string quoted;
        for (const char c : code) {
            quoted += c;
            if (c == '\'') {
                quoted += '\'';
            }
        }
        list += (list.empty() ? "'" : ",'") + quoted + "'";
    }
    // The trailing "and" lets the caller put it straight before its next condition: " 'POR', AND "
    // gives "code_908 in ('POR','AND') and".
    return "code_908 in (" + list + ") and";
}

}  // namespace zut::families
