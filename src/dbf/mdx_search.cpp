// Key search and the walk in key order over MDX tags.
//
// Each tag keeps its own path of (page, entry) from the root to its current leaf entry; the
// nodes themselves come from the index's node cache, so a step that stays in its leaf reads
// nothing and a search reads only the nodes not seen since the index last changed.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "dbf/code_page.h"
#include "dbf/mdx_internal.h"
#include "dbf/numeric_key.h"
#include "dbf/table_file.h"

namespace dbf {
namespace mdx {
namespace {

// Where a key falls in one node. SeekKey uses `entry` to choose the child or leaf entry, and the
// leaf's `mark` to decide whether a match is still possible or the walk must go one entry further.
struct SearchResult {
    int entry;
    int mark;  // 0 equal to entry 0, -1 below entry 0, -2 above every entry, else the entry
};

// Finds the first entry not below the key, so the first of equal keys wins. For ascending keys 10,
// 20, 20, 30, a search for 20 narrows [1, 3] to [1, 2] and then to 1. A search for 35 gives entry
// 4 with mark -2, and 5 gives entry 0 with mark -1.
SearchResult SearchNode(const TagSlot& tag, const uint8_t* node, const uint8_t* key) {
    const int n = EntryCount(node);
    const int L = tag.entryLength;
    const int len = tag.keyLength;
    // In a branch without entries, entry 0 makes ChildAt take the rightmost child, the one child
    // such a node has.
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
Status CheckDescent(const TagSlot& tag, uint32_t page) {
    // This runs before the page is added to the path, so the path never grows beyond kMaxTreeDepth
    // levels.
    if (tag.path.size() >= static_cast<std::size_t>(kMaxTreeDepth)) {
        return CorruptTree(tag, "tree deeper than 32 levels");
    }
    // A page already on the path would lead the descent round in a circle, so it is reported as
    // damage at once.
    for (const PathLevel& level : tag.path) {
        if (level.page == page) return CorruptTree(tag, "cycle in the tree");
    }
    return {};
}

// A branch with n entries has n + 1 children: entries 0 to n - 1 hold a page each, and n stands
// for the page after the last entry.
uint32_t ChildAt(const uint8_t* node, int entry, int L) {
    return entry < EntryCount(node) ? EntryNumber(node, entry, L) : AfterLast(node, L);
}

// Descends from `page` to a leaf through the first (leftmost) or the rightmost child of each
// node; the current entry is the leaf's first or last.
Status Descend(WorkArea& area, TagSlot& tag, uint32_t page, bool leftmost) {
    // Levels are added to the path already there, so NextEntry and PriorEntry can keep the upper
    // part and descend from a neighbouring child.
    for (;;) {
        if (Status st = CheckDescent(tag, page); !st.ok()) return st;
        const uint8_t* node = nullptr;
        if (Status st = GetNode(area, tag, page, &node); !st.ok()) return st;
        const int n = EntryCount(node);
        if (IsLeaf(node, tag.entryLength)) {
            // An empty leaf gets entry 0 here, which TakeCurrent then refuses as damage.
            tag.path.push_back({page, leftmost ? 0 : std::max(0, n - 1)});
            return {};
        }
        const int entry = leftmost && n > 0 ? 0 : n;
        tag.path.push_back({page, entry});
        // The child page is read out before the next GetNode, which may invalidate the bytes of
        // this node.
        page = ChildAt(node, entry, tag.entryLength);
    }
}

// Makes the path's leaf entry the current entry: its key and record number.
Status TakeCurrent(WorkArea& area, TagSlot& tag) {
    const uint8_t* leaf = nullptr;
    if (Status st = GetNode(area, tag, tag.path.back().page, &leaf); !st.ok()) return st;
    const int entry = tag.path.back().entry;
    // EdgeEntry and SeekKey deal with an empty root before coming here, so a leaf without the
    // wanted entry means a damaged tree.
    if (entry >= EntryCount(leaf)) return CorruptTree(tag, "empty node below the root");
    std::memcpy(tag.currentKey.data(), EntryKey(leaf, entry, tag.entryLength),
                static_cast<std::size_t>(tag.keyLength));
    tag.currentNumber = static_cast<int32_t>(EntryNumber(leaf, entry, tag.entryLength));
    tag.positioned = true;
    tag.pastEndMarker = false;
    return {};
}

// A tag without entries is at both edges at once and has no current entry. The number returned is
// one past the last record.
int32_t EmptyTag(WorkArea& area, TagSlot& tag) {
    tag.atBeginning = tag.atEnd = true;
    tag.positioned = false;
    return RefreshedRecordCount(area) + 1;
}

// After the anchors were read again, or another change of the tree, the tag finds its
// current entry again by its key and record number.
Status Reposition(WorkArea& area, TagSlot& tag, const char* operation) {
    // Number and key are copied first because SeekKey overwrites both in the tag.
    const int32_t r = tag.currentNumber;
    uint8_t key[kMaxKeyLength];
    std::memcpy(key, tag.currentKey.data(), sizeof key);
    bool found = false;
    if (Status st = SeekKey(area, tag, key, &found); !st.ok()) return st;
    // Equal keys may come before the wanted entry, so the walk goes on until the number matches or
    // the tag ends.
    while (tag.positioned && tag.currentNumber != r && !tag.atEnd) {
        int32_t n = 0;
        if (Status st = NextEntry(area, tag, &n); !st.ok()) return st;
    }
    // The old entry was not met. The tag is put on the first entry with the last key reached,
    // which also clears atEnd; the status of that seek is dropped so that the lost position is
    // what gets reported.
    if (tag.atEnd && tag.currentNumber != r) {
        std::memcpy(key, tag.currentKey.data(), sizeof key);
        [[maybe_unused]] const Status ignored = SeekKey(area, tag, key, &found);
        return Status(ErrorCode::kInternal, std::string(" [") + operation + "]");
    }
    return {};
}

// The first or last entry of the tag: down from the root through the leftmost or rightmost
// children.
Status EdgeEntry(WorkArea& area, TagSlot& tag, bool first, int32_t* record) {
    tag.path.clear();
    tag.positioned = false;
    const uint8_t* root = nullptr;
    if (Status st = GetNode(area, tag, tag.rootPage, &root); !st.ok()) return st;
    // Only the root may be an empty leaf; it means that the tag has no keys.
    if (EntryCount(root) == 0 && IsLeaf(root, tag.entryLength)) {
        *record = EmptyTag(area, tag);
        return {};
    }
    if (Status st = Descend(area, tag, tag.rootPage, first); !st.ok()) return st;
    if (Status st = TakeCurrent(area, tag); !st.ok()) return st;
    // Standing on the first or last entry is not yet an edge. The flags are set when a step tries
    // to go beyond it.
    tag.atBeginning = tag.atEnd = false;
    *record = tag.currentNumber;
    return {};
}

}  // namespace

bool TagIsEmptyFor(WorkArea& area, const TagSlot& tag) {
    return !RecordCountAtLeast(area, 1) || (tag.hasFor && !tag.forHasKeys);
}

bool IsController(WorkArea& area, const TagSlot& tag) {
    return !area.Index()->naturalOrder && area.Index()->controlling == tag.tagNumber;
}

int CompareKeys(const TagSlot& tag, const uint8_t* a, const uint8_t* b, int length) {
    int c;
    switch (tag.keyType) {
        case 'N':
        case 'F':
            c = CompareNumericKeys(a, b);
            break;
        // Dates are stored as doubles. They are copied out because a key inside a node need not be
        // aligned for a double.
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
    // Turning the sign round lets the searches treat both directions alike. In a descending tag 5
    // against 9 gives 1 instead of -1, so 5 comes after 9.
    return tag.descending ? -c : c;
}

Status BuildRecordKey(WorkArea& area, TagSlot& tag, uint8_t* key) {
    if (!tag.keyExpression) return {};
    ExprValue v;
    if (Status st = EvaluateExpression(*tag.keyExpression, &v); !st.ok()) return st;
    const auto len = static_cast<std::size_t>(tag.keyLength);
    switch (tag.keyType) {
        case 'C': {
            // A longer text is cut to the key length and a shorter one filled with blanks, the
            // form an exact search builds as well.
            const std::size_t n = std::min(len, v.text.size());
            std::memcpy(key, v.text.data(), n);
            std::memset(key + n, ' ', len - n);
            if (area.IsOem()) AnsiToOemInPlace(reinterpret_cast<char*>(key), len);
            break;
        }
        case 'N':
        case 'F': {
            // The number in fixed notation with the expression's decimals.
            char text[400];
            // The limit keeps the text within its buffer: the largest double has 309 digits before
            // the point, and with a sign, the point and 18 decimals that makes 329 characters.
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
    return {};
}

Status PassesFor(TagSlot& tag, bool* passes) {
    *passes = true;
    // A tag without a FOR condition accepts the record. With one, a result that is not logical
    // counts as a refusal.
    if (!tag.forCondition) return {};
    ExprValue v;
    if (Status st = EvaluateExpression(*tag.forCondition, &v); !st.ok()) return st;
    *passes = v.type == 'L' && v.logical;
    return {};
}

Status GoToRecord(WorkArea& area, int32_t n) { return ReadRecord(area, n); }

Status TablePastEnd(WorkArea& area, TagSlot& tag, bool forDataset) {
    int32_t last = 0;
    // This must come before the flags are set, because reaching the last entry clears atEnd and
    // pastEndMarker. The tag itself stays on its last entry.
    if (Status st = LastEntry(area, tag, &last); !st.ok()) return st;
    // A dataset moves on to its last record at once, so the number past the end is never
    // seen there and needs no fresh count.
    area.GoPastEnd((forDataset ? area.RecordCount() : RefreshedRecordCount(area)) + 1);
    tag.atEnd = true;
    tag.pastEndMarker = true;
    return {};
}

Status FirstEntry(WorkArea& area, TagSlot& tag, int32_t* record) {
    return EdgeEntry(area, tag, true, record);
}

Status LastEntry(WorkArea& area, TagSlot& tag, int32_t* record) {
    return EdgeEntry(area, tag, false, record);
}

Status NextEntry(WorkArea& area, TagSlot& tag, int32_t* record) {
    if (TagIsEmptyFor(area, tag)) {
        *record = EmptyTag(area, tag);
        return {};
    }
    tag.atBeginning = false;
    if (tag.atEnd) {
        // A step from the end stays there. LastEntry clears both flags, so they are set again, and
        // the next PriorEntry gives the last entry.
        if (Status st = LastEntry(area, tag, record); !st.ok()) return st;
        tag.atEnd = true;
        tag.pastEndMarker = true;
        return {};
    }
    // Without a current entry the path cannot be used, so the place is sought again by key and
    // number before the step is taken.
    if (!tag.positioned) {
        if (Status st = Reposition(area, tag, "_FindNextRec"); !st.ok()) return st;
    }
    const int32_t r = tag.currentNumber;
    const uint8_t* leaf = nullptr;
    if (Status st = GetNode(area, tag, tag.path.back().page, &leaf); !st.ok()) return st;
    // Within a leaf the step just moves the index; the node normally comes from the cache.
    if (tag.path.back().entry + 1 < EntryCount(leaf)) {
        ++tag.path.back().entry;
    } else {
        bool moved = false;
        std::vector<PathLevel> saved = tag.path;
        tag.path.pop_back();
        while (!tag.path.empty()) {
            PathLevel& parent = tag.path.back();
            const uint8_t* node = nullptr;
            if (Status st = GetNode(area, tag, parent.page, &node); !st.ok()) return st;
            // An entry below the count means that a child lies to the right. With 3 entries the
            // children are 0 to 3: from 2 the walk goes to 3, and from 3 it climbs another level.
            if (parent.entry < EntryCount(node)) {
                ++parent.entry;
                const uint32_t child = ChildAt(node, parent.entry, tag.entryLength);
                if (Status st = Descend(area, tag, child, true); !st.ok()) return st;
                moved = true;
                break;
            }
            tag.path.pop_back();
        }
        if (!moved) {
            tag.path = std::move(saved);
            int32_t last = 0;
            if (Status st = LastEntry(area, tag, &last); !st.ok()) return st;
            // The walk is at the end if it started on the last entry. If LastEntry gives another
            // number, the step did reach a different entry and the end is not flagged.
            if (r == 0 || r == last) tag.atEnd = true;
            *record = tag.currentNumber;
            return {};
        }
    }
    if (Status st = TakeCurrent(area, tag); !st.ok()) return st;
    *record = tag.currentNumber;
    return {};
}

Status PriorEntry(WorkArea& area, TagSlot& tag, int32_t* record) {
    if (TagIsEmptyFor(area, tag)) {
        *record = EmptyTag(area, tag);
        return {};
    }
    tag.atEnd = false;
    // After an unsuccessful search the tag stands past its last entry, so the first step back
    // gives that entry itself. With entries 3, 8 and 12 it gives 12, and the next step 8.
    if (tag.pastEndMarker) return LastEntry(area, tag, record);
    if (!tag.positioned) {
        if (Status st = Reposition(area, tag, "_FindPriorRec"); !st.ok()) return st;
    }
    const int32_t r = tag.currentNumber;
    *record = r;
    // At the beginning the step gives the same number again.
    if (tag.atBeginning) return {};
    if (tag.path.back().entry > 0) {
        --tag.path.back().entry;
    } else {
        bool moved = false;
        tag.path.pop_back();
        while (!tag.path.empty()) {
            PathLevel& parent = tag.path.back();
            const uint8_t* node = nullptr;
            if (Status st = GetNode(area, tag, parent.page, &node); !st.ok()) return st;
            // The mirror of NextEntry: an entry above 0 has a child to its left, whose rightmost
            // leaf entry comes just before the current one.
            if (parent.entry > 0) {
                --parent.entry;
                const uint32_t child = ChildAt(node, parent.entry, tag.entryLength);
                if (Status st = Descend(area, tag, child, false); !st.ok()) return st;
                moved = true;
                break;
            }
            tag.path.pop_back();
        }
        if (!moved) {
            int32_t first = 0;
            if (Status st = FirstEntry(area, tag, &first); !st.ok()) return st;
            // FirstEntry clears atBeginning, so it is set afterwards, and only if the walk started
            // on the first entry.
            if (r == first) tag.atBeginning = true;
            *record = tag.currentNumber;
            return {};
        }
    }
    if (Status st = TakeCurrent(area, tag); !st.ok()) return st;
    *record = tag.currentNumber;
    return {};
}

Status SeekKey(WorkArea& area, TagSlot& tag, uint8_t* key, bool* found) {
    *found = false;
    // An empty table or a FOR tag without keys needs no search; FirstEntry sets the tag's state
    // and `found` stays false.
    if (TagIsEmptyFor(area, tag)) {
        int32_t first = 0;
        return FirstEntry(area, tag, &first);
    }
    tag.atBeginning = tag.atEnd = false;
    tag.pastEndMarker = false;
    tag.positioned = false;
    tag.path.clear();
    uint32_t page = tag.rootPage;
    SearchResult at{0, 0};
    for (;;) {
        if (Status st = CheckDescent(tag, page); !st.ok()) return st;
        const uint8_t* node = nullptr;
        if (Status st = GetNode(area, tag, page, &node); !st.ok()) return st;
        at = SearchNode(tag, node, key);
        if (IsLeaf(node, tag.entryLength)) {
            if (EntryCount(node) == 0) {
                EmptyTag(area, tag);
                return {};
            }
            // A key above the whole leaf gives an entry equal to the count. The path takes the
            // last entry instead, and mark -2 below makes NextEntry move on to the next leaf.
            tag.path.push_back({page, std::min(at.entry, EntryCount(node) - 1)});
            break;
        }
        tag.path.push_back({page, at.entry});
        page = ChildAt(node, at.entry, tag.entryLength);
    }
    if (Status st = TakeCurrent(area, tag); !st.ok()) return st;
    // The key sorts before the leaf's first entry, so that entry is the first one above it and
    // cannot be equal.
    if (at.mark == -1) return {};
    // Take a leaf with 10 and 20, reached through a branch key of 27, and a next leaf that starts
    // with 30. A search for 25 lands on 20 and this step moves to 30. Without a next leaf, atEnd
    // is set and the tag stays on its last entry.
    if (at.mark == -2) {
        int32_t next = 0;
        if (Status st = NextEntry(area, tag, &next); !st.ok()) return st;
        if (tag.atEnd) return {};
    }
    if (tag.keyType == 'N' || tag.keyType == 'F') {
        *found = CompareNumericKeys(key, tag.currentKey.data()) == 0;
        // Equal numbers may be stored in different bytes. The caller gets the stored form, so that
        // FindIn can compare it byte by byte with currentKey.
        if (*found) std::memcpy(key, tag.currentKey.data(), kNumericKeyLength);
    } else {
        *found =
            std::memcmp(key, tag.currentKey.data(), static_cast<std::size_t>(tag.keyLength)) == 0;
    }
    return {};
}

}  // namespace mdx
}  // namespace dbf
