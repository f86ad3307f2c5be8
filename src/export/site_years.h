// The years shown beside a name on the web site.
#pragma once

#include <string_view>

namespace site {

// The year in a date text: the last run of exactly four digits ("ca. 1850", "12-3-1901"), or 0.
int YearOf(std::string_view date);

}  // namespace site
