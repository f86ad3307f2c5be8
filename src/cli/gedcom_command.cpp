#include "cli/gedcom_command.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "cli/dbf_commands.h"
#include "cli/family_open.h"
#include "cli/output.h"
#include "data/family_database.h"
#include "export/gedcom_export.h"
#include "export/gedzip_export.h"
#include "export/zip_writer.h"
#include "family/living.h"
#include "files/replacing_stream.h"

namespace cli {
namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool CheckSignals(int, int) {
    CheckTermination();
    return true;
}

}  // namespace

int GedcomCommand(const std::vector<std::string>& args) {
    std::string dir, out, prefix = "KORVEL", version, living;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size() && out.empty()) {
            out = args[++i];
        } else if (args[i] == "--prefix" && i + 1 < args.size()) {
            prefix = args[++i];
        } else if (args[i] == "--gedcom" && i + 1 < args.size() && version.empty()) {
            version = args[++i];
        } else if (args[i] == "--levenden" && i + 1 < args.size() && living.empty()) {
            living = args[++i];
        } else if (dir.empty() && !args[i].empty() && args[i].rfind("--", 0) != 0) {
            dir = args[i];
        } else {
            return UsageError();
        }
    }
    if (dir.empty() || out.empty()) return UsageError();
    const bool zip = EndsWith(out, ".gdz");
    if (version.empty()) version = zip ? "7.0" : "5.5.1";
    if (version != "5.5.1" && version != "7.0") return UsageError();
    // A GEDZIP holds GEDCOM 7.0 only.
    if (zip && version != "7.0") return UsageError();
    // Those who may be living: in full in a .ged, by name only in a GEDZIP, unless chosen.
    const std::optional<family::LivingChoice> choice =
        family::ParseLivingChoice(living.empty() ? (zip ? "naam" : "volledig") : living);
    if (!choice) return UsageError();

    auto dm = OpenFamilySet(dir, prefix);
    // Pictures are named from where the file goes.
    const std::string fileDir = std::filesystem::absolute(out).parent_path().string();
    // The export goes to a temporary beside the target; a signal between records or between
    // pieces of output ends the program with the temporary removed and the old file whole.
    files::ReplacingStream file(out, [] { CheckTermination(); });
    int persons = 0, families = 0;
    std::vector<std::string> leftOut;
    try {
        if (version == "7.0") {
            exporting::Gedcom7Options options;
            options.living = *choice;
            options.today = family::Today();
            options.time = exporting::ZipTimeNow();
            options.fileDir = fileDir;
            const exporting::Gedcom7Counts counts =
                zip ? exporting::ExportGedzip(*dm, file, options, CheckSignals)
                    : exporting::ExportGedcom7(*dm, file, options, CheckSignals);
            persons = counts.persons;
            families = counts.families;
            leftOut = counts.leftOut;
        } else {
            exporting::GedcomOptions options;
            options.living = {*choice, family::Today()};
            options.fileDir = fileDir;
            const exporting::GedcomCounts counts =
                exporting::ExportGedcom(*dm, file, CheckSignals, options);
            persons = counts.persons;
            families = counts.families;
        }
    } catch (const std::runtime_error&) {
        // A write that failed stops the export: the file's own reason is the one to give.
        if (!file.good()) file.Commit();
        throw;
    }
    CheckTermination();
    file.Commit();
    dm->SluitFamilieBestand();
    for (const std::string& line : leftOut) std::cerr << line << '\n';
    std::cerr << persons << " persons, " << families << " families\n";
    return 0;
}

}  // namespace cli
