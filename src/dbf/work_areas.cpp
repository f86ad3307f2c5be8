#include "dbf/work_areas.h"

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "dbf/date_format.h"
#include "dbf/engine_error.h"
#include "dbf/index_hooks.h"
#include "dbf/mdx_index.h"
#include "dbf/memo_file.h"
#include "dbf/read_section.h"
#include "dbf/table_file.h"

namespace dbf {
namespace {

struct Engine {
    std::array<std::unique_ptr<WorkArea>, kAreaSlots + 1> areas;  // [0] unused
    int selected = 1;
    bool oemSwitch = false;
    bool autoFixNext = false;
    bool multiUser = true;
};

// Constant-initialised: no guard on the many calls of every command.
constinit Engine g_engine;

Engine& E() { return g_engine; }

IndexHooks& Hooks() { return EngineIndexHooks(); }

bool InOrder() { return Hooks().InOrder != nullptr && Hooks().InOrder(); }

// The selected area's table, or error 215 naming `command`.
WorkArea* Require(const char* command) {
    ClearLastErrorCode();
    WorkArea* area = SelectedArea();
    if (area == nullptr) {
        ReportEngineError(215, std::string("No database in use [") + command +
                                   "]  WorkArea = " + std::to_string(E().selected));
    }
    return area;
}

bool ReadAndDecode(WorkArea& a, int32_t n) {
    if (!GetDbfRecord(a, n)) return false;
    DecodeRecord(a);
    return true;
}

bool Visible(const WorkArea& a) {
    return !(a.hideDeleted && !a.recordBuffer.empty() && a.recordBuffer[0] == '*');
}

void GoPastEnd(WorkArea& a, bool setBeginning) {
    a.currentRecord = RefreshedRecordCount(a) + 1;
    a.atEnd = true;
    if (setBeginning) a.atBeginning = true;
    ClearRecord(a);
}

void GoTopInSection(WorkArea& a, bool inOrder) {
    int32_t n = 1;
    if (inOrder) {
        n = Hooks().FirstRecord();
        if (n > a.recordCount && !RecordCountAtLeast(a, n)) {
            GoPastEnd(a, true);
            return;
        }
    }
    if (!ReadAndDecode(a, n)) return;
    while (!Visible(a) && !a.atEnd && LastErrorCode() == 0) {
        int32_t candidate;
        if (inOrder) {
            candidate = Hooks().AtEnd() ? a.recordCount + 1 : Hooks().NextRecord();
        } else {
            candidate = a.currentRecord + 1;
        }
        if (!RecordCountAtLeast(a, candidate)) {
            GoPastEnd(a, true);
            if (inOrder) Hooks().SyncToRecord();
            break;
        }
        if (!ReadAndDecode(a, candidate)) return;
    }
    if (inOrder) Hooks().AfterMove();
}

void GoTopIn(WorkArea& a) {
    if (!RecordCountAtLeast(a, 1)) return;
    const bool inOrder = InOrder();
    InReadSection(a, inOrder, [&] { GoTopInSection(a, inOrder); });
}

void CloseAreaAt(int n) {
    Engine& e = E();
    if (!e.areas[n]) return;
    const int previous = e.selected;
    e.selected = n;
    if (InOrder() && Hooks().CloseIndex != nullptr) Hooks().CloseIndex();
    e.selected = previous;
    WorkArea& a = *e.areas[n];
    CloseMemoFile(a);
    CloseDbf(a);
    e.areas[n].reset();
}

std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void GoBottomInSection(WorkArea& a, bool inOrder);
void SkipInSection(WorkArea& a, int32_t n, bool inOrder);

std::string FullPath(const std::string& name) {
    std::filesystem::path p(name);
    if (p.is_relative()) {
        std::error_code ec;
        p = std::filesystem::current_path(ec) / p;
    }
    return p.lexically_normal().string();
}

}  // namespace

IndexHooks& EngineIndexHooks() {
    static IndexHooks hooks;
    return hooks;
}

void EngineStartup(const PlatformLocale& locale) {
    ResetErrorState();
    const bool report = SetReportImmediately(false);
    for (int n = 1; n <= kAreaSlots; ++n) CloseAreaAt(n);
    SetReportImmediately(report);
    ResetErrorState();
    Hooks() = IndexHooks();
    InstallIndexHooks();
    SetCloseTablesHook(CloseAllAreas);
    Engine& e = E();
    e.selected = 1;
    e.oemSwitch = false;
    e.autoFixNext = false;
    e.multiUser = true;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    InitDatesFromLocale(locale, local.tm_year + 1900);
}

void CloseAllAreas() {
    Engine& e = E();
    for (int n = 1; n <= kAreaSlots; ++n) {
        try {
            CloseAreaAt(n);
        } catch (const EKalvoError&) {
            break;
        }
    }
    e.selected = 1;
}

WorkArea* SelectedArea() { return E().areas[E().selected].get(); }

int SelectedAreaNumber() { return E().selected; }

WorkArea* AreaAt(int n) { return n >= 1 && n <= kAreaSlots ? E().areas[n].get() : nullptr; }

void Select(int n) {
    ClearLastErrorCode();
    Engine& e = E();
    if (n >= kFirstUserArea && n <= kLastUserArea) {
        e.selected = n;
    } else if (n == 0) {
        for (int i = kFirstUserArea; i <= kLastUserArea; ++i) {
            if (!e.areas[i]) {
                e.selected = i;
                return;
            }
        }
        ReportEngineError(220, "No free workarea available [Select(0)]");
    } else {
        ReportEngineError(220, "Invalid workarea selected = [Select(" + std::to_string(n) + ")]");
    }
}

void RestoreSelection(int n) {
    if (n >= kFirstUserArea && n <= kLastUserArea) E().selected = n;
}

void SetOemSwitch(bool oem) { E().oemSwitch = oem; }

void SetAutoFixRecCountForNextOpen(bool on) { E().autoFixNext = on; }

void USE(const std::string& command) {
    ClearLastErrorCode();
    Engine& e = E();
    const int slot = e.selected;
    CloseAreaAt(slot);
    std::string text = Trimmed(command);
    if (text.empty()) return;

    // " ALIAS name" and the word EXCLUSIVE are options; the rest is the file name.
    std::string alias;
    std::string upper = Upper(text);
    if (std::size_t at = upper.find(" ALIAS "); at != std::string::npos) {
        std::size_t start = upper.find_first_not_of(' ', at + 7);
        std::size_t end = start == std::string::npos ? text.size() : text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (start != std::string::npos)
            alias = text.substr(start, std::min<std::size_t>(end - start, 64));
        text.erase(at, end - at);
        upper = Upper(text);
    }
    bool exclusive = false;
    for (std::size_t at = upper.find("EXCLUSIVE"); at != std::string::npos;
         at = upper.find("EXCLUSIVE", at + 1)) {
        const bool wordStart = at == 0 || upper[at - 1] == ' ';
        const bool wordEnd = at + 9 == upper.size() || upper[at + 9] == ' ';
        if (wordStart && wordEnd) {
            exclusive = true;
            text.erase(at, 9);
            break;
        }
    }
    const std::string fileName = FullPath(Trimmed(text));
    if (alias.empty()) alias = WithoutExtension(BaseName(fileName));
    alias = Upper(alias).substr(0, 64);

    auto area = std::make_unique<WorkArea>();
    area->oem = e.oemSwitch;
    area->exclusive = exclusive || !e.multiUser;
    if (!OpenDbf(*area, fileName, e.autoFixNext)) return;
    area->alias = alias;
    for (int n = 1; n <= kAreaSlots; ++n) {
        if (e.areas[n] && e.areas[n]->alias == alias) {
            area.reset();
            ReportEngineError(220, "Alias name \"" + alias + "\" already in use. [USE]");
            return;
        }
    }
    static uint64_t openings = 0;
    area->number = slot;
    area->serial = ++openings;
    e.areas[slot] = std::move(area);
    WorkArea& a = *e.areas[slot];
    if (a.recordCount <= 0) {
        std::fill(a.fieldValues.begin(), a.fieldValues.end(), 0);
        ClearRecord(a);
        a.atEnd = a.atBeginning = true;
    } else {
        GoTopIn(a);
    }
    if (a.hasMemo) {
        bool opened = false;
        try {
            opened = OpenMemoFile(a, WithoutExtension(a.fileName));
        } catch (...) {
            CloseAreaAt(slot);
            throw;
        }
        if (!opened) {
            const int number = LastErrorCode();
            const std::size_t valuesSize = a.fieldValues.size();
            CloseAreaAt(slot);
            ReportEngineError(number, "Problem opening memo file [USE(" + command + ",<@Buffer>," +
                                          std::to_string(valuesSize) + ")]");
        }
    }
}

void GoTop() {
    if (WorkArea* a = Require("GoTop")) GoTopIn(*a);
}

void GoBottom() {
    WorkArea* ap = Require("GoBottom");
    if (ap == nullptr) return;
    WorkArea& a = *ap;
    MarkRecordCountRefresh(a);
    // Only the natural order starts from the count itself; the index order needs to know that
    // there are records and that the last entry's record is one of them.
    if (!RecordCountAtLeast(a, 1)) return;
    const bool inOrder = InOrder();
    InReadSection(a, inOrder, [&] { GoBottomInSection(a, inOrder); });
}

namespace {

void GoBottomInSection(WorkArea& a, bool inOrder) {
    const int32_t count = inOrder ? a.recordCount : RefreshedRecordCount(a);
    int32_t n = count;
    if (inOrder) {
        n = Hooks().LastRecord();
        if (n > count && !RecordCountAtLeast(a, n)) {
            GoPastEnd(a, true);
            return;
        }
    }
    if (!ReadAndDecode(a, n)) return;
    while (!Visible(a)) {
        int32_t candidate;
        bool stop;
        if (inOrder) {
            candidate = Hooks().PriorRecord();
            stop = Hooks().AtBeginning();
        } else {
            candidate = a.currentRecord - 1;
            stop = a.atBeginning;
        }
        if (candidate < 1 || stop) {
            GoPastEnd(a, true);
            if (inOrder) {
                Hooks().SyncToRecord();
                Hooks().SetBeginning();
                Hooks().SetEnd();
            }
            break;
        }
        if (!ReadAndDecode(a, candidate)) return;
        if (inOrder && Hooks().AtBeginning()) break;
    }
    if (inOrder) Hooks().AfterMove();
}

// Steps of SKIP n (n != 0) inside the index's read section.
void SkipInSection(WorkArea& a, int32_t n, bool inOrder) {
    const bool forward = n > 0;
    const int64_t steps = forward ? static_cast<int64_t>(n) : -static_cast<int64_t>(n);
    int64_t counted = 0;
    bool edge = false;
    while (counted < steps) {
        int32_t candidate;
        if (forward) {
            if (inOrder) {
                candidate = Hooks().NextRecord();
                edge = candidate == a.currentRecord;
            } else {
                MarkRecordCountRefresh(a);
                candidate = a.currentRecord + 1;
                edge = !RecordCountAtLeast(a, candidate);
            }
        } else {
            if (inOrder) {
                candidate = Hooks().PriorRecord();
                edge = candidate == a.currentRecord;
            } else {
                candidate = a.currentRecord - 1;
                edge = a.currentRecord <= 1;
            }
        }
        if (edge) break;
        if (!ReadAndDecode(a, candidate)) return;
        if (Visible(a)) ++counted;
    }
    if (edge) {
        if (forward) {
            GoPastEnd(a, false);
            if (inOrder) Hooks().SyncToRecord();
        } else {
            GoTopIn(a);
            a.atBeginning = true;
            if (inOrder) Hooks().SetBeginning();
        }
    }
}

}  // namespace

void SKIP(int32_t n) {
    WorkArea* ap = Require("SKIP()");
    if (ap == nullptr) return;
    WorkArea& a = *ap;
    if (n != 0 && a.atEnd && n > 0) {
        ReportEngineError(212, "Database \"" + a.fileName + "\" is past EOF. [SKIP]");
        return;
    }
    if (n != 0 && !RecordCountAtLeast(a, 1)) {
        a.atEnd = a.atBeginning = true;
        ReportEngineError(212, "Database \"" + a.fileName + "\" is empty. [SKIP]");
        return;
    }
    const bool inOrder = InOrder();
    if (n < 0 && (inOrder ? Hooks().AtBeginning() : a.atBeginning)) return;
    if (n == 0) {
        if (a.atEnd || a.currentRecord < 1 || a.currentRecord > a.recordCount) {
            ClearRecord(a);
        } else {
            ReadAndDecode(a, a.currentRecord);
        }
        return;
    }

    a.atEnd = a.atBeginning = false;
    const uint16_t before = LastErrorCode();
    InReadSection(a, inOrder, [&] { SkipInSection(a, n, inOrder); });
    if (inOrder && LastErrorCode() == before) Hooks().AfterMove();
}

void GO(int32_t n) {
    WorkArea* ap = Require("GO()");
    if (ap == nullptr) return;
    WorkArea& a = *ap;
    if (n > a.recordCount) {
        MarkRecordCountRefresh(a);
        RefreshedRecordCount(a);
    }
    const std::string invalid =
        "Invalid record number = " + std::to_string(n) + " Database \"" + a.fileName + "\" [GO]";
    if (a.recordCount <= 0) {
        a.atEnd = a.atBeginning = true;
        ClearRecord(a);
        ReportEngineError(212, invalid);
        return;
    }
    if (n < 1 || n > a.recordCount) {
        ReportEngineError(212, invalid);
        return;
    }
    const bool inOrder = InOrder();
    InReadSection(a, inOrder, [&] {
        if (!ReadAndDecode(a, n)) return;
        if (inOrder) {
            Hooks().SyncToRecord();
            Hooks().AfterMove();
        }
    });
}

bool SafeGo(int32_t n) {
    WorkArea* a = Require("SafeGo");
    if (a == nullptr) return false;
    MarkRecordCountRefresh(*a);
    if (n < 1 || !RecordCountAtLeast(*a, n)) return false;
    GO(n);
    return LastErrorCode() == 0;
}

bool HasRecords() {
    WorkArea* a = Require("RecCount");
    if (a == nullptr) return false;
    MarkRecordCountRefresh(*a);
    return RecordCountAtLeast(*a, 1);
}

int32_t RecCount() {
    WorkArea* a = Require("RecCount");
    if (a == nullptr) return 0;
    MarkRecordCountRefresh(*a);
    return RefreshedRecordCount(*a);
}

int32_t RecNo() {
    WorkArea* a = Require("RecNo");
    return a == nullptr ? 0 : a->currentRecord;
}

bool dEOF() {
    WorkArea* a = Require("dEOF");
    if (a == nullptr) return false;
    MarkRecordCountRefresh(*a);
    // With the end flag already set the count cannot change the answer; the refreshed count
    // is taken when it is next needed.
    if (!a->atEnd && !RecordCountAtLeast(*a, a->currentRecord)) a->atEnd = true;
    return InOrder() ? Hooks().AtEnd() : a->atEnd;
}

bool dBOF() {
    WorkArea* a = Require("dBOF");
    if (a == nullptr) return false;
    return InOrder() ? Hooks().AtBeginning() : a->atBeginning;
}

bool SetIgnoreDel(bool hide) {
    WorkArea* a = Require("SetIgnoreDel");
    if (a == nullptr) return false;
    const bool previous = a->hideDeleted;
    a->hideDeleted = hide;
    SKIP(0);
    return previous;
}

bool IsVisible() {
    WorkArea* a = SelectedArea();
    return a != nullptr && Visible(*a);
}

void MoveOffHiddenRecord() {
    WorkArea* a = SelectedArea();
    if (a == nullptr || a->atEnd || a->currentRecord < 1 || Visible(*a)) return;
    const int32_t start = a->currentRecord;
    SKIP(1);
    if (dEOF()) {
        GO(start);
        SKIP(-1);
    }
}

namespace {

WorkArea* RequireField(const char* command, int i, bool allowZero = false) {
    WorkArea* a = Require((std::string(command) + "()").c_str());
    if (a == nullptr) return nullptr;
    if ((i == 0 && allowZero) || (i >= 1 && i <= a->fieldCount)) return a;
    ReportEngineError(
        220, std::string("Invalid field number. [") + command + "(" + std::to_string(i) + ")]");
    return nullptr;
}

}  // namespace

int FieldCount() {
    WorkArea* a = Require("FieldCount()");
    return a == nullptr ? 0 : a->fieldCount;
}

std::string Field(int i) {
    WorkArea* a = RequireField("Field", i);
    return a == nullptr ? "" : a->fields[i - 1].name;
}

char FieldType(int i) {
    WorkArea* a = RequireField("FieldType", i);
    return a == nullptr ? ' ' : a->fields[i - 1].type;
}

int FieldLen(int i) {
    WorkArea* a = RequireField("FieldLen", i);
    if (a == nullptr) return 0;
    const FieldDescriptor& f = a->fields[i - 1];
    if (f.type == 'D') return DateTextLength();
    return f.width;
}

int FieldDec(int i) {
    WorkArea* a = RequireField("FieldDec", i);
    return a == nullptr ? 0 : a->fields[i - 1].decimals;
}

int FieldAddress(int i) {
    WorkArea* a = RequireField("FieldAddress", i, true);
    if (a == nullptr) return -1;
    return i == 0 ? 0 : static_cast<int>(a->fields[i - 1].valueOffset);
}

int FieldNo(const std::string& name) {
    WorkArea* a = Require("FieldNo()");
    if (a == nullptr) return 0;
    std::string key = name.substr(0, name.find_last_not_of(' ') + 1);
    key = Upper(key.substr(0, 10));
    for (int i = 0; i < a->fieldCount; ++i) {
        if (a->fields[i].name == key) return i + 1;
    }
    return 0;
}

void ClearRecordCommand() {
    if (WorkArea* a = Require("ClearRecord")) ClearRecord(*a);
}

}  // namespace dbf
