// stamkijker-cli's picture commands: jpeg-comment get/set, transition.
#pragma once

#include <string>
#include <vector>

namespace cli {

// `jpeg-comment get FILE` and `jpeg-comment set FILE TEXT`; `args` starts after "jpeg-comment".
// Returns the exit status: 2 after printing the usage for wrong arguments. Failures throw.
int JpegCommentCommand(const std::vector<std::string>& args);

// `transition STYLE PROGRESS FROM TO --size WxH --out FILE.png`; `args` starts after
// "transition". One frame of the slide show's transition, both pictures fitted as it fits them.
int TransitionCommand(const std::vector<std::string>& args);

// The usage of the picture commands on stderr; returns 2.
int PhotoUsage();

}  // namespace cli
