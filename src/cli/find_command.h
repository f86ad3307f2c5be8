// stamkijker-cli's `find`: the persons the "Zoek persoon" list shows for a text.
#pragma once

#include <string>
#include <vector>

namespace cli {

// `find DIR TEXT [--prefix P]`: one object per matching person, in the list's order (all of
// them, not only the list's first rows); nothing when no one matches. An empty TEXT is wrong
// usage.
int FindCommand(const std::vector<std::string>& args);

}  // namespace cli
