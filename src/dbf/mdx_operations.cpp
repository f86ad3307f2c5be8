// The index operations of a table: search, walk in key order, order choice, and the order the
// navigation commands move in.
#include <algorithm>
#include <cstring>

#include "dbf/ascii_text.h"
#include "dbf/code_page.h"
#include "dbf/date_format.h"
#include "dbf/engine_error.h"
#include "dbf/julian_day.h"
#include "dbf/mdx_internal.h"
#include "dbf/numeric_key.h"
#include "dbf/read_section.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {

using namespace mdx;

namespace {

// The search key of text `s` for `tag`, and the length over which a match counts.
void SearchKey(const WorkArea& area, const TagSlot& tag, const std::string& s, bool exact,
               uint8_t* key, int* compareLength) {
    *compareLength = tag.keyLength;
    switch (tag.keyType) {
        case 'C': {
            std::string k = s;
            // An exact search pads with blanks, as BuildRecordKey does. With a key length of 10,
            // exact "SMI" gets seven blanks and is compared over 10 bytes, so it misses "SMITH".
            // Without exact, an ascending tag gets seven zero bytes and compares 3 bytes, so it
            // matches "SMITH".
            if (exact && k.size() < static_cast<std::size_t>(tag.keyLength)) {
                k.resize(static_cast<std::size_t>(tag.keyLength), ' ');
            }
            // BuildRecordKey converts record keys the same way for an OEM table. Unconverted text
            // would compare wrongly outside ASCII.
            if (area.IsOem()) AnsiToOemInPlace(k.data(), k.size());
            const std::size_t n = std::min(k.size(), static_cast<std::size_t>(tag.keyLength));
            std::memcpy(key, k.data(), n);
            // A shorter text sorts before every key that begins with it; in a descending tag
            // after them.
            std::memset(key + n, tag.descending ? 0xFE : 0,
                        static_cast<std::size_t>(tag.keyLength) - n);
            if (!exact && n < static_cast<std::size_t>(tag.keyLength)) {
                *compareLength = static_cast<int>(n);
            }
            break;
        }
        case 'N':
        case 'F': {
            // These bytes may differ from a stored key of the same value. SeekKey replaces them
            // with the stored bytes on a match, so the byte comparison in FindIn still works.
            const NumericKey k = MakeNumericKey(s, 0);
            std::memcpy(key, k.data(), k.size());
            break;
        }
        default: {
            // The text becomes a Julian day held as a double, the form CompareKeys reads for a 'D'
            // tag.
            const double day = JulianDayFromStored(StoredDateFromText(s).c_str());
            std::memcpy(key, &day, kDateKeyLength);
            break;
        }
    }
}

// Find inside its read section: the table on the first visible record whose key matches.
Status FindIn(WorkArea& area, const std::string& s, bool exact, bool forDataset, bool* found) {
    MdxIndex& index = *area.Index();
    TagSlot& tag = index.Controlling();
    // A tag without a current entry starts from its first one. If the root holds no keys, atEnd is
    // set and the search ends with `found` still false and the table not moved.
    if (!tag.positioned || TagIsEmptyFor(area, tag)) {
        int32_t first = 0;
        if (Status st = FirstEntry(area, tag, &first); !st.ok()) return st;
        if (tag.atEnd) return {};
    }
    uint8_t key[kMaxKeyLength];
    int compareLength = 0;
    SearchKey(area, tag, s, exact, key, &compareLength);
    // The result does not rest on seekFound: SeekKey compares the whole key, which a shortened
    // text with filler bytes normally fails. The tests below use compareLength instead.
    bool seekFound = false;
    if (Status st = SeekKey(area, tag, key, &seekFound); !st.ok()) return st;
    if (!tag.positioned) return TablePastEnd(area, tag, forDataset);  // the tag holds no key
    // Without hidden records the entry found decides: a key that does not match needs no read
    // of its record, since the table goes past its end anyway.
    if (!area.HidesDeleted() &&
        (tag.atEnd ||
         std::memcmp(key, tag.currentKey.data(), static_cast<std::size_t>(compareLength)) != 0)) {
        return TablePastEnd(area, tag, forDataset);
    }
    int32_t n = tag.currentNumber;
    if (Status st = GoToRecord(area, n); !st.ok()) return st;
    // The walk does not stop where the key changes; the comparison after the loop settles that. If
    // equal keys belong to records 4 (hidden) and 9 (visible), the search ends on 9.
    while (!IsVisible(area) && !tag.atEnd) {
        if (Status st = NextEntry(area, tag, &n); !st.ok()) return st;
        // At the end NextEntry stays on the last entry, whose record was just read and found not
        // visible, so there is nothing more to read.
        if (tag.atEnd) break;
        if (Status st = GoToRecord(area, n); !st.ok()) return st;
    }
    *found = !tag.atEnd &&
             std::memcmp(key, tag.currentKey.data(), static_cast<std::size_t>(compareLength)) == 0;
    if (*found) return BuildRecordKey(area, tag, tag.currentKey.data());
    return TablePastEnd(area, tag, forDataset);
}

bool RunFind(const std::string& text, bool exact, bool forDataset) {
    ClearLastErrorCode();
    const std::string s = text.substr(0, kMaxKeyLength);
    bool found = false;
    WorkArea* area = nullptr;
    Status st = RequireIndex("Find", &area);
    if (st.ok() && (area->Index()->naturalOrder || area->Index()->tagCount == 0)) {
        st = Status(ErrorCode::kInternal,
                    "Cannot use Find() with index order 0 (natural order) [Find]");
    }
    // An empty text does not search or move the table. Its compareLength would be 0 in a character
    // tag, and a comparison over 0 bytes matches whatever key it meets.
    if (st.ok() && !s.empty()) {
        st = InSection(*area, true, [&] { return FindIn(*area, s, exact, forDataset, &found); });
    }
    Report(st);
    return found;
}

// Positions each tag (or only the controlling one) on the table's current record.
Status SyncTags(WorkArea& area, bool allTags) {
    MdxIndex& index = *area.Index();
    for (auto& slot : index.tags) {
        TagSlot& tag = *slot;
        // The test looks at the tag number alone, so the controlling tag is positioned even while
        // natural order is chosen.
        if (!allTags && tag.tagNumber != index.controlling) continue;
        const int32_t r = area.CurrentRecord();
        bool passes = true;
        if (r >= 1 && RecordCountAtLeast(area, r)) {
            if (Status st = PassesFor(tag, &passes); !st.ok()) return st;
        }
        // A record outside the table or refused by the FOR condition has no entry to stand on. The
        // tag that controls the order takes the table past its end; another tag is just parked on
        // its last entry.
        if (r < 1 || !RecordCountAtLeast(area, r) || !passes) {
            if (IsController(area, tag)) {
                if (Status st = TablePastEnd(area, tag); !st.ok()) return st;
            } else {
                int32_t last = 0;
                if (Status st = LastEntry(area, tag, &last); !st.ok()) return st;
            }
            continue;
        }
        uint8_t key[kMaxKeyLength];
        if (Status st = BuildRecordKey(area, tag, key); !st.ok()) return st;
        bool found = false;
        if (Status st = SeekKey(area, tag, key, &found); !st.ok()) return st;
        const std::string keyText(reinterpret_cast<const char*>(key),
                                  static_cast<std::size_t>(tag.keyLength));
        if (!found) {
            return Status(ErrorCode::kBeyondRange,
                          "Key: \"" + keyText + "\" not in index: " + tag.description +
                              ". [SyncIndex-1] Record: " + std::to_string(r));
        }
        // A unique tag holds one entry for equal keys, possibly under another record's number, so
        // reaching the key is enough.
        if (tag.unique) continue;
        // SeekKey stops at the first of equal keys, so the record's own entry may lie further on.
        // With one key on records 3, 8 and 12 and r = 8, the seek lands on 3 and one step reaches
        // 8.
        while (tag.currentNumber != r) {
            int32_t n = 0;
            if (Status st = NextEntry(area, tag, &n); !st.ok()) return st;
            // Leaving the run of equal keys without meeting r means that the tag has no entry for
            // this record under its key.
            if (tag.atEnd || CompareKeys(tag, key, tag.currentKey.data(), tag.keyLength) != 0) {
                return Status(ErrorCode::kBeyondRange, "Record with key: \"" + keyText +
                                                           "\" not in index: " + tag.description +
                                                           ". [SyncIndex-2]");
            }
        }
    }
    return {};
}

Status SetOrder(int n) {
    const std::string operation = "Set_Order_To(" + std::to_string(n) + ")";
    WorkArea* area = nullptr;
    if (Status st = RequireIndex(operation, &area); !st.ok()) return st;
    MdxIndex& index = *area->Index();
    if (n > index.tagCount || n < 0) {
        return Status(ErrorCode::kInvalidParameter,
                      "Invalid Index Order Specified: SET_ORDER_TO. [" + operation +
                          "] (DBF=" + area->FileName() + ")");
    }
    // Natural order is just a flag. The controlling number and the positions of the tags stay as
    // they are.
    if (n == 0) {
        index.naturalOrder = true;
        return {};
    }
    return InSection(*area, true, [&]() -> Status {
        // This comes first because IsController reads the flag: were it still set, SyncTags would
        // not take the table past its end for the new tag.
        index.naturalOrder = false;
        if (Status st = RereadCurrentRecord(*area); !st.ok()) return st;
        if (index.controlling != n) {
            if (!index.tags[static_cast<std::size_t>(n - 1)]) {
                return Status(
                    ErrorCode::kIndexNotOpen,
                    "Index not open.. (DBF=" + area->FileName() + ") [" + operation + "]");
            }
            // Saved before the switch, since Controlling() answers for the new tag afterwards.
            const bool oldAtEnd = index.Controlling().atEnd;
            index.controlling = n;
            if (!RecordCountAtLeast(*area, 1)) {
                TagSlot& tag = index.Controlling();
                if (Status st = BuildRecordKey(*area, tag, tag.currentKey.data()); !st.ok()) {
                    return st;
                }
                if (oldAtEnd) {
                    if (Status st = TablePastEnd(*area, tag); !st.ok()) return st;
                }
            }
        }
        // The tags are synchronised even if n was already controlling, because steps in natural
        // order move the table without moving them.
        if (Status st = SyncTags(*area, true); !st.ok()) return st;
        TagSlot& tag = index.Controlling();
        return BuildRecordKey(*area, tag, tag.currentKey.data());
    });
}

// An index without tags counts as natural order too; Controlling() would otherwise reach into an
// empty vector.
bool NaturalOrder(const WorkArea& area) {
    return area.Index()->naturalOrder || area.Index()->tagCount == 0;
}

// A walk operation on the selected table inside its own read section, reporting its failure.
int32_t Walk(const char* operation, Status (*step)(WorkArea&, int32_t*)) {
    WorkArea* area = nullptr;
    // Report can throw, as the handler in Set_Order_To shows. If it returns, the result is 0,
    // which is no record number.
    if (Status st = RequireIndex(operation, &area); !st.ok()) {
        Report(st);
        return 0;
    }
    int32_t record = 0;
    // The step finds a record number and sets edge flags; moving the table to that record is left
    // to the caller.
    const Status st = InSection(*area, true, [&] { return step(*area, &record); });
    Report(st);
    return record;
}

}  // namespace

