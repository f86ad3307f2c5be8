// The parts of a table's file name the engine derives its other files' names from.
#pragma once

#include <string>

namespace dbf {

// The name without its folder.
std::string BaseName(const std::string& path);
// Whether the name (without its folder) has an extension.
bool HasExtension(const std::string& path);
// The name, folder kept, without its extension.
std::string WithoutExtension(const std::string& path);

}  // namespace dbf
