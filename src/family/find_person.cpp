#include "family/find_person.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "family/family.h"
#include "family/family_cache.h"
#include "family/fold_text.h"

namespace family {

struct PersonFinder::Entry {
    FoundPerson person;
    ListOrderKey key;            // folded, also for matching
    uint64_t givenInitials = 0;  // InitialsOf(key.given)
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

// Whether each word of `typed` begins one of the given names, the words in the names' order:
// "p", "j p" and "jan" match "jan pieter", "p j" does not. Both texts are folded (words joined
// by single blanks).
bool GivenNamesMatch(std::string_view given, std::string_view typed) {
    // Plain loops: the names are short, and this runs for every person at every keystroke.
    const std::size_t gn = given.size(), tn = typed.size();
    std::size_t g = 0;  // the start of the given name to try next
    std::size_t t = 0;
    while (t < tn) {
        std::size_t end = t;
        while (end < tn && typed[end] != ' ') ++end;
        const std::size_t length = end - t;
        // The first given name from g on that the word begins. The word holds no blank, so a
        // match lies inside one name.
        while (true) {
            if (gn - g >= length && given[g] == typed[t] &&
                given.compare(g, length, typed, t, length) == 0) {
                break;
            }
            while (g < gn && given[g] != ' ') ++g;
            if (g == gn) return false;
            ++g;
        }
        g += length;
        while (g < gn && given[g] != ' ') ++g;
        if (g < gn) ++g;
        t = end + 1;
    }
    return true;
}

// The first letters of a folded text's words as bits (a to z, 0 to 9, anything else one more):
// typed given names can match only a person whose given names have all their first letters.
uint64_t InitialsOf(std::string_view folded) {
    uint64_t bits = 0;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (i > 0 && folded[i - 1] != ' ') continue;
        const char c = folded[i];
        const int bit = c >= 'a' && c <= 'z' ? c - 'a' : c >= '0' && c <= '9' ? 26 + (c - '0') : 36;
        bits |= uint64_t{1} << bit;
    }
    return bits;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && text.substr(0, start.size()) == start;
}

// One reading of the typed text: given names and surname, either of them possibly empty; views
// of the folded text.
struct Reading {
    std::string_view given;
    std::string_view surname;
    uint64_t givenInitials = 0;  // InitialsOf(given)
};

// The folded typed text and its readings: "smit, jan" is a surname and given names; "jan smit"
// is the surname "jan smit", the given names "jan smit", or given names followed by a surname
// at every word boundary ("jan" and "smit"). Readings whose given names are longer than
// `longestGiven` or whose surname is longer than `longestSurname` can match no one and are left
// out, so a text of any length gives a bounded number of readings.
class Readings {
  public:
    Readings(std::string_view text, std::size_t longestGiven, std::size_t longestSurname) {
        auto add = [&](std::string_view given, std::string_view surname) {
            if (given.size() <= longestGiven && surname.size() <= longestSurname) {
                m_readings.push_back({given, surname, InitialsOf(given)});
            }
        };
        if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
            m_surname = FoldText(text.substr(0, comma));
            m_given = FoldText(text.substr(comma + 1));
            if (!m_given.empty() || !m_surname.empty()) add(m_given, m_surname);
            return;
        }
        m_given = FoldText(text);
        const std::string_view folded = m_given;
        if (folded.empty()) return;
        m_readings.reserve(4);
        add({}, folded);
        add(folded, {});
        // Given names are at most `longestGiven` long: later boundaries cannot begin a match.
        for (std::size_t blank = folded.find(' ');
             blank != std::string_view::npos && blank <= longestGiven;
             blank = folded.find(' ', blank + 1)) {
            add(folded.substr(0, blank), folded.substr(blank + 1));
        }
    }
    Readings(const Readings&) = delete;
    Readings& operator=(const Readings&) = delete;

    const std::vector<Reading>& All() const { return m_readings; }

  private:
    std::string m_given, m_surname;  // the folded texts the readings view
    std::vector<Reading> m_readings;
};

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

