/*
 * Runs one person search over an opened family and prints each match as a line of JSON. The cache
 * is built on the open table set and the finder on the cache, so the set is closed only after the
 * last match is printed.
 */
#include "cli/find_command.h"

#include <limits>

#include "cli/dbf_commands.h"
#include "cli/family_open.h"
#include "cli/json_writer.h"
#include "cli/output.h"
#include "data/family_database.h"
#include "dbf/ansi_text.h"
#include "family/family_cache.h"
#include "family/find_person.h"

namespace cli {

int FindCommand(const std::vector<std::string>& args) {
    std::string dir, prefix = "KORVEL";
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A --prefix in last place has no value to take and counts as an ordinary argument.
        if (args[i] == "--prefix" && i + 1 < args.size()) {
            prefix = args[++i];
        } else if (dir.empty()) {
            dir = args[i];
        } else {
            rest.push_back(args[i]);
        }
    }
    // A text of only spaces and tabs counts as empty, and is refused before a table is opened.
    if (dir.empty() || rest.size() != 1 || rest[0].find_first_not_of(" \t") == std::string::npos) {
        return UsageError();
    }
    auto dm = OpenFamilySet(dir, prefix);
    family::FamilyCache family(*dm);
    family::PersonFinder finder(family);
    // The argument is UTF-8 and the engine's text Windows-1252; the largest size_t as limit keeps
    // the result from being cut off.
    const family::FindResult found =
        finder.Find(dbf::Utf8ToAnsi(rest[0]), std::numeric_limits<std::size_t>::max());
    for (const family::FoundPerson& p : found.Personen) {
        Print(JsonObject()
                  .Number("refno", p.Refno)
                  .Text("voornaam", p.Voornaam)
                  .Text("vv", p.VV)
                  .Text("naam", p.Naam)
                  .Text("geboren", p.GDatum)
                  .Text("overleden", p.SDatum)
                  .Str() +
              "\n");
    }
    dm->SluitFamilieBestand();
    return 0;
}

}  // namespace cli
