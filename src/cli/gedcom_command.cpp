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
#include "family/living.h"
#include "files/replacing_stream.h"

namespace cli {

int GedcomCommand(const std::vector<std::string>& args) {
    std::string dir, out, prefix = "KORVEL";
    std::optional<family::LivingChoice> living = family::LivingChoice::kFull;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size() && out.empty()) {
            out = args[++i];
        } else if (args[i] == "--levenden" && i + 1 < args.size()) {
            living = family::ParseLivingChoice(args[++i]);
            if (!living) return UsageError();
        } else if (args[i] == "--prefix" && i + 1 < args.size()) {
            prefix = args[++i];
        } else if (dir.empty() && !args[i].empty() && args[i].rfind("--", 0) != 0) {
            dir = args[i];
        } else {
            return UsageError();
        }
    }
    if (dir.empty() || out.empty()) return UsageError();
    auto dm = OpenFamilySet(dir, prefix);
    // The export goes to a temporary beside the target; a signal between records or between
    // pieces of output ends the program with the temporary removed and the old file whole.
    files::ReplacingStream file(out, [] { CheckTermination(); });
    exporting::GedcomOptions options;
    options.living = {*living, family::Today()};
    // Pictures are named from where the file goes.
    options.fileDir = std::filesystem::absolute(out).parent_path().string();
    exporting::GedcomCounts counts;
    try {
        counts = exporting::ExportGedcom(
            *dm, file,
            [](int, int) {
                CheckTermination();
                return true;
            },
            options);
    } catch (const std::runtime_error&) {
        // A write that failed stops the export: the file's own reason is the one to give.
        if (!file.good()) file.Commit();
        throw;
    }
    CheckTermination();
    file.Commit();
    dm->SluitFamilieBestand();
    std::cerr << counts.persons << " persons, " << counts.families << " families\n";
    return 0;
}

}  // namespace cli
