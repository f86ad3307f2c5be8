// Sequential search over a field's stored text (Locate and Continue).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "dbf/ascii_text.h"
#include "dbf/date_format.h"
#include "dbf/engine_error.h"
#include "dbf/memo_file.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {
namespace {

// Goes through UpperAscii, so NOCASE folds only ASCII letters.
std::string Upper(std::string s) { return UpperAscii(std::move(s)); }

std::string TrimRight(const std::string& s) { return std::string(TrimRightBlanks(s)); }

// The search value as the field's stored text.
std::string ValueAsFieldText(const FieldDescriptor& f, const std::string& value) {
    switch (f.type) {
        case 'N':
        case 'F': {
            char buf[64];
            // Right-aligns the number as the field stores it: "3.5" for width 6 with 2 decimals
            // becomes "  3.50". Text that strtod cannot read becomes zero.
            std::snprintf(buf, sizeof buf, "%*.*f", static_cast<int>(f.width),
                          static_cast<int>(f.decimals), std::strtod(value.c_str(), nullptr));
            return buf;
        }
        case 'L':
            // An empty value searches for F.
            return !value.empty() && IsTrueLogical(value[0]) ? "T" : "F";
        case 'D':
            return StoredDateFromText(value);
        default:
            return value;
    }
}

// Expects s.value already prepared by Locate. Without EXACT or CONTAINED it is a prefix test:
// "Smithson" is cut to 5 characters and equals "Smith". An empty value then matches any text.
bool Matches(const LocateState& s, std::string text) {
    if (s.noCase) text = Upper(text);
    if (s.contained) return text.find(s.value) != std::string::npos;
    if (!s.exact && text.size() > s.value.size()) text.resize(s.value.size());
    return text == s.value;
}

// Tests the memo line by line, so a match cannot span two lines, and text after the first 1024
// lines is not searched.
Status MemoMatches(WorkArea& a, const LocateState& s, int32_t block, bool* hit) {
    *hit = false;
    std::string text;
    if (Status st = ReadMemo(a, block, false, &text); !st.ok()) return st;
    std::string line;
    std::istringstream in(text);
    int lines = 0;
    while (lines < 1024 && std::getline(in, line, '\r')) {
        // Splitting "ab\r\ncd" at the CR leaves the LF at the head of the second line, where it
        // would spoil prefix and exact tests.
        if (!line.empty() && line[0] == '\n') line.erase(0, 1);
        ++lines;
        if (Matches(s, line)) {
            *hit = true;
            break;
        }
    }
    return {};
}

// Searches from record `from` on; stops on the first visible match or goes past the end.
Status SearchFrom(WorkArea& a, int32_t from, bool* found) {
    *found = false;
    const LocateState s = a.Search();
    // Field numbers start at 1, the field list at 0.
    const FieldDescriptor& f = a.Fields()[s.field - 1];
    std::string raw(f.width, ' ');
    MarkRecordCountRefresh(a);
    const int32_t count = RefreshedRecordCount(a);
    for (int32_t n = from; n <= count; ++n) {
        // Widened before multiplying, so offsets in large tables do not overflow 32 bits. With
        // 50-byte records and a 161-byte header, record 3 starts at 261.
        const uint64_t pos = static_cast<uint64_t>(n - 1) * a.RecordLength() + a.HeaderLength();
        char flag = ' ';
        if (a.File().ReadAt(pos, &flag, 1).bytes != 1) break;
        IoResult r = a.File().ReadAt(pos + f.offset, raw.data(), f.width);
        if (r.error != 0 || r.bytes < f.width) break;
        bool hit = false;
        if (f.type == 'M') {
            const int32_t block = std::atoi(raw.c_str());
            // A blank memo field reads as block 0 and never matches, not even an empty value.
            if (block != 0) {
                if (Status st = MemoMatches(a, s, block, &hit); !st.ok()) return st;
            }
        } else {
            hit = Matches(s, raw);
        }
        // A hidden deleted record does not end the scan; the next match is tried.
        if (hit && !(a.HidesDeleted() && flag == '*')) {
            *found = true;
            return GoRecord(a, n);
        }
    }
    a.GoPastEnd(count + 1);
    return {};
}

}  // namespace

bool Locate(const std::string& fieldAndOptions, const std::string& value) {
    ClearLastErrorCode();
    WorkArea* a = SelectedArea();
    if (a == nullptr) {
        Report(Status(ErrorCode::kNoDatabase, "No database in use [Locate/Count/Sum]  WorkArea = " +
                                                  std::to_string(SelectedAreaNumber())));
        return false;
    }
    // The first word is the field; options follow in any order or case, and unknown ones are
    // ignored.
    std::istringstream words(Upper(fieldAndOptions));
    std::string name, word;
    words >> name;
    LocateState s;
    while (words >> word) {
        if (word == "NOCASE") s.noCase = true;
        if (word == "EXACT") s.exact = true;
        if (word == "CONTAINED") s.contained = true;
    }
    if (name.empty()) {
        Report(Status(ErrorCode::kInvalidParameter, "No field name specified [Locate/Count/Sum]"));
        return false;
    }
    s.field = FieldNo(name);
    if (s.field == 0) {
        Report(Status(ErrorCode::kInvalidParameter,
                      "Unrecognized field name [Locate/Count/Sum(" + name + ")]"));
        return false;
    }
    std::string v = ValueAsFieldText(a->Fields()[s.field - 1], value);
    if (!s.exact) v = TrimRight(v);
    // Stored text fills the field width, so an exact value needs the same padding. Memo lines have
    // no fixed width and stay unpadded.
    if (s.exact && a->Fields()[s.field - 1].type != 'M' &&
        v.size() < a->Fields()[s.field - 1].width) {
        v.resize(a->Fields()[s.field - 1].width, ' ');
    }
    // Matches folds only the record's text, so the value must be folded here.
    if (s.noCase) v = Upper(v);
    s.value = v;
    s.active = true;
    // Saved before searching because SearchFrom and later Continue calls read it from the work
    // area. The early returns above leave the previous search intact.
    a->Search() = s;
    bool found = false;
    Report(SearchFrom(*a, 1, &found));
    return found;
}

bool Continue() {
    ClearLastErrorCode();
    WorkArea* a = SelectedArea();
    if (a == nullptr || !a->Search().active) {
        Report(Status(ErrorCode::kInvalidParameter,
                      "Call to CONTINUE not preceeded by call to LOCATE. [Continue]"));
        return false;
    }
    bool found = false;
    // Resumes after the current record, not the last match, so moving the table in between changes
    // where the search starts.
    Report(SearchFrom(*a, a->CurrentRecord() + 1, &found));
    return found;
}

}  // namespace dbf
