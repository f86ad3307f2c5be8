// The small table the index fuzzer opens its inputs against, and index seeds for it.
#pragma once

#include <cstdint>
#include <vector>

#include "korvelgen/dbf_writer.h"

namespace korvelgen {

// REFNO N 4, NAAM C 10, DATUM D 8; 40 records with repeated keys and a few deleted ones.
DbfWriter FuzzIndexTable();

// Production indexes of that table: tags on each field, descending, unique, with a FOR
// condition, with nodes of `nodeFill` entries (0: full nodes).
std::vector<uint8_t> FuzzIndexSeed(int nodeFill);

}  // namespace korvelgen
