// Removing a whole folder tree quickly: the entries are read with their types (no stat per
// file), removed relative to an open folder (no path lookup per file) and on several threads,
// since the costly part of a removal, freeing the file's blocks, runs outside the folder's lock.
#pragma once

#include <string>

namespace files {

// Removes `path` and everything below it; symbolic links are removed, never followed. A path
// that does not exist is no error. Returns false when anything could not be removed (what could
// be removed is gone). `threads` below 1 means one.
bool RemoveTree(const std::string& path, int threads);

}  // namespace files
