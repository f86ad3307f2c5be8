#include "cli/gedcom_command.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "cli/dbf_commands.h"
#include "cli/family_open.h"
#include "data/family_database.h"
#include "export/gedcom_export.h"

namespace cli {

int GedcomCommand(const std::vector<std::string>& args) {
    std::string dir, out, prefix = "KORVEL";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size() && out.empty()) {
            out = args[++i];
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
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("Kan " + out + " niet schrijven");
    const exporting::GedcomCounts counts = exporting::ExportGedcom(*dm, file);
    file.close();
    if (!file) throw std::runtime_error("Kan " + out + " niet schrijven");
    dm->SluitFamilieBestand();
    std::cerr << counts.persons << " persons, " << counts.families << " families\n";
    return 0;
}

}  // namespace cli
