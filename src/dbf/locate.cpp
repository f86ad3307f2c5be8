// Sequential search over a field's stored text (Locate and Continue).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "dbf/date_format.h"
#include "dbf/engine_error.h"
#include "dbf/memo_file.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {
namespace {

std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

std::string TrimRight(const std::string& s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? "" : s.substr(0, last + 1);
}

// The search value as the field's stored text.
std::string ValueAsFieldText(const FieldDescriptor& f, const std::string& value) {
    switch (f.type) {
        case 'N':
        case 'F': {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%*.*f", static_cast<int>(f.width),
                          static_cast<int>(f.decimals), std::strtod(value.c_str(), nullptr));
            return buf;
        }
        case 'L': {
            const char c = value.empty() ? 'F' : value[0];
            return (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? "T" : "F";
        }
        case 'D':
            return StoredDateFromText(value);
        default:
            return value;
    }
}

bool Matches(const LocateState& s, std::string text) {
    if (s.noCase) text = Upper(text);
    if (s.contained) return text.find(s.value) != std::string::npos;
    if (!s.exact && text.size() > s.value.size()) text.resize(s.value.size());
    return text == s.value;
}

bool MemoMatches(WorkArea& a, const LocateState& s, int32_t block) {
    std::string text;
    if (!ReadMemoText(block, false, &text)) return false;
    std::string line;
    std::istringstream in(text);
    int lines = 0;
    while (lines < 1024 && std::getline(in, line, '\r')) {
        if (!line.empty() && line[0] == '\n') line.erase(0, 1);
        ++lines;
        if (Matches(s, line)) return true;
    }
    (void)a;
    return false;
}

// Searches from record `from` on; stops on the first visible match or goes past the end.
bool SearchFrom(WorkArea& a, int32_t from) {
    const LocateState s = a.locate;
    const FieldDescriptor& f = a.fields[s.field - 1];
    std::string raw(f.width, ' ');
    const int32_t count = RecCount();
    for (int32_t n = from; n <= count; ++n) {
        const uint64_t pos = static_cast<uint64_t>(n - 1) * a.recordLength + a.headerLength;
        char flag = ' ';
        if (a.file->ReadAt(pos, &flag, 1).bytes != 1) break;
        IoResult r = a.file->ReadAt(pos + f.offset, raw.data(), f.width);
        if (r.error != 0 || r.bytes < f.width) break;
        bool hit = false;
        if (f.type == 'M') {
            int32_t block = std::atoi(raw.c_str());
            hit = block != 0 && MemoMatches(a, s, block);
        } else {
            hit = Matches(s, raw);
        }
        if (hit && !(a.hideDeleted && flag == '*')) {
            GO(n);
            return true;
        }
    }
    a.currentRecord = count + 1;
    a.atEnd = true;
    ClearRecord(a);
    return false;
}

}  // namespace

bool Locate(const std::string& fieldAndOptions, const std::string& value) {
    ClearLastErrorCode();
    WorkArea* a = SelectedArea();
    if (a == nullptr) {
        ReportEngineError(215, "No database in use [Locate/Count/Sum]  WorkArea = " +
                                   std::to_string(SelectedAreaNumber()));
        return false;
    }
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
        ReportEngineError(220, "No field name specified [Locate/Count/Sum]");
        return false;
    }
    s.field = FieldNo(name);
    if (s.field == 0) {
        ReportEngineError(220, "Unrecognized field name [Locate/Count/Sum(" + name + ")]");
        return false;
    }
    std::string v = ValueAsFieldText(a->fields[s.field - 1], value);
    if (!s.exact) v = TrimRight(v);
    if (s.exact && a->fields[s.field - 1].type != 'M' && v.size() < a->fields[s.field - 1].width) {
        v.resize(a->fields[s.field - 1].width, ' ');
    }
    if (s.noCase) v = Upper(v);
    s.value = v;
    s.active = true;
    a->locate = s;
    return SearchFrom(*a, 1);
}

bool Continue() {
    ClearLastErrorCode();
    WorkArea* a = SelectedArea();
    if (a == nullptr || !a->locate.active) {
        ReportEngineError(220, "Call to CONTINUE not preceeded by call to LOCATE. [Continue]");
        return false;
    }
    return SearchFrom(*a, a->currentRecord + 1);
}

}  // namespace dbf
