// The index operations of a table: search, walk in key order, order choice, and the hooks
// through which the work-area commands move in index order.
#include <algorithm>
#include <cstring>
#include <utility>

#include "dbf/code_page.h"
#include "dbf/date_format.h"
#include "dbf/engine_error.h"
#include "dbf/index_hooks.h"
#include "dbf/julian_day.h"
#include "dbf/mdx_internal.h"
#include "dbf/numeric_key.h"
#include "dbf/read_section.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {

using namespace mdx;

namespace {

bool FindInSection(WorkArea& area, const std::string& s);
void SyncTags(WorkArea& area, bool allTags);

bool FindWith(const std::string& text, const char* operation) {
    const std::string s = text.substr(0, 100);
    g_found = false;
    WorkArea* area = RequireIndex(operation);
    if (area == nullptr) return false;
    MdxIndex& index = *area->index;
    if (index.naturalOrder || index.tagCount == 0) {
        ReportEngineError(254, "Cannot use Find() with index order 0 (natural order) [Find]");
        return false;
    }
    if (s.empty()) return false;
    return InReadSection(*area, true, [&] { return FindInSection(*area, s); });
}

bool FindInSection(WorkArea& a, const std::string& s) {
    WorkArea* area = &a;
    MdxIndex& index = *area->index;
    TagSlot& tag = index.Controlling();
    if (!tag.positioned || TagIsEmptyFor(*area, tag)) {
        FirstEntry(*area, tag);
        if (tag.atEnd) return false;
    }
    uint8_t key[kMaxKeyLength];
    int compareLength = tag.keyLength;
    switch (tag.keyType) {
        case 'C': {
            std::string k = s;
            if (g_exact && k.size() < static_cast<std::size_t>(tag.keyLength)) {
                k.resize(static_cast<std::size_t>(tag.keyLength), ' ');
            }
            if (area->oem) AnsiToOemInPlace(k.data(), k.size());
            const std::size_t n = std::min(k.size(), static_cast<std::size_t>(tag.keyLength));
            std::memcpy(key, k.data(), n);
            std::memset(key + n, tag.descending ? 0xFE : 0,
                        static_cast<std::size_t>(tag.keyLength) - n);
            if (!g_exact && n < static_cast<std::size_t>(tag.keyLength)) {
                compareLength = static_cast<int>(n);
            }
            break;
        }
        case 'N':
        case 'F': {
            const NumericKey k = MakeNumericKey(s, 0);
            std::memcpy(key, k.data(), k.size());
            break;
        }
        default: {
            const double day = JulianDayFromStored(StoredDateFromText(s).c_str());
            std::memcpy(key, &day, 8);
            break;
        }
    }
    bool seekFound = false;
    if (!SeekKey(*area, tag, key, &seekFound)) return false;
    if (!tag.positioned) {  // the tag holds no key
        TablePastEnd(*area, tag);
        return false;
    }
    int32_t n = tag.currentNumber;
    if (!GoToRecord(*area, n)) return false;
    while (!IsVisible() && !tag.atEnd) {
        n = NextEntry(*area, tag);
        if (tag.atEnd || !GoToRecord(*area, n)) break;
    }
    const bool found = !tag.atEnd && std::memcmp(key, tag.currentKey.data(),
                                                 static_cast<std::size_t>(compareLength)) == 0;
    if (found) {
        BuildRecordKey(*area, tag, tag.currentKey.data());
        g_found = true;
    } else {
        TablePastEnd(*area, tag);
    }
    return g_found;
}

}  // namespace

bool IndexFoundFlag() { return g_found; }

bool SetExactSwitch(bool on) { return std::exchange(g_exact, on); }

bool Find(const std::string& text) {
    ClearLastErrorCode();
    return FindWith(text, "Find");
}

bool FindExact(const std::string& text) {
    ClearLastErrorCode();
    const bool previous = SetExactSwitch(true);
    bool found = false;
    try {
        found = FindWith(text, "Find");
    } catch (...) {
        SetExactSwitch(previous);
        throw;
    }
    SetExactSwitch(previous);
    return found;
}

bool FindForDataset(const std::string& text, bool exact) {
    const bool previous = std::exchange(g_datasetSearch, true);
    bool found = false;
    try {
        found = exact ? FindExact(text) : Find(text);
    } catch (...) {
        g_datasetSearch = previous;
        throw;
    }
    g_datasetSearch = previous;
    return found;
}

