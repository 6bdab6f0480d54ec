/*
 * Splits the argument texts of REFRESH, PREPARE and SQL. Both list splitters share nextItem, which
 * takes one item off the front of a string_view, narrows what follows to 100 characters and adds
 * the dropped tail to cutOff. prepareItems stops splitting when a double quote is present and
 * passes every item through splitGeneralExportItem. Lengths go through firstCharacters,
 * dropCharacters and characterCount from the command parser.
 */
#include "script/item_lists.h"

#include "script/command_parser.h"
#include "text/trim.h"

namespace zut::script {
namespace {

constexpr std::size_t kRestAfterItem = 100;
constexpr std::size_t kFilterLength = 500;

// Takes the next comma-separated item off the front of `rest`; what the 100-character cut
// drops is added to `cutOff`.
std::string nextItem(std::string_view& rest, std::string& cutOff) {
    const std::size_t comma = rest.find(',');
    // With no comma left, the trimmed rest is the last item and rest is emptied, which ends the
    // caller's loop.
    if (comma == std::string_view::npos) {
        const std::string item(text::trim(rest));
        rest = {};
        return item;
    }
    const std::string item(text::trim(rest.substr(0, comma)));
    const std::string_view after = rest.substr(comma + 1);
    // If the text after the comma is 150 characters long, rest keeps its first 100 and the trimmed
    // last 50 are appended to cutOff; several cuts are appended with nothing between them.
    rest = firstCharacters(after, kRestAfterItem);
    cutOff += text::trim(after.substr(rest.size()));
    return item;
}

}  // namespace

RefreshItems refreshItems(std::string list) {
    // Because of the appended comma, "SKS,OBR" splits into SKS and OBR with nothing after them,
    // and "" splits into one empty item.
    if (!list.ends_with(',')) {
        list += ',';
    }
    RefreshItems result;
    std::string_view rest = list;
    while (!rest.empty()) {
        result.items.push_back(nextItem(rest, result.cutOff));
    }
    return result;
}

PrepareItems prepareItems(std::string list) {
    // A list with a double quote gets no comma, since it is taken whole as one item below.
    if (list.find('"') == std::string::npos && !list.ends_with(',')) {
        list += ',';
    }
    PrepareItems result;
    std::string_view rest = list;
    while (!rest.empty()) {
        std::string item;
        if (rest.find('"') != std::string_view::npos) {
            item = std::string(rest);
            rest = {};
        } else {
            item = nextItem(rest, result.cutOff);
        }
        // Every item is split as a general table, SKS and the other named items too.
        GeneralExportItem general = splitGeneralExportItem(item);
        result.items.push_back({std::move(item), std::move(general)});
    }
    return result;
}

GeneralExportItem splitGeneralExportItem(std::string_view item) {
    const std::size_t quote = item.find('"');
    GeneralExportItem general;
    if (quote == std::string_view::npos) {
        general.tableName = std::string(text::trim(item));
        return general;
    }
    general.tableName = std::string(text::trim(item.substr(0, quote)));
    // The closing quote is looked for only in the first 500 characters after the opening one.
    const std::string_view after = firstCharacters(item.substr(quote + 1), kFilterLength);
    const std::size_t closing = after.find('"');
    if (closing != std::string_view::npos) {
        general.filter = std::string(text::trim(after.substr(0, closing)));
        // For `TAB "A=1" X` the table is TAB, the filter A=1 and afterFilter X.
        general.afterFilter = std::string(text::trim(item.substr(quote + 1 + closing + 1)));
    } else {
        // Unclosed: filter and afterFilter both stay empty.
        general.filterUnclosed = true;
    }
    return general;
}

std::string sqlStatementOf(std::string_view argument) {
    const std::size_t length = characterCount(argument);
    if (length < 2) {
        return {};
    }
    // "'SELECT 1'" has 10 characters: dropping the first and keeping 8 gives SELECT 1; "''" gives
    // an empty statement.
    return std::string(firstCharacters(dropCharacters(argument, 1), length - 2));
}

}  // namespace zut::script
