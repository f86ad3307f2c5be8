#include "data/find_person.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "data/family_database.h"
#include "data/fold_text.h"
#include "data/subject.h"
#include "data/text_fields.h"

namespace data {

struct PersonFinder::Entry {
    FoundPerson person;
    // Folded for matching (see FoldText).
    std::string given, surname;
    std::string fullSurname;  // prefix and surname: "van der meulen"
    int birthOrder = INT_MAX;
    std::size_t tableOrder = 0;  // the record's place in REFNO order
};

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Day, month and year of a date written as d-m-yyyy (also with '.' or '/'), else false.
bool FullDate(std::string_view text, int* day, int* month, int* year) {
    text = Trim(text);
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (const char c : text) {
        if (IsDigit(c)) {
            parts[part] = parts[part] * 10 + (c - '0');
            if (++digits[part] > 4) return false;
        } else if ((c == '-' || c == '.' || c == '/') && part < 2 && digits[part] > 0) {
            ++part;
        } else {
            return false;
        }
    }
    if (part != 2 || digits[0] > 2 || digits[1] > 2 || digits[2] != 4) return false;
    *day = parts[0];
    *month = parts[1];
    *year = parts[2];
    return true;
}

// The year of a full date; any other date text as written (trimmed).
std::string YearText(std::string_view date) {
    int day = 0, month = 0, year = 0;
    if (FullDate(date, &day, &month, &year)) return std::to_string(year);
    return std::string(Trim(date));
}

// A number that orders birth dates: a full date by year, month and day, a text holding a year
// of four digits (the last one: "ca. 1850") by that year, anything else after every date.
int BirthOrder(std::string_view date) {
    int day = 0, month = 0, year = 0;
    if (FullDate(date, &day, &month, &year)) return year * 10000 + month * 100 + day;
    int run = 0, value = 0, found = -1;
    for (std::size_t i = 0; i <= date.size(); ++i) {
        if (i < date.size() && IsDigit(date[i])) {
            value = value * 10 + (date[i] - '0');
            ++run;
            continue;
        }
        if (run == 4) found = value;
        run = 0;
        value = 0;
    }
    return found >= 0 ? found * 10000 : INT_MAX;
}

bool StartsWith(const std::string& text, std::string_view start) {
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

// Whether each word of `typed` begins the given name at the same place: "j p" and "jan" begin
// "jan pieter", "pieter" does not. Both texts are folded.
bool GivenNamesMatch(const std::string& given, std::string_view typed) {
    std::size_t g = 0;
    for (std::size_t t = 0; t < typed.size(); ++t, ++g) {
        if (typed[t] == ' ') {
            // The typed word ended: go on at the given name's next word.
            g = given.find(' ', g);
            if (g == std::string::npos) return false;
            continue;
        }
        if (g >= given.size() || given[g] != typed[t]) return false;
    }
    return true;
}

// One reading of the typed text: given names and surname, either of them possibly empty.
struct Reading {
    std::string given;
    std::string surname;
};

// The readings of a name text: "smit, jan" is a surname and given names; "jan smit" is the
// surname "jan smit", the given names "jan smit", or given names followed by a surname at
// every word boundary ("jan" and "smit").
std::vector<Reading> Readings(std::string_view text) {
    std::vector<Reading> readings;
    if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
        Reading r{FoldText(text.substr(comma + 1)), FoldText(text.substr(0, comma))};
        if (!r.given.empty() || !r.surname.empty()) readings.push_back(std::move(r));
        return readings;
    }
    const std::string folded = FoldText(text);
    if (folded.empty()) return readings;
    readings.push_back({"", folded});
    readings.push_back({folded, ""});
    for (std::size_t blank = folded.find(' '); blank != std::string::npos;
         blank = folded.find(' ', blank + 1)) {
        readings.push_back({folded.substr(0, blank), folded.substr(blank + 1)});
    }
    return readings;
}

// A person number typed on its own (blanks around it allowed): 1 to 32767, else 0; -1 when the
// text is not a number.
int TypedNumber(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.size() > 9) return -1;
    int n = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return -1;
        n = n * 10 + (c - '0');
    }
    return n <= INT16_MAX ? n : 0;
}

}  // namespace