int32_t _FindFirstRec() {
    g_found = false;
    WorkArea* area = RequireIndex("_FindFirst/LastRec");
    if (area == nullptr) return 0;
    if (area->index->naturalOrder || area->index->tagCount == 0) {
        g_found = RecordCountAtLeast(*area, 1);
        return 1;
    }
    return InReadSection(*area, true, [&] { return FirstEntry(*area, area->index->Controlling()); });
}

int32_t _FindLastRec() {
    g_found = false;
    WorkArea* area = RequireIndex("_FindFirst/LastRec");
    if (area == nullptr) return 0;
    if (area->index->naturalOrder || area->index->tagCount == 0) {
        g_found = RecordCountAtLeast(*area, 1);
        return std::max<int32_t>(1, RefreshedRecordCount(*area));
    }
    return InReadSection(*area, true, [&] { return LastEntry(*area, area->index->Controlling()); });
}

int32_t _FindNextRec() {
    g_found = false;
    WorkArea* area = RequireIndex("_FindNextRec");
    if (area == nullptr) return 0;
    if (area->index->naturalOrder || area->index->tagCount == 0) {
        if (!RecordCountAtLeast(*area, 1)) {
            area->atBeginning = area->atEnd = true;
            return RefreshedRecordCount(*area) + 1;
        }
        area->atBeginning = false;
        if (RecordCountAtLeast(*area, area->currentRecord + 1)) return area->currentRecord + 1;
        area->atEnd = true;
        return area->currentRecord;
    }
    return InReadSection(*area, true, [&] { return NextEntry(*area, area->index->Controlling()); });
}

int32_t _FindPriorRec() {
    g_found = false;
    WorkArea* area = RequireIndex("_FindPriorRec");
    if (area == nullptr) return 0;
    if (area->index->naturalOrder || area->index->tagCount == 0) {
        if (!RecordCountAtLeast(*area, 1)) {
            area->atBeginning = area->atEnd = true;
            return RefreshedRecordCount(*area) + 1;
        }
        area->atEnd = false;
        if (area->currentRecord > 1) return area->currentRecord - 1;
        area->atBeginning = true;
        return 1;
    }
    return InReadSection(*area, true, [&] { return PriorEntry(*area, area->index->Controlling()); });
}

void SyncIndex(bool allTags) {
    WorkArea* area = SelectedArea();
    if (area == nullptr || !area->index || area->index->tagCount == 0) return;
    InReadSection(*area, true, [&] { SyncTags(*area, allTags); });
}

namespace {

void SyncTags(WorkArea& a, bool allTags) {
    WorkArea* area = &a;
    MdxIndex& index = *area->index;
    for (auto& slot : index.tags) {
        TagSlot& tag = *slot;
        if (!allTags && tag.tagNumber != index.controlling) continue;
        const int32_t r = area->currentRecord;
        if (r < 1 || !RecordCountAtLeast(*area, r) || !PassesFor(tag)) {
            if (IsController(*area, tag)) {
                TablePastEnd(*area, tag);
            } else {
                LastEntry(*area, tag);
            }
            continue;
        }
        uint8_t key[kMaxKeyLength];
        if (!BuildRecordKey(*area, tag, key)) return;
        bool found = false;
        if (!SeekKey(*area, tag, key, &found)) return;
        const std::string keyText(reinterpret_cast<const char*>(key),
                                  static_cast<std::size_t>(tag.keyLength));
        if (!found) {
            ReportEngineError(212, "Key: \"" + keyText + "\" not in index: " + tag.description +
                                       ". [SyncIndex-1] Record: " + std::to_string(r));
            return;
        }
        if (tag.unique) continue;
        while (tag.currentNumber != r) {
            NextEntry(*area, tag);
            if (tag.atEnd || CompareKeys(tag, key, tag.currentKey.data(), tag.keyLength) != 0) {
                ReportEngineError(212, "Record with key: \"" + keyText + "\" not in index: " +
                                           tag.description + ". [SyncIndex-2]");
                return;
            }
        }
    }
}

}  // namespace

int CurrentOrder() {
    WorkArea* area = SelectedArea();
    if (area == nullptr || !area->index || area->index->naturalOrder) return 0;
    return area->index->tagCount == 0 ? 0 : area->index->controlling;
}

