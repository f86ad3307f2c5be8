// Texts for standard error, which a terminal or a log shows as UTF-8: a failure's text may carry
// bytes of a damaged file (NUL bytes, stray control bytes, bytes of no character), which must
// never reach the terminal raw.
//
// The texts mix UTF-8 (paths as the user gave them) and the engine's Windows-1252 (texts read
// from the tables): a valid UTF-8 sequence is taken as UTF-8, any other byte as the
// Windows-1252 character it is, so every text comes out as valid UTF-8 and nothing is lost.
// A control character (U+0000 to U+001F, U+007F, U+0080 to U+009F) is shown as \xNN, its code
// in two upper-case hex digits. Only CR LF, the engine's line break, ends a line (as LF); a CR
// or LF on its own is shown as \x0D or \x0A, so a text never makes lines of its own.
#pragma once

#include <string>
#include <string_view>

namespace cli {

std::string TextForStderr(std::string_view text);

}  // namespace cli
