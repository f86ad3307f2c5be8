// Text as GEDCOM allows it: the control characters it forbids found and made blanks, so a value
// never carries them into the file and a name stays on one line.
#pragma once

#include <string>
#include <string_view>

namespace exporting {

// Replaces in UTF-8 text every control character GEDCOM forbids by a blank: C0 controls other
// than TAB, DEL, and C1 controls (U+0080 to U+009F); CR and LF too unless `keepLineBreaks`.
// Returns how many were replaced.
int BlankForbiddenControls(std::string& utf8, bool keepLineBreaks);
// False when the text surely holds none of them (nor a line break): a quick look first.
bool MayHoldForbiddenControls(std::string_view utf8);

}  // namespace exporting