bool Find(const std::string& text) { return RunFind(text, false, false); }

bool FindExact(const std::string& text) { return RunFind(text, true, false); }

bool FindForDataset(const std::string& text, bool exact) { return RunFind(text, exact, true); }

// This stays true in natural order, since the Order functions handle record order themselves.
bool IndexSteersOrder(const WorkArea& area) { return area.Index() && area.Index()->tagCount > 0; }

Status OrderFirst(WorkArea& area, int32_t* record) {
    // Record 1 is also right for an empty table, where it equals the record count plus one.
    if (NaturalOrder(area)) {
        *record = 1;
        return {};
    }
    return FirstEntry(area, area.Index()->Controlling(), record);
}

Status OrderLast(WorkArea& area, int32_t* record) {
    if (NaturalOrder(area)) {
        *record = std::max<int32_t>(1, RefreshedRecordCount(area));
        return {};
    }
    return LastEntry(area, area.Index()->Controlling(), record);
}

// In record order the edge flags are those of the work area, in key order those of the tag.
Status OrderNext(WorkArea& area, int32_t* record) {
    if (!NaturalOrder(area)) return NextEntry(area, area.Index()->Controlling(), record);
    if (!RecordCountAtLeast(area, 1)) {
        area.SetAtBeginning(true);
        area.SetAtEnd(true);
        *record = RefreshedRecordCount(area) + 1;
        return {};
    }
    area.SetAtBeginning(false);
    // With 10 records, a step from 9 gives 10. A step from 10 finds no record 11, sets the end
    // flag and gives 10 again.
    if (RecordCountAtLeast(area, area.CurrentRecord() + 1)) {
        *record = area.CurrentRecord() + 1;
        return {};
    }
    area.SetAtEnd(true);
    *record = area.CurrentRecord();
    return {};
}

