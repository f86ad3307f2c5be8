/*
 * Runs the xBase commands over a table of work areas held in one global engine state. A command
 * clears the last error number, fetches the selected area, and passes it to an inner function that
 * returns a Status, which the command then reports. Moves choose once between natural record order
 * and index order, then run inside a section with that choice. They step over hidden deleted
 * records and keep the area's position, its end and beginning flags and the index's position
 * together. USE builds an area aside and puts it in the table only once it is open and its alias
 * is unique.
 */
#include "dbf/work_areas.h"

#include <array>
#include <ctime>
#include <filesystem>
#include <memory>

#include "dbf/ascii_text.h"
#include "dbf/date_format.h"
#include "dbf/engine_error.h"
#include "dbf/mdx_index.h"
#include "dbf/memo_file.h"
#include "dbf/read_section.h"
#include "dbf/table_file.h"

namespace dbf {
namespace {

// Slots run from 1 to 35, but only 1 to 33 can be selected. The number of openings grows only when
// a table enters its slot, so a failed USE consumes no serial.
struct Engine {
    std::array<std::unique_ptr<WorkArea>, kAreaSlots + 1> areas;  // [0] unused
    int selected = 1;
    bool oemSwitch = false;
    bool autoFixNext = false;
    uint64_t openings = 0;
};

// Constant-initialised: no guard on the many calls of every command.
constinit Engine g_engine;

Engine& E() { return g_engine; }

// The selected area's table for a command, which clears the error number first; 215 naming
// `command` on an empty area.
WorkArea* Command(const char* command) {
    ClearLastErrorCode();
    WorkArea* area = SelectedArea();
    if (area == nullptr) {
        Report(Status(ErrorCode::kNoDatabase, std::string("No database in use [") + command +
                                                  "]  WorkArea = " + std::to_string(E().selected)));
    }
    // Report can throw; when it returns instead, the null result makes the caller skip its work or
    // give its neutral answer.
    return area;
}

// The count is refreshed first so that the position is one past the real last record: 11 for a
// table of 10.
void GoPastEnd(WorkArea& a, bool setBeginning) {
    a.GoPastEnd(RefreshedRecordCount(a) + 1);
    if (setBeginning) a.SetAtBeginning(true);
}

// Reads the first record of the order, then walks forward until one is visible. With three
// records, all hidden, it tries 2, 3 and 4; 4 is beyond the count, so it ends on the blank record
// 4 with both the end and beginning flags set.
Status GoTopInSection(WorkArea& a, bool inOrder) {
    int32_t n = 1;
    if (inOrder) {
        if (Status st = OrderFirst(a, &n); !st.ok()) return st;
        // The index may name a record above the known count, so the file size is consulted before
        // the entry is taken as pointing past the table.
        if (n > a.RecordCount() && !RecordCountAtLeast(a, n)) {
            GoPastEnd(a, true);
            return {};
        }
    }
    if (Status st = ReadRecord(a, n); !st.ok()) return st;
    while (!IsVisible(a) && !a.AtEnd()) {
        int32_t candidate = a.CurrentRecord() + 1;
        if (inOrder) {
            if (OrderAtEnd(a)) {
                // At the end of the index there is no next entry; a candidate of count + 1 leads
                // into the past-the-end branch below.
                candidate = a.RecordCount() + 1;
            } else if (Status st = OrderNext(a, &candidate); !st.ok()) {
                return st;
            }
        }
        if (!RecordCountAtLeast(a, candidate)) {
            GoPastEnd(a, true);
            if (inOrder) {
                if (Status st = OrderSyncToRecord(a); !st.ok()) return st;
            }
            break;
        }
        if (Status st = ReadRecord(a, candidate); !st.ok()) return st;
    }
    return inOrder ? OrderAfterMove(a) : Status();
}

Status GoTopIn(WorkArea& a) {
    // An empty table is left as it stands, with its flags unchanged and no error.
    if (!RecordCountAtLeast(a, 1)) return {};
    const bool inOrder = IndexSteersOrder(a);
    return InSection(a, inOrder, [&] { return GoTopInSection(a, inOrder); });
}

Status GoBottomInSection(WorkArea& a, bool inOrder) {
    // Natural order starts at the last record itself and so needs the refreshed count. Index order
    // starts from the last entry and refreshes only if that entry's record lies above the known
    // count.
    const int32_t count = inOrder ? a.RecordCount() : RefreshedRecordCount(a);
    int32_t n = count;
    if (inOrder) {
        if (Status st = OrderLast(a, &n); !st.ok()) return st;
        if (n > count && !RecordCountAtLeast(a, n)) {
            GoPastEnd(a, true);
            return {};
        }
    }
    if (Status st = ReadRecord(a, n); !st.ok()) return st;
    while (!IsVisible(a)) {
        int32_t candidate = a.CurrentRecord() - 1;
        bool stop = a.AtBeginning();
        if (inOrder) {
            if (Status st = OrderPrior(a, &candidate); !st.ok()) return st;
            stop = OrderAtBeginning(a);
        }
        // Running out backwards means no visible record was found: from a hidden record 1 the
        // candidate is 0. The table then looks as it does after a fruitless GoTop, past the end
        // with both flags set, and the index's own flags are set to match.
        if (candidate < 1 || stop) {
            GoPastEnd(a, true);
            if (inOrder) {
                if (Status st = OrderSyncToRecord(a); !st.ok()) return st;
                OrderSetBeginning(a);
                OrderSetEnd(a);
            }
            break;
        }
        if (Status st = ReadRecord(a, candidate); !st.ok()) return st;
        if (inOrder && OrderAtBeginning(a)) break;
    }
    return inOrder ? OrderAfterMove(a) : Status();
}

Status GoBottomIn(WorkArea& a) {
    MarkRecordCountRefresh(a);
    // Only the natural order starts from the count itself; the index order needs to know that
    // there are records and that the last entry's record is one of them.
    if (!RecordCountAtLeast(a, 1)) return {};
    const bool inOrder = IndexSteersOrder(a);
    return InSection(a, inOrder, [&] { return GoBottomInSection(a, inOrder); });
}

// The steps of SKIP n (n != 0) inside the index's read section.
Status SkipInSection(WorkArea& a, int32_t n, bool inOrder) {
    const bool forward = n > 0;
    // Widened before negation, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const int64_t steps = forward ? static_cast<int64_t>(n) : -static_cast<int64_t>(n);
    int64_t counted = 0;
    bool edge = false;
    while (counted < steps) {
        int32_t candidate;
        if (forward) {
            if (inOrder) {
                if (Status st = OrderNext(a, &candidate); !st.ok()) return st;
                // Getting the current record back from the index means that there is no further
                // entry in that direction.
                edge = candidate == a.CurrentRecord();
            } else {
                // Each forward step is a refresh point, so records appended by others during the
                // skip are found. The file size is still asked for only when the candidate passes
                // the known count.
                MarkRecordCountRefresh(a);
                candidate = a.CurrentRecord() + 1;
                edge = !RecordCountAtLeast(a, candidate);
            }
        } else {
            if (inOrder) {
                if (Status st = OrderPrior(a, &candidate); !st.ok()) return st;
                edge = candidate == a.CurrentRecord();
            } else {
                candidate = a.CurrentRecord() - 1;
                edge = a.CurrentRecord() <= 1;
            }
        }
        if (edge) break;
        if (Status st = ReadRecord(a, candidate); !st.ok()) return st;
        // Only visible records use up a step: SKIP 2 from record 1 with record 2 hidden reads 2, 3
        // and 4 and stops on 4.
        if (IsVisible(a)) ++counted;
    }
    if (!edge) return {};
    if (forward) {
        GoPastEnd(a, false);
        return inOrder ? OrderSyncToRecord(a) : Status();
    }
    // Skipping back past the first record lands on the first visible one with the beginning flag
    // set. This enters InSection again from within the section Skip opened, so sections must allow
    // nesting. The flag is set after GoTopIn, since the move itself must not decide it.
    if (Status st = GoTopIn(a); !st.ok()) return st;
    a.SetAtBeginning(true);
    if (inOrder) OrderSetBeginning(a);
    return {};
}

// The order of the tests matters. Moving forward from past the end is an error, as is any move in
// an empty table, but moving back when already at the beginning quietly succeeds. SKIP 0 only
// rereads and returns before the flags are cleared.
Status Skip(WorkArea& a, int32_t n) {
    if (n != 0 && a.AtEnd() && n > 0) {
        return Status(ErrorCode::kBeyondRange,
                      "Database \"" + a.FileName() + "\" is past EOF. [SKIP]");
    }
    if (n != 0 && !RecordCountAtLeast(a, 1)) {
        a.SetAtEnd(true);
        a.SetAtBeginning(true);
        return Status(ErrorCode::kBeyondRange,
                      "Database \"" + a.FileName() + "\" is empty. [SKIP]");
    }
    const bool inOrder = IndexSteersOrder(a);
    if (n < 0 && (inOrder ? OrderAtBeginning(a) : a.AtBeginning())) return {};
    if (n == 0) return RereadCurrentRecord(a);
    // Both flags are dropped before moving; the steps raise them again only if they run into an
    // edge.
    a.SetAtEnd(false);
    a.SetAtBeginning(false);
    if (Status st = InSection(a, inOrder, [&] { return SkipInSection(a, n, inOrder); }); !st.ok()) {
        return st;
    }
    return inOrder ? OrderAfterMove(a) : Status();
}

}  // namespace

Status GoRecord(WorkArea& a, int32_t n) {
    // The file size matters only when n lies above the known count; a smaller number is already
    // known to exist.
    if (n > a.RecordCount()) {
        MarkRecordCountRefresh(a);
        RefreshedRecordCount(a);
    }
    auto invalid = [&] {
        return Status(ErrorCode::kBeyondRange, "Invalid record number = " + std::to_string(n) +
                                                   " Database \"" + a.FileName() + "\" [GO]");
    };
    if (a.RecordCount() <= 0) {
        a.SetAtEnd(true);
        a.SetAtBeginning(true);
        ClearRecord(a);
        return invalid();
    }
    // A bad number in a table with records leaves the position and the buffer untouched, unlike
    // the empty table above.
    if (n < 1 || n > a.RecordCount()) return invalid();
    const bool inOrder = IndexSteersOrder(a);
    return InSection(a, inOrder, [&]() -> Status {
        if (Status st = ReadRecord(a, n); !st.ok()) return st;
        if (!inOrder) return {};
        // The record is read first because the index is then brought to the area's current record.
        if (Status st = OrderSyncToRecord(a); !st.ok()) return st;
        return OrderAfterMove(a);
    });
}

namespace {

bool EndOfTable(WorkArea& a) {
    MarkRecordCountRefresh(a);
    // With the end flag already set the count cannot change the answer; the refreshed count
    // is taken when it is next needed.
    if (!a.AtEnd() && !RecordCountAtLeast(a, a.CurrentRecord())) a.SetAtEnd(true);
    // While an index steers the order, its own end state answers, not the area's flag.
    return IndexSteersOrder(a) ? OrderAtEnd(a) : a.AtEnd();
}

// Closes the table of area n: its index (logging out), its memo file, the file.
Status CloseAreaAt(int n) {
    Engine& e = E();
    if (!e.areas[n]) return {};
    WorkArea& a = *e.areas[n];
    // A failure here does not stop the closing: the memo file and table are closed and the slot
    // emptied regardless, and the status is returned afterwards. Pointers to this area are invalid
    // from then on.
    Status st = CloseIndexOf(a);
    CloseMemoFile(a);
    CloseDbf(a);
    e.areas[n].reset();
    return st;
}

// Makes the name absolute and tidies it by text alone, without resolving links: "a/../people" in
// /data becomes "/data/people". If the current folder cannot be had, the name stays relative.
std::string FullPath(const std::string& name) {
    std::filesystem::path p(name);
    if (p.is_relative()) {
        std::error_code ec;
        p = std::filesystem::current_path(ec) / p;
    }
    return p.lexically_normal().string();
}

}  // namespace

bool IsVisible(const WorkArea& a) {
    // A deleted record has '*' in its first byte. An empty buffer counts as visible, which also
    // keeps the index from being read out of range.
    return !(a.HidesDeleted() && !a.Record().empty() && a.Record()[0] == '*');
}

Status RereadCurrentRecord(WorkArea& a) {
    if (a.AtEnd() || a.CurrentRecord() < 1 || a.CurrentRecord() > a.RecordCount()) {
        ClearRecord(a);
        return {};
    }
    return ReadRecord(a, a.CurrentRecord());
}

void EngineStartup(const PlatformLocale& locale) {
    ResetErrorState();
    // Tables left from an earlier run are closed before the settings are reset, and failures in
    // doing so are dropped.
    for (int n = 1; n <= kAreaSlots; ++n) [[maybe_unused]] const Status ignored = CloseAreaAt(n);
    SetCloseTablesHook(CloseAllAreas);
    Engine& e = E();
    e.selected = 1;
    e.oemSwitch = false;
    e.autoFixNext = false;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so the full year needs the addition.
    InitDatesFromLocale(locale, local.tm_year + 1900);
}

void CloseAllAreas() {
    Engine& e = E();
    for (int n = 1; n <= kAreaSlots; ++n) {
        const Status st = CloseAreaAt(n);
        // Area n is already closed when its status is reported. If that report throws, the loop
        // ends, but area 1 is still selected afterwards.
        try {
            Report(st);
        } catch (const EKalvoError&) {
            break;  // the remaining areas are left as they are
        }
    }
    e.selected = 1;
}

// Needs no range check because startup, Select and RestoreSelection only ever store numbers from 1
// to 33.
WorkArea* SelectedArea() { return E().areas[E().selected].get(); }

int SelectedAreaNumber() { return E().selected; }

WorkArea* AreaAt(int n) { return n >= 1 && n <= kAreaSlots ? E().areas[n].get() : nullptr; }

// Zero picks the lowest empty user area: with 1 and 2 in use it selects 3. On an error the earlier
// selection stays.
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
        Report(Status(ErrorCode::kInvalidParameter, "No free workarea available [Select(0)]"));
    } else {
        Report(Status(ErrorCode::kInvalidParameter,
                      "Invalid workarea selected = [Select(" + std::to_string(n) + ")]"));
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
    // The old table goes first, so a USE that fails later leaves the area empty rather than on its
    // former table.
    Report(CloseAreaAt(slot));
    std::string text(TrimBlanks(command));
    if (text.empty()) return;

    // " ALIAS name" and the word EXCLUSIVE are options; the rest is the file name.
    std::string alias;
    // The upper-case copy is searched while the original text is cut at the same offsets, so it
    // must be rebuilt after each cut that is followed by another search. For "people ALIAS p
    // EXCLUSIVE" the alias is found at 6, its name spans 13 to 14, and "people EXCLUSIVE" remains.
    std::string upper = UpperAscii(text);
    if (std::size_t at = upper.find(" ALIAS "); at != std::string::npos) {
        std::size_t start = upper.find_first_not_of(' ', at + 7);
        std::size_t end = start == std::string::npos ? text.size() : text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (start != std::string::npos)
            alias = text.substr(start, std::min<std::size_t>(end - start, 64));
        text.erase(at, end - at);
        upper = UpperAscii(text);
    }
    bool exclusive = false;
    for (std::size_t at = upper.find("EXCLUSIVE"); at != std::string::npos;
         at = upper.find("EXCLUSIVE", at + 1)) {
        // Only a whole word counts as the option; a file called "MYEXCLUSIVE" keeps its name, and
        // the search goes on from the next character.
        const bool wordStart = at == 0 || upper[at - 1] == ' ';
        const bool wordEnd = at + 9 == upper.size() || upper[at + 9] == ' ';
        if (wordStart && wordEnd) {
            exclusive = true;
            text.erase(at, 9);
            break;
        }
    }
    const std::string fileName = FullPath(std::string(TrimBlanks(text)));
    // Without an ALIAS option the file's own name serves: "/data/people.dbf" gives PEOPLE.
    if (alias.empty()) alias = WithoutExtension(BaseName(fileName));
    alias = UpperAscii(alias).substr(0, 64);

    auto area = std::make_unique<WorkArea>(slot, e.openings + 1, e.oemSwitch, exclusive);
    if (Status st = OpenDbf(*area, fileName, e.autoFixNext); !st.ok()) {
        Report(st);
        return;
    }
    area->SetAlias(alias);
    // The check covers all 35 slots. This area's own slot was emptied above, so reopening a table
    // under its former alias is no clash.
    for (int n = 1; n <= kAreaSlots; ++n) {
        if (e.areas[n] && e.areas[n]->Alias() == alias) {
            Report(Status(ErrorCode::kInvalidParameter,
                          "Alias name \"" + alias + "\" already in use. [USE]"));
            return;
        }
    }
    ++e.openings;
    e.areas[slot] = std::move(area);
    WorkArea& a = *e.areas[slot];
    // Kept until the memo file has been dealt with; if that fails, the memo's errors are reported
    // and this status is not.
    Status positioned;
    if (a.RecordCount() <= 0) {
        ClearRecord(a);
        a.SetAtEnd(true);
        a.SetAtBeginning(true);
    } else {
        positioned = GoTopIn(a);
    }
    if (a.HasMemo()) {
        Status opened;
        try {
            opened = OpenMemoFile(a, WithoutExtension(a.FileName()));
        } catch (...) {
            // The area already sits in its slot, so it must be closed before the exception leaves,
            // or a table without its memo would stay open.
            [[maybe_unused]] const Status ignored = CloseAreaAt(slot);
            throw;
        }
        if (!opened.ok()) {
            // Taken now because closing the area destroys the object that a refers to.
            const std::size_t valuesSize = a.FieldValuesSize();
            [[maybe_unused]] const Status ignored = CloseAreaAt(slot);
            // The memo reader's report, then the command's own.
            Report(opened);
            Report(Status::Number(opened.number(), "Problem opening memo file [USE(" + command +
                                                       ",<@Buffer>," + std::to_string(valuesSize) +
                                                       ")]"));
            return;
        }
    }
    Report(positioned);
}