std::string FoundPerson::Regel() const {
    std::string line = std::to_string(Refno) + "  " + Voornaam + " ";
    if (!VV.empty()) line += VV + " ";
    line += Naam;
    const std::string born = YearText(GDatum), died = YearText(SDatum);
    if (!born.empty() || !died.empty()) {
        // 0x96 is the en dash of Windows-1252.
        line += "  (" + born + " \x96 " + died + ")";
    }
    return line;
}

PersonFinder::PersonFinder(TDataModule1& dm) : m_dm(dm) {}

PersonFinder::~PersonFinder() = default;

void PersonFinder::Reload() {
    m_loaded = false;
    m_entries.clear();
}

void PersonFinder::Load() {
    m_entries.clear();
    dbf::TTzDbf& p = m_dm.DBPersoon;
    if (!p.Active()) return;
    InReadSections(m_dm, ReadSections::kPersonen, [&] {
        p.First();
        // The prefix belongs to the columns of a later table version: without them the person
        // reader shows no prefix, and neither does this list.
        bool withPrefix = true;
        if (!p.Eof()) {
            try {
                for (const char* column : {"VV", "D_DATUM", "D_PLAATS", "D_MEMO"}) {
                    p.FieldByName(column);
                }
            } catch (const std::exception&) {
                withPrefix = false;
            }
        }
        for (; !p.Eof(); p.Next()) {
            Entry e;
            FoundPerson& f = e.person;
            f.Refno = ColumnNumber(p, "REFNO");
            f.Voornaam = Column(p, "VOORNAAM", 25);
            if (withPrefix) f.VV = Column(p, "VV", 9);
            f.Naam = Column(p, "NAAM", 35);
            f.GDatum = Column(p, "G_DATUM", 10);
            f.SDatum = Column(p, "S_DATUM", 10);
            e.given = FoldText(f.Voornaam);
            e.surname = FoldText(f.Naam);
            const std::string prefix = FoldText(f.VV);
            e.fullSurname = prefix.empty() ? e.surname : prefix + " " + e.surname;
            e.birthOrder = BirthOrder(f.GDatum);
            e.tableOrder = m_entries.size();
            m_entries.push_back(std::move(e));
        }
    });
    // Surname, given names, birth date, then the prefix; persons equal in all of them keep the
    // table's REFNO order.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        if (a.surname != b.surname) return a.surname < b.surname;
        if (a.given != b.given) return a.given < b.given;
        if (a.birthOrder != b.birthOrder) return a.birthOrder < b.birthOrder;
        return a.fullSurname < b.fullSurname;
    });
    m_loaded = true;
}

FindResult PersonFinder::Find(std::string_view text, std::size_t limit) {
    if (!m_loaded) Load();
    FindResult result;
    auto take = [&](const Entry& e) {
        if (result.Personen.size() < limit) result.Personen.push_back(e.person);
        ++result.Aantal;
    };
    if (const int number = TypedNumber(text); number >= 0) {
        // The person Lees would read: the first record with the number in REFNO order.
        const Entry* first = nullptr;
        for (const Entry& e : m_entries) {
            if (number > 0 && e.person.Refno == number &&
                (first == nullptr || e.tableOrder < first->tableOrder)) {
                first = &e;
            }
        }
        if (first != nullptr) take(*first);
        return result;
    }
    const std::vector<Reading> readings = Readings(text);
    if (readings.empty()) return result;
    for (const Entry& e : m_entries) {
        const bool match = std::any_of(readings.begin(), readings.end(), [&](const Reading& r) {
            return (r.surname.empty() || StartsWith(e.surname, r.surname) ||
                    StartsWith(e.fullSurname, r.surname)) &&
                   (r.given.empty() || GivenNamesMatch(e.given, r.given));
        });
        if (match) take(e);
    }
    return result;
}

}  // namespace data
