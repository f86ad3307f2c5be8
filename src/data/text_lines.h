// A memo's text as lines, the way a string list takes a text.
#pragma once

#include <string>
#include <vector>

namespace photo {

// Splits at CR LF, CR or LF; a last line without a break counts, an empty end does not.
std::vector<std::string> TextLines(const std::string& text);

}  // namespace photo
