// Key search and the walk in key order over MDX tags.
//
// Each tag keeps its own path of (page, entry) from the root to its current leaf entry; the
// nodes themselves come from the index's node cache, so a step that stays in its leaf reads
// nothing and a search reads only the nodes not seen since the index last changed.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "dbf/code_page.h"
#include "dbf/date_format.h"
#include "dbf/engine_error.h"
#include "dbf/julian_day.h"
#include "dbf/mdx_internal.h"
#include "dbf/numeric_key.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {
namespace mdx {
namespace {

struct SearchResult {
    int entry;
    int mark;  // 0 equal to entry 0, -1 below entry 0, -2 above every entry, else the entry
};

SearchResult SearchNode(const TagSlot& tag, const uint8_t* node, const uint8_t* key) {
    const int n = EntryCount(node);
    const int L = tag.entryLength;
    const int len = tag.keyLength;
    if (n <= 0) return {0, -1};
    const int first = CompareKeys(tag, key, EntryKey(node, 0, L), len);
    if (first <= 0) return {0, first == 0 ? 0 : -1};
    if (CompareKeys(tag, key, EntryKey(node, n - 1, L), len) > 0) return {n, -2};
    int lo = 1, hi = n - 1;  // the first entry >= key lies in [lo, hi]
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (CompareKeys(tag, key, EntryKey(node, mid, L), len) <= 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return {lo, lo};
}

// Guards a descent against cycles and absurd depth.
bool CheckDescent(const TagSlot& tag, uint32_t page) {
    if (tag.path.size() >= static_cast<std::size_t>(kMaxTreeDepth)) {
        ReportCorruptTree(tag, "tree deeper than 32 levels");
        return false;
    }
    for (const PathLevel& level : tag.path) {
        if (level.page == page) {
            ReportCorruptTree(tag, "cycle in the tree");
            return false;
        }
    }
    return true;
}

uint32_t ChildAt(const uint8_t* node, int entry, int L) {
    return entry < EntryCount(node) ? EntryNumber(node, entry, L) : AfterLast(node, L);
}

// Descends from `page` to a leaf through the first (leftmost) or the rightmost child of each
// node; the current entry is the leaf's first or last. False after an error.
bool Descend(WorkArea& area, TagSlot& tag, uint32_t page, bool leftmost) {
    for (;;) {
        if (!CheckDescent(tag, page)) return false;
        const uint8_t* node = GetNode(area, tag, page);
        if (node == nullptr) return false;
        const int n = EntryCount(node);
        if (IsLeaf(node, tag.entryLength)) {
            tag.path.push_back({page, leftmost ? 0 : std::max(0, n - 1)});
            return true;
        }
        const int entry = leftmost && n > 0 ? 0 : n;
        tag.path.push_back({page, entry});
        page = ChildAt(node, entry, tag.entryLength);
    }
}

const uint8_t* Leaf(WorkArea& area, TagSlot& tag) {
    return GetNode(area, tag, tag.path.back().page);
}

// Makes the path's leaf entry the current entry: its key and record number.
int32_t TakeCurrent(WorkArea& area, TagSlot& tag) {
    const uint8_t* leaf = Leaf(area, tag);
    if (leaf == nullptr) return 0;
    const int entry = tag.path.back().entry;
    if (entry >= EntryCount(leaf)) {
        ReportCorruptTree(tag, "empty node below the root");
        return 0;
    }
    std::memcpy(tag.currentKey.data(), EntryKey(leaf, entry, tag.entryLength),
                static_cast<std::size_t>(tag.keyLength));
    tag.currentNumber = static_cast<int32_t>(EntryNumber(leaf, entry, tag.entryLength));
    tag.positioned = true;
    tag.pastEndMarker = false;
    return tag.currentNumber;
}

int32_t EmptyTag(WorkArea& area, TagSlot& tag) {
    tag.atBeginning = tag.atEnd = true;
    tag.positioned = false;
    return RefreshedRecordCount(area) + 1;
}

// After the anchors were read again, or another change of the tree, the tag finds its
// current entry again by its key and record number.
bool Reposition(WorkArea& area, TagSlot& tag, const char* operation) {
    const int32_t r = tag.currentNumber;
    uint8_t key[kMaxKeyLength];
    std::memcpy(key, tag.currentKey.data(), sizeof key);
    bool found = false;
    if (!SeekKey(area, tag, key, &found)) return false;
    while (tag.positioned && tag.currentNumber != r && !tag.atEnd) NextEntry(area, tag);
    if (tag.atEnd && tag.currentNumber != r) {
        ReportEngineError(254, std::string(" [") + operation + "]");
        std::memcpy(key, tag.currentKey.data(), sizeof key);
        SeekKey(area, tag, key, &found);
        return false;
    }
    return true;
}

}  // namespace

bool TagIsEmptyFor(WorkArea& area, const TagSlot& tag) {
    return !RecordCountAtLeast(area, 1) || (tag.hasFor && !tag.forHasKeys);
}

bool IsController(WorkArea& area, const TagSlot& tag) {
    return !area.index->naturalOrder && area.index->controlling == tag.tagNumber;
}

int CompareKeys(const TagSlot& tag, const uint8_t* a, const uint8_t* b, int length) {
    int c;
    switch (tag.keyType) {
        case 'N':
        case 'F':
            c = CompareNumericKeys(a, b);
            break;
        case 'D': {
            double x, y;
            std::memcpy(&x, a, 8);
            std::memcpy(&y, b, 8);
            c = x < y ? -1 : (x > y ? 1 : 0);
            break;
        }
        default:
            c = std::memcmp(a, b, static_cast<std::size_t>(length));
            break;
    }
    return tag.descending ? -c : c;
}

bool BuildRecordKey(WorkArea& area, TagSlot& tag, uint8_t* key) {
    ExprValue v;
    if (!tag.keyExpression || !Evaluate(*tag.keyExpression, &v)) return false;
    const auto len = static_cast<std::size_t>(tag.keyLength);
    switch (tag.keyType) {
        case 'C': {
            const std::size_t n = std::min(len, v.text.size());
            std::memcpy(key, v.text.data(), n);
            std::memset(key + n, ' ', len - n);
            if (area.oem) AnsiToOemInPlace(reinterpret_cast<char*>(key), len);
            break;
        }
        case 'N':
        case 'F': {
            // The number in fixed notation with the expression's decimals.
            char text[400];
            const int decimals = std::clamp(tag.keyExpression->decimals, 0, 18);
            const auto r = std::to_chars(text, text + sizeof text, v.number,
                                         std::chars_format::fixed, decimals);
            const std::string_view written(text, r.ec == std::errc() ? r.ptr - text : 0);
            const NumericKey k = MakeNumericKey(written, tag.keyExpression->decimals);
            std::memcpy(key, k.data(), k.size());
            break;
        }
        default:
            std::memcpy(key, &v.number, 8);
            break;
    }
    return true;
}

bool PassesFor(TagSlot& tag) {
    if (!tag.forCondition) return true;
    ExprValue v;
    return Evaluate(*tag.forCondition, &v) && v.type == 'L' && v.logical;
}

bool GoToRecord(WorkArea& area, int32_t n) {
    if (!GetDbfRecord(area, n)) return false;
    DecodeRecord(area);
    return true;
}

void TablePastEnd(WorkArea& area, TagSlot& tag) {
    LastEntry(area, tag);
    // A dataset moves on to its last record at once, so the number past the end is never
    // seen there and needs no fresh count.
    area.currentRecord = (g_datasetSearch ? area.recordCount : RefreshedRecordCount(area)) + 1;
    area.atEnd = true;
    ClearRecord(area);
    tag.atEnd = true;
    tag.pastEndMarker = true;
    g_found = false;
}

namespace {

// The first or last entry of the tag: down from the root through the leftmost or rightmost
// children.
int32_t EdgeEntry(WorkArea& area, TagSlot& tag, bool first) {
    g_found = false;
    tag.path.clear();
    tag.positioned = false;
    const uint8_t* root = GetNode(area, tag, tag.rootPage);
    if (root == nullptr) return 0;
    if (EntryCount(root) == 0 && IsLeaf(root, tag.entryLength)) return EmptyTag(area, tag);
    if (!Descend(area, tag, tag.rootPage, first)) return 0;
    const int32_t n = TakeCurrent(area, tag);
    tag.atBeginning = tag.atEnd = false;
    g_found = true;
    return n;
}

}  // namespace

int32_t FirstEntry(WorkArea& area, TagSlot& tag) { return EdgeEntry(area, tag, true); }

int32_t LastEntry(WorkArea& area, TagSlot& tag) { return EdgeEntry(area, tag, false); }

int32_t NextEntry(WorkArea& area, TagSlot& tag) {
    g_found = false;
    if (TagIsEmptyFor(area, tag)) return EmptyTag(area, tag);
    tag.atBeginning = false;
    if (tag.atEnd) {
        const int32_t last = LastEntry(area, tag);
        tag.atEnd = true;
        tag.pastEndMarker = true;
        g_found = false;
        return last;
    }
    if (!tag.positioned && !Reposition(area, tag, "_FindNextRec")) return tag.currentNumber;
    const int32_t r = tag.currentNumber;
    const uint8_t* leaf = Leaf(area, tag);
    if (leaf == nullptr) return 0;
    if (tag.path.back().entry + 1 < EntryCount(leaf)) {
        ++tag.path.back().entry;
    } else {
        bool moved = false;
        std::vector<PathLevel> saved = tag.path;
        tag.path.pop_back();
        while (!tag.path.empty()) {
            PathLevel& parent = tag.path.back();
            const uint8_t* node = GetNode(area, tag, parent.page);
            if (node == nullptr) return 0;
            if (parent.entry < EntryCount(node)) {
                ++parent.entry;
                if (!Descend(area, tag, ChildAt(node, parent.entry, tag.entryLength), true)) {
                    return 0;
                }
                moved = true;
                break;
            }
            tag.path.pop_back();
        }
        if (!moved) {
            tag.path = std::move(saved);
            const int32_t last = LastEntry(area, tag);
            if (r == 0 || r == last) tag.atEnd = true;
            g_found = !tag.atEnd;
            return tag.currentNumber;
        }
    }
    const int32_t n = TakeCurrent(area, tag);
    g_found = !tag.atEnd;
    return n;
}

int32_t PriorEntry(WorkArea& area, TagSlot& tag) {
    g_found = false;
    if (TagIsEmptyFor(area, tag)) return EmptyTag(area, tag);
    tag.atEnd = false;
    if (tag.pastEndMarker) return LastEntry(area, tag);
    if (!tag.positioned && !Reposition(area, tag, "_FindPriorRec")) return tag.currentNumber;
    const int32_t r = tag.currentNumber;
    if (tag.atBeginning) return r;
    if (tag.path.back().entry > 0) {
        --tag.path.back().entry;
    } else {
        bool moved = false;
        tag.path.pop_back();
        while (!tag.path.empty()) {
            PathLevel& parent = tag.path.back();
            const uint8_t* node = GetNode(area, tag, parent.page);
            if (node == nullptr) return 0;
            if (parent.entry > 0) {
                --parent.entry;
                if (!Descend(area, tag, ChildAt(node, parent.entry, tag.entryLength), false)) {
                    return 0;
                }
                moved = true;
                break;
            }
            tag.path.pop_back();
        }
        if (!moved) {
            const int32_t first = FirstEntry(area, tag);
            if (r == first) tag.atBeginning = true;
            g_found = !tag.atBeginning;
            return tag.currentNumber;
        }
    }
    const int32_t n = TakeCurrent(area, tag);
    g_found = !tag.atBeginning;
    return n;
}

bool SeekKey(WorkArea& area, TagSlot& tag, uint8_t* key, bool* found) {
    *found = false;
    if (TagIsEmptyFor(area, tag)) {
        FirstEntry(area, tag);
        return true;
    }
    tag.atBeginning = tag.atEnd = false;
    tag.pastEndMarker = false;
    tag.positioned = false;
    tag.path.clear();
    uint32_t page = tag.rootPage;
    SearchResult at{0, 0};
    for (;;) {
        if (!CheckDescent(tag, page)) return false;
        const uint8_t* node = GetNode(area, tag, page);
        if (node == nullptr) return false;
        at = SearchNode(tag, node, key);
        if (IsLeaf(node, tag.entryLength)) {
            if (EntryCount(node) == 0) {
                EmptyTag(area, tag);
                return true;
            }
            tag.path.push_back({page, std::min(at.entry, EntryCount(node) - 1)});
            break;
        }
        tag.path.push_back({page, at.entry});
        page = ChildAt(node, at.entry, tag.entryLength);
    }
    if (at.mark == -1) {
        TakeCurrent(area, tag);
        return true;
    }
    if (at.mark == -2) {
        TakeCurrent(area, tag);
        NextEntry(area, tag);
        if (tag.atEnd) return true;
    } else {
        TakeCurrent(area, tag);
    }
    if (tag.keyType == 'N' || tag.keyType == 'F') {
        *found = CompareNumericKeys(key, tag.currentKey.data()) == 0;
        if (*found) std::memcpy(key, tag.currentKey.data(), 12);
    } else {
        *found =
            std::memcmp(key, tag.currentKey.data(), static_cast<std::size_t>(tag.keyLength)) == 0;
    }
    return true;
}

}  // namespace mdx

}  // namespace dbf
