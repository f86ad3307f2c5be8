/*
 * Copies a family's tables into a graph builder: persons, then marriages, then the links from
 * children to their parents' marriages. A link whose marriage number is not found is left out.
 */
#include "family/family.h"
#include "family/kinship_graph.h"

namespace family {
namespace {

std::string NameOf(const Person& p) {
    std::string name;
    for (const std::string* part : {&p.voornaam, &p.vv, &p.naam}) {
        if (part->empty()) continue;
        if (!name.empty()) name += ' ';
        name += *part;
    }
    return name;
}

}  // namespace

KinshipGraph BuildKinshipGraph(const Family& family) {
    KinshipGraph::Builder builder;
    for (const Person& p : family.persons) builder.AddPerson(p.number, NameOf(p), SexFromMV(p.mv));
    for (const Marriage& m : family.marriages) builder.AddMarriage(m.pa, m.ma);
    for (const Person& p : family.persons) {
        for (const ParentLink& link : p.parents) {
            const Marriage* m = family.MarriageByNumber(link.marriage);
            if (m == nullptr) continue;
            // The builder knows a marriage by its position; that equals the offset in
            // `family.marriages` because the loop above adds each one in order, skipping none.
            builder.AddChild(static_cast<int>(m - family.marriages.data()), p.number);
        }
    }
    return std::move(builder).Build();
}

}  // namespace family
