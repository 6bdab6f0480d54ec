// The analyses' filter: "%" (or nothing) for every analysis, or a comma-separated list of
// analysis codes, each as the page's hint shows it in quotes ('POR','AND') or without them.
#pragma once

#include <string>
#include <vector>

namespace zut::families {

// The codes of the filter, their quotes taken off ('' inside a quoted code is one quote).
// Empty for "%" or an empty filter. ZutError (Usage, naming the item) for an empty item, a
// quote left open or text after a closing quote.
std::vector<std::string> analysisCodes(const std::string& filter);

// "code_908 in ('POR','AND') and" for the filter's codes, each quoted anew with its quotes
// doubled, so that no code breaks out of its quotes; empty for every analysis.
std::string analysisCodeCondition(const std::string& filter);

}  // namespace zut::families
