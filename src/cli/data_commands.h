// stamkijker-cli's genealogy commands: person, marriage, subject, album.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Each takes DIR and its own arguments (with an optional --prefix P) and returns the exit
// status; opening the table set follows the program's start-up.
int PersonCommand(const std::vector<std::string>& args);
int MarriageCommand(const std::vector<std::string>& args);
int SubjectCommand(const std::vector<std::string>& args);
int AlbumCommand(const std::vector<std::string>& args);

}  // namespace cli