ListOrderKey ListOrderKeyOf(const Person& p, bool prefixColumns) {
    ListOrderKey key;
    key.given = FoldText(p.voornaam.substr(0, 25));
    key.surname = FoldText(p.naam.substr(0, 35));
    // The prefix belongs to the columns of a later table version: without them the person
    // reader shows no prefix.
    const std::string prefix = prefixColumns ? FoldText(p.vv.substr(0, 9)) : std::string();
    key.fullSurname = prefix.empty() ? key.surname : prefix + " " + key.surname;
    key.birthOrder = BirthOrder(p.gDatum.substr(0, 10));
    return key;
}

bool ListOrderBefore(const ListOrderKey& a, const ListOrderKey& b) {
    if (a.surname != b.surname) return a.surname < b.surname;
    if (a.given != b.given) return a.given < b.given;
    if (a.birthOrder != b.birthOrder) return a.birthOrder < b.birthOrder;
    return a.fullSurname < b.fullSurname;
}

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

PersonFinder::PersonFinder(FamilyCache& family) : m_family(family) {}

PersonFinder::~PersonFinder() = default;

void PersonFinder::Reload() {
    m_family.Forget();
    m_loaded = false;
    m_entries.clear();
    m_byNumber.clear();
}

void PersonFinder::Load(const Family& family) {
    m_entries.clear();
    m_longestGiven = m_longestSurname = 0;
    m_entries.reserve(family.persons.size());
    for (const Person& p : family.persons) {
        Entry e;
        FoundPerson& f = e.person;
        // The texts as the person reader cuts them.
        f.Refno = static_cast<int16_t>(p.number);
        f.Voornaam = p.voornaam.substr(0, 25);
        // The prefix belongs to the columns of a later table version: without them the person
        // reader shows no prefix, and neither does this list.
        if (family.prefixColumns) f.VV = p.vv.substr(0, 9);
        f.Naam = p.naam.substr(0, 35);
        f.GDatum = p.gDatum.substr(0, 10);
        f.SDatum = p.sDatum.substr(0, 10);
        e.key = ListOrderKeyOf(p, family.prefixColumns);
        e.givenInitials = InitialsOf(e.key.given);
        m_longestGiven = std::max(m_longestGiven, e.key.given.size());
        m_longestSurname = std::max(m_longestSurname, e.key.fullSurname.size());
        m_entries.push_back(std::move(e));
    }
    // Surname, given names, birth date, then the prefix; persons equal in all of them keep the
    // table's REFNO order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return ListOrderBefore(a.key, b.key); });
    m_byNumber.assign(kMostNumbers, kNone);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_byNumber[static_cast<std::size_t>(m_entries[i].person.Refno)] = static_cast<int32_t>(i);
    }
    m_loaded = true;
}

FindResult PersonFinder::Find(std::string_view text, std::size_t limit) {
    const Family* family = m_family.Get();
    if (family == nullptr) return {};
    if (!m_loaded || m_generation != m_family.Generation()) {
        Load(*family);
        m_generation = m_family.Generation();
    }
    FindResult result;
    auto take = [&](const Entry& e) {
        if (result.Personen.size() < limit) result.Personen.push_back(e.person);
        ++result.Aantal;
    };
    if (const int number = TypedNumber(text); number >= 0) {
        if (number > 0 && m_byNumber[static_cast<std::size_t>(number)] != kNone) {
            take(m_entries[static_cast<std::size_t>(m_byNumber[static_cast<std::size_t>(number)])]);
        }
        return result;
    }
    const Readings readings(text, m_longestGiven, m_longestSurname);
    if (readings.All().empty()) return result;
    for (const Entry& e : m_entries) {
        const bool match =
            std::any_of(readings.All().begin(), readings.All().end(), [&](const Reading& r) {
                return (r.surname.empty() || StartsWith(e.key.surname, r.surname) ||
                        StartsWith(e.key.fullSurname, r.surname)) &&
                       (r.given.empty() ||
                        ((e.givenInitials & r.givenInitials) == r.givenInitials &&
                         GivenNamesMatch(e.key.given, r.given)));
            });
        if (match) take(e);
    }
    return result;
}

}  // namespace family
