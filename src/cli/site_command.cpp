/*
 * Builds the family web site from one set of tables: the arguments become SiteOptions, the whole
 * family is read into memory, and WriteSite makes the site from it, with or without pictures. The
 * start person is checked between reading and writing, so an unknown one stops the command before
 * WriteSite is called. What was left out and the counts go to stderr at the end.
 */
#include "cli/site_command.h"

#include <iostream>
#include <stdexcept>

#include "cli/dbf_commands.h"
#include "cli/family_open.h"
#include "cli/output.h"
#include "cli/qt_app.h"
#include "data/family_database.h"
#include "dbf/termination_signals.h"
#include "export/site_writer.h"
#include "family/living.h"
#include "family/read_family.h"
#include "photo/site/qt_picture_maker.h"

namespace cli {

namespace {

bool ParseNumber(const std::string& text, int* value) {
    // Five digits reach at most 99999, so the sum cannot overflow.
    if (text.empty() || text.size() > 5) return false;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    *value = n;
    // *value is set even when this is false, as for "40000"; callers must go by the result.
    return n >= 1 && n <= 32767;
}

}  // namespace

int SiteCommand(const std::vector<std::string>& args) {
    std::string dir, out, prefix = "KORVEL";
    site::SiteOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--out" && hasValue && out.empty()) {
            out = args[++i];
        } else if (a == "--prefix" && hasValue) {
            prefix = args[++i];
        } else if (a == "--levenden" && hasValue) {
            const auto choice = family::ParseLivingChoice(args[++i]);
            if (!choice) return UsageError();
            options.living = *choice;
        } else if (a == "--startpersoon" && hasValue) {
            if (!ParseNumber(args[++i], &options.startPerson)) return UsageError();
        } else if (a == "--fotos" && hasValue) {
            const std::string& v = args[++i];
            if (v != "0" && v != "1") return UsageError();
            options.pictures = v == "1";
        } else if (dir.empty() && !a.empty() && a.rfind("--", 0) != 0) {
            // A second folder, an empty argument, a repeated --out or an option without its value
            // ends in the usage error.
            dir = a;
        } else {
            return UsageError();
        }
    }
    if (dir.empty() || out.empty()) return UsageError();
    options.familyFolder = dir;
    options.today = family::Today();
    auto dm = OpenFamilySet(dir, prefix);
    // WriteSite has not started at this point, so a signal may end the program from inside the
    // read.
    const family::Family whole = family::ReadFamily(*dm, [](int, int) {
        CheckTermination();
        return true;
    });
    if (options.startPerson != 0 && whole.PersonByNumber(options.startPerson) == nullptr) {
        throw std::runtime_error("Persoon " + std::to_string(options.startPerson) +
                                 " bestaat niet");
    }
    site::QtPictureMaker pictures(0, EnsureGuiApplication);
    // A signal stops the writing between steps: the temporary folder is removed before the
    // program ends for it, and the old site stays.
    const site::SiteCounts counts =
        site::WriteSite(whole, out, options, options.pictures ? &pictures : nullptr,
                        [](int, int) { return dbf::PendingTerminationSignal() == 0; });
    // A stopped WriteSite comes back here with counts that may be incomplete; the program ends for
    // the signal before they are printed.
    CheckTermination();
    dm->SluitFamilieBestand();
    for (const std::string& line : counts.leftOut) std::cerr << line << '\n';
    std::cerr << counts.persons << " personen, " << counts.photos << " foto's\n";
    return 0;
}

}  // namespace cli
