/*
 * Gives a command an opened table set or ends the process, so a caller that gets control back
 * needs no check of its own. Both ways out close the tables first: the missing-file callback all
 * areas, the failed open its own set.
 */
#include "cli/family_open.h"

#include <cstdlib>
#include <iostream>

#include "cli/stderr_text.h"
#include "data/family_database.h"
#include "dbf/work_areas.h"

namespace cli {

std::unique_ptr<data::TDataModule1> OpenFamilySet(const std::string& dir,
                                                  const std::string& prefix) {
    auto dm = std::make_unique<data::TDataModule1>(
        dir,
        [](int code, const std::string& file) {
            std::cerr << "Bestand ontbreekt: " << TextForStderr(file) << '\n';
            dbf::CloseAllAreas();
            // std::exit does not unwind the stack, so `dm` is not destroyed on this path.
            std::exit(code);
        },
        [](const std::string& text) { std::cerr << TextForStderr(text) << '\n'; });
    if (!dm->OpenFamilieBestand(prefix)) {
        std::cerr << "Kan Korvel bestanden niet openen\n";
        dm->SluitFamilieBestand();
        std::exit(100);
    }
    return dm;
}

}  // namespace cli
