#include "cli/report_command.h"

#include <iostream>
#include <stdexcept>

#include "cli/dbf_commands.h"
#include "cli/family_open.h"
#include "cli/whole_file_writer.h"
#include "data/family_database.h"
#include "dbf/ansi_text.h"
#include "family/family.h"
#include "family/forms/descendants.h"
#include "family/forms/form_text.h"
#include "family/forms/kwartierstaat.h"
#include "family/forms/stamreeks.h"
#include "family/read_family.h"

namespace cli {

namespace {

// A whole number from `low` to `high`, else 0.
int WholeNumber(const std::string& text, int low, int high) {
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

int ReportCommand(const std::vector<std::string>& args) {
    std::string kind, dir, number, generations, out, prefix = "KORVEL";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size() && out.empty()) {
            out = args[++i];
        } else if (args[i] == "--generaties" && i + 1 < args.size() && generations.empty()) {
            generations = args[++i];
        } else if (args[i] == "--prefix" && i + 1 < args.size()) {
            prefix = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return UsageError();
        } else if (kind.empty()) {
            kind = args[i];
        } else if (dir.empty()) {
            dir = args[i];
        } else if (number.empty()) {
            number = args[i];
        } else {
            return UsageError();
        }
    }
    const int person = WholeNumber(number, 1, family::kMostNumbers - 1);
    const int most = generations.empty() ? 0 : WholeNumber(generations, 1, 99999);
    if (kind != "kwartierstaat" && kind != "stamreeks" && kind != "genealogie" &&
        kind != "parenteel") {
        return UsageError();
    }
    if (dir.empty() || person == 0 || (!generations.empty() && most == 0) ||
        !EndsWith(out, ".txt")) {
        return UsageError();
    }
    auto dm = OpenFamilySet(dir, prefix);
    const family::Family family = family::ReadFamily(*dm);
    dm->SluitFamilieBestand();
    if (family.PersonByNumber(person) == nullptr) {
        throw std::runtime_error("Persoon " + std::to_string(person) + " bestaat niet");
    }
    family::forms::Form form;
    if (kind == "kwartierstaat") form = family::forms::Kwartierstaat(family, person, most);
    if (kind == "stamreeks") form = family::forms::Stamreeks(family, person, most);
    if (kind == "genealogie") form = family::forms::Genealogie(family, person, most);
    if (kind == "parenteel") form = family::forms::Parenteel(family, person, most);
    const std::string text = dbf::AnsiToUtf8(family::forms::FormText(form));
    WriteWholeFile(out, text);
    std::cerr << form.index.size() << " personen, " << family::forms::TextPages(text)
              << " pagina's\n";
    return 0;
}

}  // namespace cli
