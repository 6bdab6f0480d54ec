// Text put into the HTML report: every character that HTML would read as markup is written as
// an entity, so a value holding "<script>" or "&amp;" shows as it stands and never acts.
#pragma once

#include <string>
#include <string_view>

namespace zut::report {

// Appends `text` escaped for element content and attribute values (& < > " '). A line end
// (CR LF, LF or a lone CR) becomes <br>, so memo values keep their lines; other control
// characters, which HTML does not allow, become U+FFFD.
void appendHtml(std::string& out, std::string_view text);

std::string html(std::string_view text);

}  // namespace zut::report
