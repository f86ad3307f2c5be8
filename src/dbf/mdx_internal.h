// Helpers shared by the MDX reader's files.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "dbf/mdx_index.h"
#include "dbf/work_area.h"

namespace dbf::mdx {

// IndexNode layout: 0 entry count (low 16 bits used), 8 entries of L bytes (4-byte number,
// then the key), then the rightmost child's page (0 in a leaf).
inline uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int EntryCount(const uint8_t* node) { return node[0] | (node[1] << 8); }
inline uint32_t EntryNumber(const uint8_t* node, int i, int entryLength) {
    return U32(node + 8 + i * entryLength);
}
inline const uint8_t* EntryKey(const uint8_t* node, int i, int entryLength) {
    return node + 12 + i * entryLength;
}
// The 4 bytes after the last entry: the rightmost child of a branch, 0 in a leaf.
inline uint32_t AfterLast(const uint8_t* node, int entryLength) {
    return U32(node + 8 + EntryCount(node) * entryLength);
}
inline bool IsLeaf(const uint8_t* node, int entryLength) {
    return AfterLast(node, entryLength) == 0;
}

// The selected table and its index, or error 221 naming `operation` (null then).
WorkArea* RequireIndex(const std::string& operation);

// Node `page` of `tag`'s tree, from the cache or the file; null after an error was reported.
// The bytes stay valid until the cache is cleared (at most at the next node read).
const uint8_t* GetNode(WorkArea& area, TagSlot& tag, uint32_t page);

// Reports a damaged tree of `tag` (error 222).
void ReportCorruptTree(const TagSlot& tag, const char* what);

// The tag's comparison of two keys over `length` bytes (<0, 0, >0).
int CompareKeys(const TagSlot& tag, const uint8_t* a, const uint8_t* b, int length);

// The key of the table's current record for `tag` (keyLength bytes); false on an error.
bool BuildRecordKey(WorkArea& area, TagSlot& tag, uint8_t* key);
// Whether the current record belongs to a FOR tag.
bool PassesFor(TagSlot& tag);

// Reads the tag anchors again (after another program changed the index).
Status ReadAnchorNodes(WorkArea& area);

// Puts the table on record n (read and decoded); false on an error.
bool GoToRecord(WorkArea& area, int32_t n);
// The table past its end with the blank record, as after an unsuccessful search.
void TablePastEnd(WorkArea& area, TagSlot& tag);

// Walk steps on a tag (the controlling one for the public operations).
int32_t FirstEntry(WorkArea& area, TagSlot& tag);
int32_t LastEntry(WorkArea& area, TagSlot& tag);
int32_t NextEntry(WorkArea& area, TagSlot& tag);
int32_t PriorEntry(WorkArea& area, TagSlot& tag);
bool SeekKey(WorkArea& area, TagSlot& tag, uint8_t* key, bool* found);

// The table has no records, or the tag is a FOR tag without keys.
bool TagIsEmptyFor(WorkArea& area, const TagSlot& tag);
// The tag controls the table's order.
bool IsController(WorkArea& area, const TagSlot& tag);

// The found flag and the exact switch.
extern bool g_found;
extern bool g_exact;
extern bool g_datasetSearch;

}  // namespace dbf::mdx