void GoTop() {
    if (WorkArea* a = Command("GoTop")) Report(GoTopIn(*a));
}

void GoBottom() {
    if (WorkArea* a = Command("GoBottom")) Report(GoBottomIn(*a));
}

void SKIP(int32_t n) {
    if (WorkArea* a = Command("SKIP()")) Report(Skip(*a, n));
}

void GO(int32_t n) {
    if (WorkArea* a = Command("GO()")) Report(GoRecord(*a, n));
}

// A number outside the table gives false without an error, where GO would report one.
bool SafeGo(int32_t n) {
    WorkArea* a = Command("SafeGo");
    if (a == nullptr) return false;
    MarkRecordCountRefresh(*a);
    if (n < 1 || !RecordCountAtLeast(*a, n)) return false;
    const Status st = GoRecord(*a, n);
    Report(st);
    return st.ok();
}

bool HasRecords() {
    // Named after RecCount, so the error on an empty area carries the same text for both.
    WorkArea* a = Command("RecCount");
    if (a == nullptr) return false;
    MarkRecordCountRefresh(*a);
    return RecordCountAtLeast(*a, 1);
}

int32_t RecCount() {
    WorkArea* a = Command("RecCount");
    if (a == nullptr) return 0;
    MarkRecordCountRefresh(*a);
    return RefreshedRecordCount(*a);
}

