/*
 * Reads the whole family into memory, builds a graph from it and prints how two persons are
 * related as one line of JSON. The lists and nested objects are made as text by the helpers, from
 * the inside out, and put in with Raw.
 */
#include "cli/kinship_command.h"

#include <stdexcept>

#include "cli/arguments.h"
#include "cli/dbf_commands.h"
#include "cli/family_open.h"
#include "cli/json_writer.h"
#include "cli/output.h"
#include "data/family_database.h"
#include "family/kinship.h"
#include "family/read_family.h"

namespace cli {
namespace {

// An empty vector gives [], and the numbers 12 and 7 give [12,7].
std::string NumberList(const std::vector<int>& numbers) {
    std::string out = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(numbers[i]);
    }
    return out + "]";
}

// `each` must return finished JSON, since its result is joined in unchanged; this is why plain
// strings pass through JsonString. With NumberList as `each`, the lists {1,2} and {3} become
// [[1,2],[3]].
template <typename T, typename F>
std::string List(const std::vector<T>& items, F each) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        out += each(items[i]);
    }
    return out + "]";
}

// Each kind other than Bloed is written as "aangetrouwd".
std::string RelationJson(const family::KinshipRelation& r) {
    return JsonObject()
        .Text("soort", r.soort == family::KinshipKind::Bloed ? "bloed" : "aangetrouwd")
        .Text("woord", r.woord)
        .Number("graad", r.graad)
        .Number("ga", r.ga)
        .Number("gb", r.gb)
        .Bool("half", r.half)
        .Raw("voorouders", NumberList(r.voorouders))
        .Number("via", r.via)
        .Raw("paden", List(r.paden, NumberList))
        .Raw("zinnen", List(r.zinnen, [](const std::string& s) { return JsonString(s); }))
        .Str();
}

}  // namespace

int KinshipCommand(const std::vector<std::string>& args) {
    std::string prefix = "KORVEL";
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--prefix" && i + 1 < args.size()) {
            prefix = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    int a = 0, b = 0;
    // The size is tested first, so the indexes after it are valid. Both numbers are parsed before
    // a table is opened.
    if (rest.size() != 3 || !WholeNumber(rest[1], &a) || !WholeNumber(rest[2], &b)) {
        return UsageError();
    }
    auto dm = OpenFamilySet(rest[0], prefix);
    const family::Family whole = family::ReadFamily(*dm);
    // The search needs only what was read, so the tables are closed here, before FindKinship can
    // throw.
    dm->SluitFamilieBestand();
    const family::KinshipGraph graph = family::BuildKinshipGraph(whole);
    // An unknown number throws the Dutch message, which ends the program with status 1.
    const family::Kinship answer = family::FindKinship(graph, a, b);
    Print(JsonObject()
              .Number("a", answer.a)
              .Number("b", answer.b)
              .Text("woord", answer.woord)
              .Raw("relaties", List(answer.relaties, RelationJson))
              .Raw("opmerkingen",
                   List(answer.opmerkingen, [](const std::string& s) { return JsonString(s); }))
              .Str() +
          "\n");
    return 0;
}

}  // namespace cli
