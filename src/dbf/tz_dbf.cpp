/*
 * Presents one engine work area as a cursor with first, last, next and prior moves, and turns the
 * engine's current record into field values. A move selects the area through AreaScope and
 * SelectArea, steps with GetNext or GetPrior, and sets m_bof and m_eof from the outcome. After a
 * jump to a found or numbered record, Resync takes the engine's position as it is. A failed search
 * leaves its move to the last record pending in m_pendingLast, so code that depends on the
 * position calls Settle first. TzField holds a dataset pointer and a field number and reads
 * whatever record is current when asked.
 */
#include "dbf/tz_dbf.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "dbf/ascii_text.h"
#include "dbf/date_format.h"
#include "dbf/engine_error.h"
#include "dbf/julian_day.h"
#include "dbf/mdx_index.h"
#include "dbf/memo_file.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {
namespace {

// Statuses of a step that found no further record. The moves turn them into m_bof or m_eof instead
// of raising an error.
constexpr int kAtBeginning = 1402;
constexpr int kAtEnd = 1403;

std::string Trim(const std::string& s) { return std::string(TrimControl(s)); }

// Keeps the engine's area selection across a dataset call.
class AreaScope {
  public:
    AreaScope() : m_previous(SelectedAreaNumber()) {}
    ~AreaScope() {
        RestoreSelection(m_previous);  // an error of the call stays visible to its caller
    }
    AreaScope(const AreaScope&) = delete;
    AreaScope& operator=(const AreaScope&) = delete;

