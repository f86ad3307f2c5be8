// stamkijker-cli's `kinship`: how person B is related to person A.
#pragma once

#include <string>
#include <vector>

namespace cli {

// `kinship DIR A B [--prefix P]`: one object with the answer; a number that is no person ends
// with exit status 1 and a Dutch message.
int KinshipCommand(const std::vector<std::string>& args);

}  // namespace cli
