// The Dutch text of a system error number, for messages the user sees (the C library's own
// texts are English).
#pragma once

#include <string>

namespace files {

// "bestand of map bestaat niet" for ENOENT, and so on; "systeemfout N" for a number without a
// text of its own.
std::string SystemErrorText(int err);

}  // namespace files