Status OrderPrior(WorkArea& area, int32_t* record) {
    if (!NaturalOrder(area)) return PriorEntry(area, area.Index()->Controlling(), record);
    if (!RecordCountAtLeast(area, 1)) {
        area.SetAtBeginning(true);
        area.SetAtEnd(true);
        *record = RefreshedRecordCount(area) + 1;
        return {};
    }
    area.SetAtEnd(false);
    // A step from 3 gives 2, and from 11, past the end of 10 records, it gives 10. From 1 it sets
    // the beginning flag and gives 1 again.
    if (area.CurrentRecord() > 1) {
        *record = area.CurrentRecord() - 1;
        return {};
    }
    area.SetAtBeginning(true);
    *record = 1;
    return {};
}

bool OrderAtEnd(const WorkArea& area) {
    // The index must have tags here, which IndexSteersOrder tells, because Controlling() needs a
    // slot to return.
    return area.Index()->naturalOrder ? area.AtEnd() : area.Index()->Controlling().atEnd;
}

bool OrderAtBeginning(const WorkArea& area) {
    return area.Index()->naturalOrder ? area.AtBeginning()
                                      : area.Index()->Controlling().atBeginning;
}

void OrderSetEnd(WorkArea& area) {
    // pastEndMarker is not touched, so by itself this does not make the next PriorEntry return the
    // last entry; it steps back from the current one.
    if (!area.Index()->naturalOrder) area.Index()->Controlling().atEnd = true;
}