int32_t RecNo() {
    WorkArea* a = Command("RecNo");
    return a == nullptr ? 0 : a->CurrentRecord();
}

bool dEOF() {
    WorkArea* a = Command("dEOF");
    return a != nullptr && EndOfTable(*a);
}

bool dBOF() {
    WorkArea* a = Command("dBOF");
    if (a == nullptr) return false;
    return IndexSteersOrder(*a) ? OrderAtBeginning(*a) : a->AtBeginning();
}

// Rereads the current record but does not leave it, even if it has just become hidden;
// MoveOffHiddenRecord does that as a separate call.
bool SetIgnoreDel(bool hide) {
    WorkArea* a = Command("SetIgnoreDel");
    if (a == nullptr) return false;
    const bool previous = a->HidesDeleted();
    a->SetHideDeleted(hide);
    Report(Skip(*a, 0));
    return previous;
}

void MoveOffHiddenRecord() {
    // Fetched directly rather than through Command, so an empty area is no error here and the
    // error number is cleared only if a move is needed.
    WorkArea* a = SelectedArea();
    if (a == nullptr || a->AtEnd() || a->CurrentRecord() < 1 || IsVisible(*a)) return;
    ClearLastErrorCode();
    const int32_t start = a->CurrentRecord();
    // With record 5 of 5 hidden, this skip runs past the end; GoRecord then returns to 5, and the
    // skip back finds record 4 if it is visible.
    Status st = Skip(*a, 1);
    if (st.ok() && EndOfTable(*a)) {
        // Nothing visible after it: back to where it was, then to the visible one before.
        st = GoRecord(*a, start);
        if (st.ok()) st = Skip(*a, -1);
    }
    Report(st);
}

