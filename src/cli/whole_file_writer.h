// Writing a new file whole: the bytes go into a temporary beside the target, are flushed to disk
// and checked, and only then is the temporary renamed over the target, so a failed write leaves
// the target as it was.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Writes `bytes` as `target`. Throws std::runtime_error "Kan TARGET niet schrijven" (with the
// reason) when any step fails; the temporary is removed then.
void WriteWholeFile(const std::string& target, std::string_view bytes);

}  // namespace cli
