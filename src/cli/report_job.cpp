/*
 * Turns the arguments of a report into a laid-out form in two steps. ParseReportArgs checks what
 * can be checked without the tables; BuildReport then reads the family, closes the tables and
 * hands the family in memory to the builder for the chosen kind. BuildReport relies on a
 * ReportArgs that the parser accepted.
 */
#include "cli/report_job.h"

#include <stdexcept>

#include "cli/family_open.h"
#include "data/family_database.h"
#include "family/family.h"
#include "family/forms/descendants.h"
#include "family/forms/kwartierstaat.h"
#include "family/forms/stamreeks.h"
#include "family/read_family.h"

namespace cli {

namespace {

// A whole number from `low` to `high`, else 0.
int WholeNumber(const std::string& text, int low, int high) {
    // At most nine digits, so n stays at or below 999999999 and cannot overflow an int. Since 0
    // reports failure, `low` must be at least 1.
    if (text.empty() || text.size() > 9) return 0;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= low && n <= high ? n : 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool ParseReportArgs(const std::vector<std::string>& args, ReportArgs& a) {
    std::string number, generations;
    bool generationsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A second --out, or one without a value, falls through to the "--" branch and is refused;
        // a repeated --prefix just replaces the earlier one.
        if (args[i] == "--out" && i + 1 < args.size() && a.out.empty()) {
            a.out = args[++i];
        } else if (args[i] == "--generaties" && i + 1 < args.size() && !generationsGiven) {
            generations = args[++i];
            generationsGiven = true;
        } else if (args[i] == "--prefix" && i + 1 < args.size()) {
            a.prefix = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else if (a.kind.empty()) {
            a.kind = args[i];
        } else if (a.dir.empty()) {
            a.dir = args[i];
        } else if (number.empty()) {
            number = args[i];
        } else {
            return false;
        }
    }
    a.person = WholeNumber(number, 1, family::kMostNumbers - 1);
    a.generations = generationsGiven ? WholeNumber(generations, 1, 99999) : 0;
    const bool kindKnown = a.kind == "kwartierstaat" || a.kind == "stamreeks" ||
                           a.kind == "genealogie" || a.kind == "parenteel";
    // generations is 0 both when left out and when invalid; generationsGiven tells them apart, so
    // "--generaties 0" fails.
    return kindKnown && !a.dir.empty() && a.person != 0 &&
           (!generationsGiven || a.generations != 0) &&
           (EndsWith(a.out, ".txt") || EndsWith(a.out, ".pdf"));
}

family::forms::Form BuildReport(const ReportArgs& a) {
    auto dm = OpenFamilySet(a.dir, a.prefix);
    const family::Family family = family::ReadFamily(*dm);
    dm->SluitFamilieBestand();
    if (family.PersonByNumber(a.person) == nullptr) {
        throw std::runtime_error("Persoon " + std::to_string(a.person) + " bestaat niet");
    }
    if (a.kind == "kwartierstaat")
        return family::forms::Kwartierstaat(family, a.person, a.generations);
    if (a.kind == "stamreeks") return family::forms::Stamreeks(family, a.person, a.generations);
    if (a.kind == "genealogie") return family::forms::Genealogie(family, a.person, a.generations);
    // Any kind not matched above ends here, so a new one needs its own test before this line.
    return family::forms::Parenteel(family, a.person, a.generations);
}

}  // namespace cli