void OrderSetBeginning(WorkArea& area) {
    if (!area.Index()->naturalOrder) area.Index()->Controlling().atBeginning = true;
}

Status OrderSyncToRecord(WorkArea& area) { return SyncTags(area, false); }

Status OrderAfterMove(WorkArea& area) {
    // In key order currentKey has to follow the table's record, because Reposition seeks by it.
    if (area.Index()->naturalOrder) return {};
    TagSlot& tag = area.Index()->Controlling();
    return BuildRecordKey(area, tag, tag.currentKey.data());
}

int32_t _FindFirstRec() { return Walk("_FindFirst/LastRec", OrderFirst); }

int32_t _FindLastRec() { return Walk("_FindFirst/LastRec", OrderLast); }

int32_t _FindNextRec() { return Walk("_FindNextRec", OrderNext); }

int32_t _FindPriorRec() { return Walk("_FindPriorRec", OrderPrior); }

void SyncIndex(bool allTags) {
    WorkArea* area = SelectedArea();
    // Having nothing to synchronise is no error here, unlike in the operations that call
    // RequireIndex.
    if (area == nullptr || !area->Index() || area->Index()->tagCount == 0) return;
    Report(InSection(*area, true, [&] { return SyncTags(*area, allTags); }));
}

int CurrentOrder() {
    WorkArea* area = SelectedArea();
    if (area == nullptr || !area->Index() || area->Index()->naturalOrder) return 0;
    return area->Index()->tagCount == 0 ? 0 : area->Index()->controlling;
}

void Set_Order_To(int n) {
    ClearLastErrorCode();
    const Status st = SetOrder(n);
    try {
        Report(st);
    } catch (const EKalvoError&) {
        // The order change swallows its own errors; the number stays recorded.
    }
}

bool SetOrderToTag(const std::string& tagName) {
    // The cut to ten characters comes before the trimming, so leading blanks use up part of the
    // ten.
    std::string name(TrimBlanks(std::string_view(tagName).substr(0, 10)));
    for (char& c : name) c = UpperAnsi(c);
    ClearLastErrorCode();
    WorkArea* area = nullptr;
    if (Status st = RequireIndex("SetOrderToTag(" + name + ")", &area); !st.ok()) {
        Report(st);
        return false;
    }
    // A blank name selects natural order.
    if (name.empty()) {
        Set_Order_To(0);
        return true;
    }
    MdxIndex& index = *area->Index();
    for (int i = 1; i <= index.tagCount; ++i) {
        // A tag matches when its stored name is the name and ends there: REF is not REFNO.
        const uint8_t* stored = index.header.data() + kTagTableOffset +
                                kTagEntrySize * static_cast<std::size_t>(i) + kTagNameOffset;
        // A name that fills its field has no closing zero to test. The name sought is in upper
        // case and the stored one is compared as it stands.
        if (std::memcmp(stored, name.data(), name.size()) == 0 &&
            (name.size() >= kTagNameSize || stored[name.size()] == 0)) {
            // True tells that the tag was found; Set_Order_To keeps a failure of the change itself
            // to the recorded error.
            Set_Order_To(i);
            return true;
        }
    }
    Report(Status(ErrorCode::kInvalidParameter,
                  "Invalid Index Order Specified: SET_ORDER_TO. [SetOrderToTag(" + name +
                      ")] (DBF=" + area->FileName() + ")"));
    return false;
}

}  // namespace dbf
