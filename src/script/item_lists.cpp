#include "script/item_lists.h"

#include "script/command_parser.h"
#include "text/trim.h"

namespace zut::script {
namespace {

constexpr std::size_t kRestAfterItem = 100;
constexpr std::size_t kFilterLength = 500;

// Takes the next comma-separated item off the front of `rest`.
std::string nextItem(std::string_view& rest) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
        const std::string item(text::trim(rest));
        rest = {};
        return item;
    }
    const std::string item(text::trim(rest.substr(0, comma)));
    rest = firstCharacters(rest.substr(comma + 1), kRestAfterItem);
    return item;
}

}  // namespace

std::vector<std::string> refreshItems(std::string list) {
    if (!list.ends_with(',')) {
        list += ',';
    }
    std::vector<std::string> items;
    std::string_view rest = list;
    while (!rest.empty()) {
        items.push_back(nextItem(rest));
    }
    return items;
}

std::vector<PrepareItem> prepareItems(std::string list) {
    if (list.find('"') == std::string::npos && !list.ends_with(',')) {
        list += ',';
    }
    std::vector<PrepareItem> items;
    std::string_view rest = list;
    while (!rest.empty()) {
        std::string item;
        if (rest.find('"') != std::string_view::npos) {
            item = std::string(rest);
            rest = {};
        } else {
            item = nextItem(rest);
        }
        GeneralExportItem general = splitGeneralExportItem(item);
        items.push_back({std::move(item), std::move(general)});
    }
    return items;
}

GeneralExportItem splitGeneralExportItem(std::string_view item) {
    const std::size_t quote = item.find('"');
    if (quote == std::string_view::npos) {
        return {std::string(text::trim(item)), {}};
    }
    GeneralExportItem general;
    general.tableName = std::string(text::trim(item.substr(0, quote)));
    const std::string_view after = firstCharacters(item.substr(quote + 1), kFilterLength);
    const std::size_t closing = after.find('"');
    if (closing != std::string_view::npos) {
        general.filter = std::string(text::trim(after.substr(0, closing)));
    }
    return general;
}

std::string sqlStatementOf(std::string_view argument) {
    const std::size_t length = characterCount(argument);
    if (length < 2) {
        return {};
    }
    return std::string(firstCharacters(dropCharacters(argument, 1), length - 2));
}

}  // namespace zut::script
