// Texts for the family web site: the tables' Windows-1252 texts as escaped UTF-8 for HTML and for
// the search index's script, so no name or memo can open a tag, an attribute or a string.
#pragma once

#include <string>
#include <string_view>

namespace site {

// `ansi` (Windows-1252) as UTF-8 with & < > " ' written as character references. Control
// characters (C0, DEL and the C1 range the five undefined bytes map to) become a blank, so the
// page stays valid; leading and trailing blanks are kept.
std::string HtmlText(std::string_view ansi);

// The same for a memo: each line break (CR LF, CR or LF) becomes <br>.
std::string HtmlMemo(std::string_view ansi);

// `ansi` as the body of a JavaScript string literal in double quotes, UTF-8: quotes, backslash
// and control characters escaped, and < > & as \u escapes so the text can never close a script.
std::string ScriptText(std::string_view ansi);

}  // namespace site