  private:
    int m_previous;
};

// The date of a date field's text (the engine's date format) written in the short date format.
std::string ShortDateText(const std::string& engineDate) {
    const std::string stored = StoredDateFromText(engineDate);
    // Has to come before the pieces are cut out, because std::stoi below throws on text without
    // digits.
    if (JulianDayFromStored(stored.c_str()) == kEmptyDate) return "";
    const DateSettings& d = EngineDates();
    std::string out;
    const std::string& f = d.shortDateFormat;
    // Takes one run of equal letters at a time. With stored date 19870503, "d-M-yyyy" gives
    // "3-5-1987" and "dd/MM/yy" gives "03/05/87". Letters count in this case only, and anything
    // else is copied as it stands.
    for (std::size_t i = 0; i < f.size();) {
        std::size_t run = 1;
        while (i + run < f.size() && f[i + run] == f[i]) ++run;
        const char c = f[i];
        if (c == 'y') {
            out += run >= 4 ? stored.substr(0, 4) : stored.substr(2, 2);
        } else if (c == 'M') {
            const std::string m = stored.substr(4, 2);
            out += run >= 2 ? m : std::to_string(std::stoi(m));
        } else if (c == 'd') {
            const std::string dd = stored.substr(6, 2);
            out += run >= 2 ? dd : std::to_string(std::stoi(dd));
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

}  // namespace

// Needs to run before date or decimal fields are read as text: ShortDateText and TzField::AsString
// take the date format and the decimal character from the settings made here.
void InitDatasetUnit() {
    const PlatformLocale locale = ProcessLocale();
    SetDateFormatFromShortDate(locale.shortDateFormat, locale.dateSeparator);
    EngineDates().decimalChar = locale.decimalSeparator;
}

TTzDbf::TTzDbf(std::string name) : m_name(std::move(name)) {}

TTzDbf::~TTzDbf() {
    // A destructor neither raises nor ends the program: an error of this late close (the log-out
    // refused) is dropped. Owners close explicitly first, where the error is reported.
    SilentErrors silent;
    try {
        Close();
    } catch (...) {
    }
}

void TTzDbf::SetDbfFileName(const std::string& fileName) {
    // Asked before Close, which zeroes m_area and so makes Active() false.
    const bool wasActive = Active();
    Close();
    std::string name = Trim(fileName);
    if (!name.empty() && name.back() != '.' && !HasExtension(name)) name += ".DBF";
    m_fileName = name;
    if (wasActive) Open();
}

void TTzDbf::SetHideDeletedRecs(bool hide) {
    if (hide == m_hideDeleted) return;
    // A pending move to the last record is still made under the old setting, before the flag
    // changes. On a closed dataset just the flag is kept, and Open passes it to the engine.
    Settle();
    m_hideDeleted = hide;
    if (!Active()) return;
    AreaScope scope;
    if (!SelectArea("SetHideDeletedRecs")) return;
    SetIgnoreDel(hide);
    MoveOffHiddenRecord();
    Resync();
}

bool TTzDbf::SelectArea(const char* operation) {
    if (m_area == 0) {
        ReportEngineError(1103, "Database is not open [" + m_name + "." + operation + "]");
        return false;
    }
    if (SelectedAreaNumber() != m_area) Select(m_area);
    // Set even when the area was already selected, because TableLanguage is a public field and may
    // have changed since the last call.
    SetOemSwitch(TableLanguage == TTzTableLanguage::tlOem);
    return true;
}

// Throws on every path. 1404 and 1401 to 1403 are this layer's own numbers; for any other status
// the message is the engine's pending error text, which is taken in the process.
void TTzDbf::ThrowStatus(int status) {
    if (status == 1404) throw EDatasetError("Missing DbfFilename property");
    if (status >= 1401 && status <= 1403) {
        throw EDatasetError("Dataset error: " + std::to_string(status));
    }
    throw EDatasetError("Dataset error: " + TakePendingErrorText());
}

void TTzDbf::Open() {
    if (Active()) return;
    if (m_fileName.empty()) ThrowStatus(1404);
    AreaScope scope;
    // Clears what an earlier call left, since the checks below read the last error code to learn
    // whether this opening failed.
    ClearLastErrorCode();
    Select(0);
    if (LastErrorCode() != 0) ThrowStatus(LastErrorCode());
    // Remembers the area chosen by Select(0) in a local. m_area stays 0 until the opening has
    // succeeded, so a failed Open leaves the dataset inactive.
    const int area = SelectedAreaNumber();
    SetOemSwitch(TableLanguage == TTzTableLanguage::tlOem);
    std::string command = m_fileName;
    if (Exclusive) command += " EXCLUSIVE";
    // The options are appended in this order: file PERSON.DBF, opened exclusively by a dataset
    // named People, gives "PERSON.DBF EXCLUSIVE ALIAS People".
    if (!Trim(m_name).empty()) command += " ALIAS " + Trim(m_name);
    SetAutoFixRecCountForNextOpen(AutoFixRecCount);
    USE(command);
    SetAutoFixRecCountForNextOpen(false);
    if (LastErrorCode() != 0 || AreaAt(area) == nullptr) {
        // 1401 stands for an opening that reported no error code and yet left no table in the
        // area.
        const int status = LastErrorCode() != 0 ? LastErrorCode() : 1401;
        ThrowStatus(status);
    }
    WorkArea& a = *AreaAt(area);
    // The index file is opened when the caller listed tags or the table's header says it has a
    // production index. It bears the table's name with the extension MDX.
    if (!IndexList.empty() || a.HasProductionIndexFlag()) {
        SetIndexTo(WithoutExtension(a.FileName()) + ".MDX");
        if (LastErrorCode() != 0) {
            // Saved before USE("") closes the table again, since that call may change the last
            // error code.
            const int status = LastErrorCode();
            USE("");
            ThrowStatus(status);
        }
    }
    SetIgnoreDel(m_hideDeleted);
    // Must precede First, whose SelectArea reports "not open" while m_area is 0.
    m_area = area;
    First();
}

void TTzDbf::Close() {
    m_pendingLast = false;
    // Field keys and cached field numbers belong to the table being closed. Kept across a reopen
    // under another file name, a cached number could lie beyond the new table's field list.
    m_fieldKeys.clear();
    m_nameCache.fill({});
    if (m_area == 0) return;
    AreaScope scope;
    Select(m_area);
    // Zeroed before USE(""), so the dataset already counts as closed if the engine raises an error
    // while closing.
    m_area = 0;
    USE("");
    m_bof = m_eof = true;
}

// Steps forward with the area already selected. From the before-first sentinel it takes the record
// the engine stands on, re-reading it unless it was just read; otherwise it skips one. With three
// records, First yields 1, two calls yield 2 and 3, and the next returns 1403.
int TTzDbf::GetNext() {
    if (m_afterLast) return kAtEnd;
    if (m_beforeFirst) {
        // The current record was read by the move that set the sentinel, within this call.
        if (!std::exchange(m_justRead, false)) SKIP(0);
        m_beforeFirst = false;
    } else if (!dEOF()) {
        SKIP(1);
    }
    if (!dEOF()) return 0;
    // The skip ran past the last record, so the engine steps back onto it: at Eof the active
    // record is still the last one, not the blank record.
    if (!dBOF()) SKIP(-1);
    m_afterLast = true;
    return kAtEnd;
}

// Mirror of GetNext: from the after-last sentinel it takes the record the engine stands on,
// otherwise it skips back one. No step back is needed at the beginning.
int TTzDbf::GetPrior() {
    if (m_beforeFirst) return kAtBeginning;
    if (m_afterLast) {
        if (!std::exchange(m_justRead, false)) SKIP(0);
        m_afterLast = false;
    } else if (!dBOF()) {
        SKIP(-1);
    }
    if (dBOF()) {
        m_beforeFirst = true;
        return kAtBeginning;
    }
    return 0;
}

void TTzDbf::First() {
    m_pendingLast = false;
    AreaScope scope;
    if (!SelectArea("TziSetToBegin")) return;
    if (HasRecords()) GoTop();
    // GoTop has just read the record, so GetNext can leave out its SKIP(0). The flag is cleared
    // again below, because GetNext does not consume it on every path.
    m_justRead = true;
    m_beforeFirst = true;
    m_afterLast = false;
    const int status = GetNext();
    m_justRead = false;
    if (status == 0) {
        // Bof holds on the first record right after First, and Next clears it. When no record came
        // back, both ends are set.
        m_bof = true;
        m_eof = false;
    } else {
        m_bof = m_eof = true;
    }
}

// Expects the area to be selected by the caller. It works like First from the other side: after
// GoBottom, GetPrior accepts the last record without a second read.
void TTzDbf::SetToEnd() {
    if (HasRecords()) GoBottom();
    m_justRead = true;
    m_afterLast = true;
    m_beforeFirst = false;
    const int status = GetPrior();
    m_justRead = false;
    if (status == 0) {
        m_eof = true;
        m_bof = false;
    } else {
        m_bof = m_eof = true;
    }
}

// A search that did not run off the end leaves the engine on a record, which Resync adopts.
// Otherwise the move is put off, but m_eof can be set at once because SetToEnd sets it in both its
// branches. That is why Eof() needs no Settle, while Bof() does.
void TTzDbf::PositionAfterSearch() {
    if (!dEOF()) {
        Resync();
        return;
    }
    m_pendingLast = true;
    m_eof = true;
}

void TTzDbf::Settle() {
    if (!m_pendingLast) return;
    m_pendingLast = false;
    AreaScope scope;
    if (SelectArea("TziSetToEnd")) SetToEnd();
}

bool TTzDbf::Bof() {
    Settle();
    return m_bof;
}

void TTzDbf::Last() {
    m_pendingLast = false;
    AreaScope scope;
    if (!SelectArea("TziSetToEnd")) return;
    SetToEnd();
}

void TTzDbf::Next() {
    Settle();
    // At Eof there is nothing to step to. This also covers a failed search that Settle has just
    // resolved to the last record.
    if (m_eof) return;
    AreaScope scope;
    if (!SelectArea("TziGetNextRecord")) return;
    if (GetNext() == 0) {
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void TTzDbf::Prior() {
    Settle();
    if (m_bof) return;
    AreaScope scope;
    if (!SelectArea("TziGetPriorRecord")) return;
    if (GetPrior() == 0) {
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void TTzDbf::Resync() {
    // After an engine error the flags keep their old values.
    if (LastErrorCode() != 0) return;
    WorkArea* a = SelectedArea();
    if (a == nullptr) return;
    // Both ends at once means there is no record to stand on. With both sentinels set, neither
    // GetNext nor GetPrior moves the engine.
    if (a->AtEnd() && a->AtBeginning()) {
        m_beforeFirst = m_afterLast = true;
        m_bof = m_eof = true;
        return;
    }
    // The engine has just read the record it stands on; the dataset takes it as it is.
    m_beforeFirst = m_afterLast = false;
    // Cleared even when the record is the first or last one. After a search that hits the first
    // record, Bof() becomes true when Prior tries to go further back.
    m_bof = m_eof = false;
}

int32_t TTzDbf::RecNo() {
    // Without this, a failed search would show the engine's number past the end instead of that of
    // the last record.
    Settle();
    WorkArea* a = AreaAt(m_area);
    return a == nullptr ? 0 : a->CurrentRecord();
}

void TTzDbf::SetRecNo(int32_t n) {
    // The new position replaces the pending move, so it is dropped rather than made.
    m_pendingLast = false;
    AreaScope scope;
    if (!SelectArea("SafeGo")) return;
    if (SafeGo(n)) {
        Resync();
    } else {
        SetToEnd();
    }
}

int32_t TTzDbf::RecordCount() {
    AreaScope scope;
    if (!SelectArea("TziGetRecordCount")) return 0;
    return RecCount();
}

std::string TTzDbf::Bookmark() {
    Settle();
    const int32_t n = RecNo();
    // The four raw bytes of the record number in the machine's byte order. Being a physical
    // number, it does not depend on the index order.
    std::string b(4, '\0');
    std::memcpy(b.data(), &n, 4);
    return b;
}

void TTzDbf::GotoBookmark(const std::string& bookmark) {
    // A bookmark of another length counts as record number 0.
    int32_t n = 0;
    if (bookmark.size() == 4) std::memcpy(&n, bookmark.data(), 4);
    SetRecNo(n);
}

bool TTzDbf::BookmarkValid(const std::string& bookmark) {
    if (bookmark.size() != 4) return false;
    int32_t n;
    std::memcpy(&n, bookmark.data(), 4);
    // Checks the range alone, not whether the record is hidden or marked deleted.
    return n >= 1 && n <= RecordCount();
}

int TTzDbf::FieldCount() const {
    WorkArea* a = AreaAt(m_area);
    return a == nullptr ? 0 : a->FieldCount();
}

namespace {

// A field name (at most 11 characters), upper-cased and packed into two words.
std::pair<uint64_t, uint64_t> NameKey(std::string_view name) {
    // The second word holds the length in its low 16 bits and characters 9 to 11 above it.
    // BIRTHPLACE puts BIRTHPLA in the first word and 10, 'C' and 'E' in the second, which makes
    // 0x4543000A.
    uint64_t k[2] = {0, name.size()};
    for (std::size_t i = 0; i < name.size() && i < 11; ++i) {
        char c = name[i];
        c = UpperAscii(c);
        const uint64_t byte = static_cast<unsigned char>(c);
        if (i < 8) {
            k[0] |= byte << (8 * i);
        } else {
            k[1] |= byte << (8 * (i - 8) + 16);
        }
    }
    return {k[0], k[1]};
}

}  // namespace

TzField TTzDbf::FieldByName(std::string_view name) {
    // The pending move must be made here, because the TzField returned reads the current record
    // without calling Settle.
    Settle();
    WorkArea* a = AreaAt(m_area);
    if (a == nullptr || name.size() > 11) {
        throw EDatasetError(m_name + ": Field '" + std::string(name) + "' not found");
    }
    if (m_fieldKeys.size() != a->Fields().size()) {
        m_fieldKeys.clear();
        for (const FieldDescriptor& f : a->Fields()) m_fieldKeys.push_back(NameKey(f.name));
    }
    // Readers ask by the same literal names again and again: a hit on the text's address is
    // confirmed by the packed name and costs no search.
    const std::size_t slot = (reinterpret_cast<uintptr_t>(name.data()) >> 3) % m_nameCache.size();
    NameCacheEntry& cached = m_nameCache[slot];
    if (cached.text == name.data() && cached.field > 0) {
        const std::string& field = a->Fields()[static_cast<std::size_t>(cached.field - 1)].name;
        // The same address may hold other text by now, so the bytes decide. The comparison is
        // exact: a name in lower case misses here and goes through the key search, which ignores
        // case.
        if (field.size() == name.size() &&
            std::memcmp(field.data(), name.data(), name.size()) == 0) {
            return TzField(this, cached.field);
        }
    }
    const auto key = NameKey(name);
    for (std::size_t i = 0; i < m_fieldKeys.size(); ++i) {
        if (m_fieldKeys[i] == key) {
            cached = {name.data(), static_cast<int>(i) + 1};
            return TzField(this, static_cast<int>(i) + 1);
        }
    }
    throw EDatasetError(m_name + ": Field '" + std::string(name) + "' not found");
}

bool TTzDbf::Search(const std::string& key, bool exact) {
    AreaScope scope;
    if (!SelectArea(exact ? "FindExact" : "Find")) return false;
    // An earlier search's pending move is dropped unmade, since this search positions the table
    // itself.
    m_pendingLast = false;
    // Only the first 100 characters of the key take part in the search.
    const bool found = FindForDataset(key.substr(0, 100), exact);
    if (LastErrorCode() != 0) return found;
    PositionAfterSearch();
    return found;
}

bool TTzDbf::Find(const std::string& key) { return Search(key, false); }

bool TTzDbf::FindExact(const std::string& key) { return Search(key, true); }

bool TTzDbf::SetOrderToTag(const std::string& tag) {
    Settle();
    AreaScope scope;
    if (!SelectArea("SetOrderToTag")) return false;
    SKIP(0);
    // The qualifier is needed: inside this class the bare name means this method, which would call
    // itself. The same goes for Find, FindExact and Locate below. The tag name is cut to 10
    // characters.
    const bool result = dbf::SetOrderToTag(tag.substr(0, 10));
    Resync();
    return result;
}

bool TTzDbf::Locate(const std::string& fields, const std::string& value, bool caseInsensitive,
                    bool partialKey) {
    Settle();
    AreaScope scope;
    if (!SelectArea("Locate")) return false;
    bool found;
    // With an index steering the order, the value is looked up as a key of that index, and
    // `fields` and `caseInsensitive` play no part.
    if (IndexSteersOrder(*SelectedArea())) {
        found = partialKey ? dbf::Find(value) : dbf::FindExact(value);
        if (dEOF()) found = false;
    } else {
        const int32_t start = RecNo();
        // Takes the first field name of a list separated by semicolons: "SURNAME;GIVEN" without
        // case or partial matching becomes "SURNAME NOCASE EXACT".
        std::string options = fields.substr(0, fields.find(';'));
        if (caseInsensitive) options += " NOCASE";
        if (!partialKey) options += " EXACT";
        found = dbf::Locate(options, value);
        // A failed scan goes back to where it started, so the dataset's flags still fit and are
        // left alone. An empty table gives start 0, which is no record to return to.
        if (!found && start >= 1) SafeGo(start);
    }
    if (found) Resync();
    return found;
}

void TTzDbf::SetReadAhead(bool on) {
    // The setting lives in the work area, not in the dataset, and Open does not apply it again.
    if (WorkArea* a = AreaAt(m_area)) a->SetReadAhead(on);
}

bool TTzDbf::Deleted() const {
    const WorkArea* a = AreaAt(m_area);
    // No Settle is needed: while a move is pending m_eof is true, so the record is not looked at.
    if (a == nullptr || m_eof) return false;
    const std::string_view record = a->Record();
    return !record.empty() && record[0] == '*';
}

Status TTzDbf::OpenReadSection(ReadSection& section) {
    WorkArea* a = AreaAt(m_area);
    if (a == nullptr) return {};
    return section.Begin(*a);
}

std::string TzField::AsString() const {
    WorkArea* a = AreaAt(m_dataset->m_area);
    if (a == nullptr) return "";
    const FieldDescriptor& f = a->Fields()[static_cast<std::size_t>(m_index - 1)];
    switch (f.type) {
        case 'C': {
            // The length-prefixed text without the trailing characters up to the blank.
            const uint8_t* v = a->FieldValues() + f.valueOffset;
            // The length stands in v[0] and the text from v[1], so v[n] is the last character.
            // "JANSEN" in a field of 30 goes from 30 to 22, 14 and 6 in steps of eight.
            std::size_t n = v[0];
            // Wide fields are mostly blanks: eight at a time first.
            while (n >= 8) {
                uint64_t word;
                std::memcpy(&word, v + 1 + n - 8, 8);
                // Eight equal bytes compare the same in either byte order. A word with anything
                // but blanks ends this loop, and the byte loop then also cuts trailing control
                // characters.
                if (word != 0x2020202020202020ULL) break;
                n -= 8;
            }
            while (n > 0 && v[n] <= ' ') --n;
            return std::string(reinterpret_cast<const char*>(v + 1), n);
        }
        case 'D':
            return ShortDateText(FieldValueText(*a, m_index));
        case 'L':
            return FieldValueLogical(*a, m_index) ? "True" : "False";
        case 'M': {
            AreaScope scope;
            // ReadMemoText is given no area, so the dataset's own must be the selected one.
            if (!m_dataset->SelectArea("CreateBlobStream")) return "";
            std::string text;
            // A false result counts as an error when the engine also set an error code; otherwise
            // the text is returned as it was left.
            if (!ReadMemoText(FieldValueInteger(*a, m_index),
                              m_dataset->TableLanguage == TTzTableLanguage::tlOem, &text) &&
                LastErrorCode() != 0) {
                throw EDatasetError("Dataset error: " + TakePendingErrorText());
            }
            return text;
        }
        default:
            if (f.decimals == 0) return std::to_string(FieldValueInteger(*a, m_index));
            {
                // The value rounded to the field's decimals, written as the platform writes
                // a float: shortest form, the locale's decimal character.
                char buf[64];
                // With two decimals 2.50 becomes 250, then 2.5, and is written "2.5", or "2,5"
                // under a comma locale. Trailing zeros are not kept.
                const double scale = std::pow(10.0, f.decimals);
                std::snprintf(buf, sizeof buf, "%.15g",
                              std::nearbyint(FieldValueDouble(*a, m_index) * scale) / scale);
                std::string s = buf;
                for (char& c : s) {
                    if (c == '.') c = EngineDates().decimalChar;
                }
                return s;
            }
    }
}

std::string_view TzField::StoredCharacters() const {
    WorkArea* a = AreaAt(m_dataset->m_area);
    if (a == nullptr) return {};
    const FieldDescriptor& f = a->Fields()[static_cast<std::size_t>(m_index - 1)];
    if (f.type != 'C') return {};
    const std::string_view record = a->StoredRecord();
    // substr throws when the start lies beyond the end, so this case is answered first. A field
    // running over the end is merely cut short.
    if (f.offset >= record.size()) return {};
    std::string_view v = record.substr(f.offset, f.width);
    while (!v.empty() && static_cast<unsigned char>(v.back()) <= ' ') v.remove_suffix(1);
    return v;
}

bool TzField::IsMemo() const {
    WorkArea* a = AreaAt(m_dataset->m_area);
    return a != nullptr && a->Fields()[static_cast<std::size_t>(m_index - 1)].type == 'M';
}

std::string TzField::StoredText() const {
    WorkArea* a = AreaAt(m_dataset->m_area);
    if (a == nullptr) return "";
    const FieldDescriptor& f = a->Fields()[static_cast<std::size_t>(m_index - 1)];
    if (f.type != 'C') return AsString();
    return std::string(StoredCharacters());
}

std::string TzField::StoredMemo(bool* converted) const {
    *converted = false;
    WorkArea* a = AreaAt(m_dataset->m_area);
    if (a == nullptr) return "";
    const FieldDescriptor& f = a->Fields()[static_cast<std::size_t>(m_index - 1)];
    if (f.type != 'M') {
        *converted = m_dataset->TableLanguage == TTzTableLanguage::tlOem;
        return StoredText();
    }
    AreaScope scope;
    if (!m_dataset->SelectArea("CreateBlobStream")) return "";
    std::string text;
    bool oem = false;
    if (!ReadStoredMemoText(FieldValueInteger(*a, m_index), &text, &oem) && LastErrorCode() != 0) {
        throw EDatasetError("Dataset error: " + TakePendingErrorText());
    }
    *converted = oem && m_dataset->TableLanguage == TTzTableLanguage::tlOem;
    return text;
}

int32_t TzField::AsInteger() const {
    WorkArea* a = AreaAt(m_dataset->m_area);
    if (a == nullptr) return 0;
    const FieldDescriptor& f = a->Fields()[static_cast<std::size_t>(m_index - 1)];
    if (f.type == 'N' || f.type == 'F') {
        // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives
        // 4.
        return f.decimals == 0
                   ? FieldValueInteger(*a, m_index)
                   : static_cast<int32_t>(std::nearbyint(FieldValueDouble(*a, m_index)));
    }
    const std::string text = Trim(AsString());
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stol stops at the first character it cannot use, so the whole text must have been
    // consumed: "12a" uses 2 of 3 characters and is refused, as is empty text.
    if (text.empty() || used != text.size()) {
        throw EDatasetError("'" + text + "' is geen geldig geheel getal");
    }
    return static_cast<int32_t>(value);
}

bool TzField::IsNull() const {
    WorkArea* a = AreaAt(m_dataset->m_area);
    if (a == nullptr) return true;
    const FieldDescriptor& f = a->Fields()[static_cast<std::size_t>(m_index - 1)];
    // Uses the same conversion as AsString, so both agree on which dates are empty.
    return f.type == 'D' && ShortDateText(FieldValueText(*a, m_index)).empty();
}

}  // namespace dbf
