// The families of the kinship benchmarks as kinship graphs: the large family read from its
// tables, and a family woven to be hard, where cousins marry cousins in every generation.
#pragma once

#include <string>

#include "family/family.h"
#include "family/family_links.h"
#include "family/kinship_graph.h"
#include "family/read_family.h"
#include "large_family.h"

inline const family::KinshipGraph& LargeKinshipGraph() {
    static const family::KinshipGraph graph = [] {
        OpenFamily f;
        return family::BuildKinshipGraph(family::ReadFamily(*f.dm));
    }();
    return graph;
}

// `couples` couples in a ring in each of `generations` generations. Couple j of a generation
// has a son and a daughter; in the next generation couple j is the son of couple j and the
// daughter of couple j + 1, so every marriage after the first generation is one of first cousins
// and every pair of persons is related over many lines.
inline family::Family WovenFamily(int couples, int generations) {
    family::Family f;
    int number = 0;
    auto person = [&](const char* mv) {
        family::Person p;
        p.number = ++number;
        p.voornaam = "P" + std::to_string(p.number);
        p.naam = "Korvel";
        p.mv = mv;
        f.persons.push_back(p);
        return p.number;
    };
    auto marry = [&](int pa, int ma) {
        family::Marriage m;
        m.number = static_cast<int>(f.marriages.size()) + 1;
        m.pa = pa;
        m.ma = ma;
        f.marriages.push_back(m);
        return static_cast<int>(f.marriages.size()) - 1;
    };
    std::vector<int> marriages;
    for (int j = 0; j < couples; ++j) marriages.push_back(marry(person("M"), person("V")));
    for (int g = 1; g < generations; ++g) {
        std::vector<int> sons, daughters;
        for (const int m : marriages) {
            sons.push_back(person("M"));
            daughters.push_back(person("V"));
            f.marriages[static_cast<std::size_t>(m)].kinderen = {sons.back(), daughters.back()};
        }
        marriages.clear();
        for (int j = 0; j < couples; ++j) {
            marriages.push_back(marry(sons[static_cast<std::size_t>(j)],
                                      daughters[static_cast<std::size_t>((j + 1) % couples)]));
        }
    }
    family::LinkFamily(f);
    return f;
}

inline const family::KinshipGraph& WovenKinshipGraph() {
    static const family::KinshipGraph graph = family::BuildKinshipGraph(WovenFamily(40, 25));
    return graph;
}