namespace {

// Returns the area only when field number i is valid, so callers can index the list with i - 1.
// Zero is let through only on request, and such a caller must handle it before indexing.
WorkArea* FieldCommand(const char* command, int i, bool allowZero = false) {
    WorkArea* a = Command((std::string(command) + "()").c_str());
    if (a == nullptr) return nullptr;
    if ((i == 0 && allowZero) || (i >= 1 && i <= a->FieldCount())) return a;
    Report(Status(ErrorCode::kInvalidParameter, std::string("Invalid field number. [") + command +
                                                    "(" + std::to_string(i) + ")]"));
    return nullptr;
}

}  // namespace

int FieldCount() {
    WorkArea* a = Command("FieldCount()");
    return a == nullptr ? 0 : a->FieldCount();
}

std::string Field(int i) {
    WorkArea* a = FieldCommand("Field", i);
    return a == nullptr ? "" : a->Fields()[i - 1].name;
}

char FieldType(int i) {
    WorkArea* a = FieldCommand("FieldType", i);
    return a == nullptr ? ' ' : a->Fields()[i - 1].type;
}

int FieldLen(int i) {
    WorkArea* a = FieldCommand("FieldLen", i);
    if (a == nullptr) return 0;
    const FieldDescriptor& f = a->Fields()[i - 1];
    // Dates report the length of their text form, not the width stored in the table.
    if (f.type == 'D') return DateTextLength();
    return f.width;
}

int FieldAddress(int i) {
    WorkArea* a = FieldCommand("FieldAddress", i, true);
    // Zero is a valid offset, so the failure value has to be -1.
    if (a == nullptr) return -1;
    return i == 0 ? 0 : static_cast<int>(a->Fields()[i - 1].valueOffset);
}

int FieldNo(const std::string& name) {
    WorkArea* a = Command("FieldNo()");
    if (a == nullptr) return 0;
    // Field names hold at most 10 upper-case characters, so the key is cut and raised the same
    // way: "CustomerName" looks for CUSTOMERNA.
    const std::string key = UpperAscii(std::string(TrimRightBlanks(name).substr(0, 10)));
    for (int i = 0; i < a->FieldCount(); ++i) {
        if (a->Fields()[i].name == key) return i + 1;
    }
    return 0;
}

}  // namespace dbf
