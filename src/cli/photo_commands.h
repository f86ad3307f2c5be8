// stamkijker-cli's picture commands: jpeg-comment get/set, transition.
#pragma once

#include <string>
#include <vector>

namespace cli {

// `jpeg-comment get FILE` and `jpeg-comment set FILE TEXT`; `args` starts after "jpeg-comment".
// Returns the exit status: 2 after printing the usage for wrong arguments. Failures throw.
int JpegCommentCommand(const std::vector<std::string>& args);

}  // namespace cli
