/*
 * Turns typed date text into GEDCOM values, falling back on a bracketed phrase when no reading
 * fits. GedcomDate tidies and lower-cases the text, then Qualified tries it as a plain date, as a
 * range and as a date behind a word such as "ca.", leaving the reading of each date to PlainDate.
 * Failure travels back as an empty optional. No state is kept, and text is handled byte by byte as
 * Windows-1252.
 */
#include "export/gedcom_date.h"

#include <array>
#include <optional>
#include <vector>

namespace exporting {
namespace {

constexpr std::array<const char*, 12> kGedcomMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Names are compared whole with lower-cased text, so they must be in lower case and without a dot,
// which PlainDate takes as a separator.
struct MonthName {
    const char* name;
    int month;
};

// Dutch month names as typed, full and abbreviated (lower case).
constexpr MonthName kMonthNames[] = {
    {"januari", 1},   {"jan", 1},  {"februari", 2},  {"feb", 2},       {"maart", 3},
    {"mrt", 3},       {"maa", 3},  {"mar", 3},       {"april", 4},     {"apr", 4},
    {"mei", 5},       {"juni", 6}, {"jun", 6},       {"juli", 7},      {"jul", 7},
    {"augustus", 8},  {"aug", 8},  {"september", 9}, {"sept", 9},      {"sep", 9},
    {"oktober", 10},  {"okt", 10}, {"oct", 10},      {"november", 11}, {"nov", 11},
    {"december", 12}, {"dec", 12}};

// Blanks and control characters (a line break in a date column): a date is one line.
bool IsBlank(char c) {
    // Compared as unsigned: where char is signed, accented letters are negative and would pass as
    // blanks.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Lower case for ASCII and the accented capitals of Windows-1252 (0xC0 to 0xDE but 0xD7).
char Lower(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    // "VÓÓR" needs this to match the list: 0xD3 becomes 0xF3. 0xD7 is the multiplication sign and
    // has no lower case.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    return c;
}

// Trimmed, runs of blanks made one blank.
std::string Tidy(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (IsBlank(c)) {
            // Leading blanks are dropped because `out` is still empty; a trailing run leaves one
            // blank, removed after the loop.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The length limit also keeps n from overflowing; callers allow at most 4 digits. A `least` of 1
// or more refuses an empty text.
std::optional<int> Number(const std::string& digits, std::size_t least, std::size_t most) {
    if (digits.size() < least || digits.size() > most) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<int> Month(const std::string& token) {
    if (auto n = Number(token, 1, 2)) {
        if (*n >= 1 && *n <= 12) return n;
        // A number outside 1 to 12 ends the search, as no month name consists of digits.
        return std::nullopt;
    }
    for (const MonthName& m : kMonthNames) {
        if (token == m.name) return m.month;
    }
    return std::nullopt;
}

// Gregorian leap years for any year: February has 29 days in 1600 but 28 in 1700. `month` must be
// 1 to 12, as it indexes the table.
int DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return kDays[month - 1];
}

// A plain date (no qualifier) in lower case: "20-06-1650", "06-1701", "1879", "20 jun 1650".
std::optional<std::string> PlainDate(const std::string& text) {
    std::vector<std::string> tokens(1);
    for (char c : text) {
        if (c == '-' || c == '/' || c == '.' || c == ' ') {
            // "20 jun. 1650": a dot and a blank together separate once.
            if (c == ' ' && tokens.back().empty() && tokens.size() > 1) continue;
            tokens.emplace_back();
        } else {
            tokens.back() += c;
        }
    }
    for (const std::string& t : tokens) {
        if (t.empty()) return std::nullopt;
    }
    if (tokens.size() > 3) return std::nullopt;
    // Read from the back: year, then month, then day. Two-digit years are refused because their
    // century is unknown, so "20-06-50" ends as a phrase; "0099" fails on the value.
    const auto year = Number(tokens.back(), 3, 4);
    if (!year || *year < 100) return std::nullopt;
    const std::string y = std::to_string(*year);
    if (tokens.size() == 1) return y;
    const auto month = Month(tokens[tokens.size() - 2]);
    if (!month) return std::nullopt;
    const std::string m = kGedcomMonths[static_cast<std::size_t>(*month - 1)];
    if (tokens.size() == 2) return m + " " + y;
    const auto day = Number(tokens[0], 1, 2);
    // Needs month and year first: "29-02-1700" is refused, "29-02-1600" gives "29 FEB 1600".
    if (!day || *day < 1 || *day > DaysInMonth(*month, *year)) return std::nullopt;
    return std::to_string(*day) + " " + m + " " + y;
}

// The rest of `text` after the qualifier `word` when it starts with it: the word must end at a
// blank, a digit, or be a word ending in a dot or sign ("ca.1850", "\xB1" "1850").
std::optional<std::string> After(const std::string& text, std::string_view word) {
    if (text.compare(0, word.size(), word) != 0) return std::nullopt;
    std::size_t i = word.size();
    if (i == text.size()) return std::nullopt;
    const char last = word.back();
    // Bytes from 0xC0 up count as letters. After a letter a blank or digit must follow, so "ca"
    // accepts "ca1850" but not "cafe"; after a mark anything may follow.
    const bool endsInMark =
        !(last >= 'a' && last <= 'z') && static_cast<unsigned char>(last) < 0xC0;
    if (text[i] == ' ') {
        ++i;
    } else if (!endsInMark && !IsDigit(text[i])) {
        return std::nullopt;
    }
    return text.substr(i);
}

constexpr std::string_view kAbout[] = {"ca.",      "ca",   "circa", "c.",  "omstreeks", "omstr.",
                                       "ongeveer", "ong.", "rond",  "+/-", "\xB1"};
constexpr std::string_view kBefore[] = {"voor", "v\xF3\xF3r"};
constexpr std::string_view kAfter[] = {"na"};

std::optional<std::string> Qualified(const std::string& text) {
    if (auto d = PlainDate(text)) return d;
    if (auto rest = After(text, "tussen")) {
        const std::size_t en = rest->find(" en ");
        // For "tussen 1650 en 1660" the rest is "1650 en 1660" and `en` is 4, giving "BET 1650 AND
        // 1660". Both ends must be plain dates, and their order is not checked.
        if (en == std::string::npos) return std::nullopt;
        const auto from = PlainDate(rest->substr(0, en));
        const auto to = PlainDate(rest->substr(en + 4));
        if (!from || !to) return std::nullopt;
        return "BET " + *from + " AND " + *to;
    }
    const std::pair<const std::string_view*, std::size_t> groups[] = {
        {kAbout, std::size(kAbout)}, {kBefore, std::size(kBefore)}, {kAfter, std::size(kAfter)}};
    // Runs parallel to `groups`: the index g picks the keyword for the word list.
    const char* const gedcom[] = {"ABT ", "BEF ", "AFT "};
    for (std::size_t g = 0; g < std::size(groups); ++g) {
        for (std::size_t w = 0; w < groups[g].second; ++w) {
            // A word that matches without a date behind it does not end the search, so the order
            // of the words does not affect the result.
            if (auto rest = After(text, groups[g].first[w])) {
                if (auto d = PlainDate(*rest)) return gedcom[g] + *d;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::string GedcomDate(std::string_view text) {
    const std::string tidy = Tidy(text);
    if (tidy.empty()) return "";
    std::string lower = tidy;
    for (char& c : lower) c = Lower(c);
    if (auto d = Qualified(lower)) return *d;
    // Uses `tidy`, not `lower`, so that the phrase keeps the capitals as typed.
    return "(" + tidy + ")";
}

}  // namespace exporting
