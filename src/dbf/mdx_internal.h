// Helpers shared by the MDX reader's files. Everything here returns its failure as a status;
// the index operations of mdx_index.h report it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "dbf/bytes.h"
#include "dbf/mdx_index.h"
#include "dbf/status.h"
#include "dbf/work_area.h"

namespace dbf::mdx {

// IndexNode layout: 0 entry count (low 16 bits used), 8 entries of L bytes (4-byte number,
// then the key), then the rightmost child's page (0 in a leaf).
inline int EntryCount(const uint8_t* node) { return Le16(node); }
inline uint32_t EntryNumber(const uint8_t* node, int i, int entryLength) {
    return Le32(node + 8 + i * entryLength);
}
inline const uint8_t* EntryKey(const uint8_t* node, int i, int entryLength) {
    return node + 12 + i * entryLength;
}
// The 4 bytes after the last entry: the rightmost child of a branch, 0 in a leaf.
inline uint32_t AfterLast(const uint8_t* node, int entryLength) {
    return Le32(node + 8 + EntryCount(node) * entryLength);
}
inline bool IsLeaf(const uint8_t* node, int entryLength) {
    return AfterLast(node, entryLength) == 0;
}

// The selected table with its index, or 215 / 221 naming `operation`.
Status RequireIndex(const std::string& operation, WorkArea** area);

// Node `page` of `tag`'s tree, from the cache or the file. The bytes stay valid until the
// cache is cleared (at most at the next node read).
Status GetNode(WorkArea& area, TagSlot& tag, uint32_t page, const uint8_t** node);

// A damaged tree of `tag` (error 222).
Status CorruptTree(const TagSlot& tag, const char* what);

// The tag's comparison of two keys over `length` bytes (<0, 0, >0).
int CompareKeys(const TagSlot& tag, const uint8_t* a, const uint8_t* b, int length);

// The key of the table's current record for `tag` (keyLength bytes).
Status BuildRecordKey(WorkArea& area, TagSlot& tag, uint8_t* key);
// Whether the current record belongs to a FOR tag.
Status PassesFor(TagSlot& tag, bool* passes);

// Reads the tag anchors again (after another program changed the index).
Status ReadAnchorNodes(WorkArea& area);

// Puts the table on record n (read and decoded).
Status GoToRecord(WorkArea& area, int32_t n);
// The table past its end with the blank record, as after an unsuccessful search. A dataset's
// search (`forDataset`) takes the count as it stands: the dataset never shows that number.
Status TablePastEnd(WorkArea& area, TagSlot& tag, bool forDataset = false);

// Walk steps on a tag; `record` is the record number of the entry reached (record count + 1
// for a tag without keys). The tag's flags tell whether the walk met an edge.
Status FirstEntry(WorkArea& area, TagSlot& tag, int32_t* record);
Status LastEntry(WorkArea& area, TagSlot& tag, int32_t* record);
Status NextEntry(WorkArea& area, TagSlot& tag, int32_t* record);
Status PriorEntry(WorkArea& area, TagSlot& tag, int32_t* record);
// The first entry whose key is >= `key` in the tag's order; `found` when it equals `key`.
Status SeekKey(WorkArea& area, TagSlot& tag, uint8_t* key, bool* found);

// The table has no records, or the tag is a FOR tag without keys.
bool TagIsEmptyFor(WorkArea& area, const TagSlot& tag);
// The tag controls the table's order.
bool IsController(WorkArea& area, const TagSlot& tag);

}  // namespace dbf::mdx
