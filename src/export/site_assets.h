// The fixed files of the web site: its style sheet and its search script.
#pragma once

#include <string_view>

namespace site {

// stijl.css: readable from a 360-px phone to a desktop, printable, the kwartierstaat as five
// columns on a wide screen.
std::string_view StyleSheet();

// zoeken.js: answers the search box from ZOEKINDEX as the finder matches: the surname with or
// without its prefix, given names word by word in their order, both ("Jan Smit", "Smit, Jan"),
// or a person number; letter case and diacritics ignored; names match by their beginnings.
std::string_view SearchScript();

}  // namespace site