void Set_Order_To(int n) {
    const std::string operation = "Set_Order_To(" + std::to_string(n) + ")";
    const bool found = g_found;
    try {
        ClearLastErrorCode();
        WorkArea* area = RequireIndex(operation);
        if (area == nullptr) return;
        MdxIndex& index = *area->index;
        if (n > index.tagCount || n < 0) {
            ReportEngineError(220, "Invalid Index Order Specified: SET_ORDER_TO. [" + operation +
                                       "] (DBF=" + area->fileName + ")");
            return;
        }
        if (n == 0) {
            index.naturalOrder = true;
            return;
        }
        InReadSection(*area, true, [&] {
            index.naturalOrder = false;
            SKIP(0);
            if (index.controlling != n) {
                if (!index.tags[static_cast<std::size_t>(n - 1)]) {
                    ReportEngineError(
                        221, "Index not open.. (DBF=" + area->fileName + ") [" + operation + "]");
                    return;
                }
                const bool oldAtEnd = index.Controlling().atEnd;
                index.controlling = n;
                if (!RecordCountAtLeast(*area, 1)) {
                    BuildRecordKey(*area, index.Controlling(),
                                   index.Controlling().currentKey.data());
                    if (oldAtEnd) TablePastEnd(*area, index.Controlling());
                }
            }
            SyncIndex(true);
            BuildRecordKey(*area, index.Controlling(), index.Controlling().currentKey.data());
        });
    } catch (const EKalvoError&) {
        // The order change swallows its own errors; the number stays recorded.
    }
    g_found = found;
}

bool SetOrderToTag(const std::string& tagName) {
    std::string name = tagName.substr(0, 10);
    const std::size_t b = name.find_first_not_of(' ');
    name = b == std::string::npos ? "" : name.substr(b, name.find_last_not_of(' ') - b + 1);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = static_cast<char>(u - 32);
    }
    ClearLastErrorCode();
    WorkArea* area = RequireIndex("SetOrderToTag(" + name + ")");
    if (area == nullptr) return false;
    if (name.empty()) {
        Set_Order_To(0);
        return true;
    }
    MdxIndex& index = *area->index;
    for (int i = 1; i <= index.tagCount; ++i) {
        const uint8_t* stored = index.header.data() + 512 + 32 * i + 4;
        if (std::memcmp(stored, name.data(), name.size()) == 0 &&
            (name.size() >= 11 || stored[name.size()] == 0)) {
            Set_Order_To(i);
            return true;
        }
    }
    ReportEngineError(220, "Invalid Index Order Specified: SET_ORDER_TO. [SetOrderToTag(" + name +
                               ")] (DBF=" + area->fileName + ")");
    return false;
}

namespace {

template <int32_t (*Step)()>
int32_t Guarded() {
    try {
        return Step();
    } catch (const EKalvoError&) {
        return 0;
    }
}

bool HookInOrder() {
    WorkArea* a = SelectedArea();
    return a != nullptr && a->index && a->index->tagCount > 0;
}

bool HookAtEnd() {
    WorkArea* a = SelectedArea();
    return a->index->naturalOrder ? a->atEnd : a->index->Controlling().atEnd;
}

bool HookAtBeginning() {
    WorkArea* a = SelectedArea();
    return a->index->naturalOrder ? a->atBeginning : a->index->Controlling().atBeginning;
}

void HookSetEnd() {
    WorkArea* a = SelectedArea();
    if (!a->index->naturalOrder) a->index->Controlling().atEnd = true;
}

void HookSetBeginning() {
    WorkArea* a = SelectedArea();
    if (!a->index->naturalOrder) a->index->Controlling().atBeginning = true;
}

void HookSync() { SyncIndex(false); }

void HookAfterMove() {
    WorkArea* a = SelectedArea();
    if (a->index->naturalOrder) return;
    TagSlot& tag = a->index->Controlling();
    BuildRecordKey(*a, tag, tag.currentKey.data());
}

}  // namespace

void InstallIndexHooks() {
    IndexHooks& h = EngineIndexHooks();
    h.InOrder = HookInOrder;
    h.FirstRecord = Guarded<_FindFirstRec>;
    h.LastRecord = Guarded<_FindLastRec>;
    h.NextRecord = Guarded<_FindNextRec>;
    h.PriorRecord = Guarded<_FindPriorRec>;
    h.AtEnd = HookAtEnd;
    h.AtBeginning = HookAtBeginning;
    h.SetEnd = HookSetEnd;
    h.SetBeginning = HookSetBeginning;
    h.SyncToRecord = HookSync;
    h.AfterMove = HookAfterMove;
    h.ReadBracket = ReadBracket;
    h.CloseIndex = CloseIndex;
}

}  // namespace dbf
