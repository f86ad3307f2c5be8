#include "family/kinship.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "family/kinship_sentences.h"

namespace family {

// One blood relation in graph indexes: its top (husband first) and the paths from A to B.
struct KinshipFinder::BloodLine {
    std::vector<int> top;
    int ga = 0, gb = 0;
    std::vector<std::vector<int>> paths;
};

struct KinshipFinder::BloodResult {
    std::vector<BloodLine> relations;  // nearest first
};

namespace {

using BloodLine = KinshipFinder::BloodLine;

std::vector<int> Numbers(const KinshipGraph& graph, const std::vector<int>& indexes) {
    std::vector<int> out;
    out.reserve(indexes.size());
    for (const int i : indexes) out.push_back(graph.Refno(i));
    return out;
}

// The couple above both x and y that has `top` as husband or wife: the husband and the wife of a
// marriage with both of them that x and y are children of; none when only `top` is shared.
std::pair<int, int> CoupleAbove(const KinshipGraph& graph, int top, int x, int y) {
    for (const int m1 : graph.ParentMarriages(x)) {
        const int h = graph.Husband(m1), w = graph.Wife(m1);
        if (h == KinshipGraph::kNone || w == KinshipGraph::kNone || h == w) continue;
        if (top != h && top != w) continue;
        for (const int m2 : graph.ParentMarriages(y)) {
            if (graph.Husband(m2) == h && graph.Wife(m2) == w) return {h, w};
        }
    }
    return {KinshipGraph::kNone, KinshipGraph::kNone};
}

BloodWordContext ContextOf(const KinshipGraph& graph, const BloodLine& line, Sex b) {
    BloodWordContext context;
    context.b = b;
    const std::vector<int>& path = line.paths.front();
    if (line.ga >= 1) context.ancestor = graph.SexOf(path[line.ga - 1]);
    if (line.gb >= 1 && line.ga + 1 < static_cast<int>(path.size())) {
        context.sibling = graph.SexOf(path[line.ga + 1]);
    }
    return context;
}

bool IsSpouseOf(const KinshipGraph& graph, int a, int b) {
    const auto s = graph.Spouses(a);
    return std::find(s.begin(), s.end(), b) != s.end();
}

}  // namespace

KinshipFinder::KinshipFinder(const KinshipGraph& graph) : m_graph(graph) {
    const std::size_t n = static_cast<std::size_t>(graph.Size());
    m_markA.assign(n, 0);
    m_markB.assign(n, 0);
    m_useful.assign(n, 0);
    m_onLine.assign(n, 0);
}

// Every ancestor of `start` and `start` itself, marked and listed; a parent link back onto the
// line being followed is a loop in the tables, noted and not followed.
void KinshipFinder::MarkAncestors(int start, uint32_t stamp, std::vector<uint32_t>& mark,
                                  std::vector<int>& list) {
    list.clear();
    std::vector<std::pair<int, std::size_t>> stack;
    mark[start] = stamp;
    m_onLine[start] = stamp;
    list.push_back(start);
    stack.emplace_back(start, 0);
    while (!stack.empty()) {
        auto& [x, next] = stack.back();
        const auto parents = m_graph.Parents(x);
        if (next == parents.size()) {
            m_onLine[x] = 0;
            stack.pop_back();
            continue;
        }
        const int p = parents[next++];
        if (m_onLine[p] == stamp) {
            if (std::find(m_loops.begin(), m_loops.end(), p) == m_loops.end()) m_loops.push_back(p);
        } else if (mark[p] != stamp) {
            mark[p] = stamp;
            m_onLine[p] = stamp;
            list.push_back(p);
            stack.emplace_back(p, 0);
        }
    }
}

// Marks the persons, ancestors of one side but not common, from whom a line of such persons
// leads up to a common ancestor: the only ones worth following.
void KinshipFinder::MarkUseful(const std::vector<int>& ancestors, const std::vector<uint32_t>& mark,
                               uint32_t stamp) {
    std::vector<int> queue;
    for (const int x : ancestors) {
        if (mark[x] == stamp && Common(x)) queue.push_back(x);
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const int c : m_graph.Children(queue[i])) {
            if (m_useful[c] == stamp || Common(c)) continue;
            if (m_markA[c] != stamp && m_markB[c] != stamp) continue;
            m_useful[c] = stamp;
            queue.push_back(c);
        }
    }
}

// Every line from `start` up through persons who are no common ancestor, ending at the first
// common one.
void KinshipFinder::CollectLines(int start, std::vector<std::vector<int>>& lines) {
    if (Common(start)) {
        lines.push_back({start});
        return;
    }
    struct Step {
        int node;
        std::size_t next;
    };
    std::vector<Step> stack{{start, 0}};
    std::vector<int> line{start};
    m_onLine[start] = m_stamp;
    while (!stack.empty()) {
        if (++m_steps > kMaxSteps) {
            m_cut = true;
            break;
        }
        Step& top = stack.back();
        const auto parents = m_graph.Parents(top.node);
        if (top.next == parents.size()) {
            m_onLine[top.node] = 0;
            stack.pop_back();
            line.pop_back();
            continue;
        }
        const int p = parents[top.next++];
        if (m_onLine[p] == m_stamp) continue;
        if (Common(p)) {
            if (static_cast<int>(lines.size()) >= kMaxLines) {
                m_cut = true;
                break;
            }
            lines.push_back(line);
            lines.back().push_back(p);
        } else if (m_useful[p] == m_stamp) {
            m_onLine[p] = m_stamp;
            stack.push_back({p, 0});
            line.push_back(p);
        }
    }
    for (const Step& s : stack) m_onLine[s.node] = 0;
}

KinshipFinder::BloodResult KinshipFinder::Blood(int a, int b) {
    if (++m_stamp == 0) {  // the marks start over after 2^32 questions
        for (auto* v : {&m_markA, &m_markB, &m_useful, &m_onLine})
            std::fill(v->begin(), v->end(), 0);
        m_stamp = 1;
    }
    m_steps = 0;
    MarkAncestors(a, m_stamp, m_markA, m_listA);
    MarkAncestors(b, m_stamp, m_markB, m_listB);
    MarkUseful(m_listA, m_markA, m_stamp);

    std::vector<std::vector<int>> linesA, linesB;
    CollectLines(a, linesA);
    CollectLines(b, linesB);

    // Lines of both sides that meet at the same top, grouped by (top, ga, gb).
    std::map<std::tuple<int, int, int, int>, BloodLine> byKey;
    std::map<int, std::vector<const std::vector<int>*>> topsB;
    for (const auto& l : linesB) topsB[l.back()].push_back(&l);
    int paths = 0;
    for (const auto& la : linesA) {
        const int top = la.back();
        const auto found = topsB.find(top);
        if (found == topsB.end()) continue;
        for (const std::vector<int>* lb : found->second) {
            const int ga = static_cast<int>(la.size()) - 1;
            const int gb = static_cast<int>(lb->size()) - 1;
            std::pair<int, int> couple{KinshipGraph::kNone, KinshipGraph::kNone};
            if (ga >= 1 && gb >= 1) couple = CoupleAbove(m_graph, top, la[ga - 1], (*lb)[gb - 1]);
            // A couple's lines are found through both; the husband's stand for them.
            if (couple.first != KinshipGraph::kNone && couple.first != top) continue;
            if (++paths > kMaxPaths) {
                m_cut = true;
                break;
            }
            BloodLine& rel = byKey[{top, couple.second, ga, gb}];
            if (rel.paths.empty()) {
                rel.top = {top};
                if (couple.second != KinshipGraph::kNone) rel.top.push_back(couple.second);
                rel.ga = ga;
                rel.gb = gb;
            }
            std::vector<int> path = la;
            for (int i = gb - 1; i >= 0; --i) path.push_back((*lb)[i]);
            rel.paths.push_back(std::move(path));
        }
    }
    BloodResult result;
    for (auto& [key, rel] : byKey) {
        std::sort(rel.paths.begin(), rel.paths.end(),
                  [&](const std::vector<int>& x, const std::vector<int>& y) {
                      return Numbers(m_graph, x) < Numbers(m_graph, y);
                  });
        result.relations.push_back(std::move(rel));
    }
    std::sort(result.relations.begin(), result.relations.end(),
              [&](const BloodLine& x, const BloodLine& y) {
                  return std::make_tuple(x.ga + x.gb, Numbers(m_graph, x.top), x.ga) <
                         std::make_tuple(y.ga + y.gb, Numbers(m_graph, y.top), y.ga);
              });
    return result;
}

void KinshipFinder::AddInLaw(int a, int b, Kinship& out) {
    const KinshipGraph& g = m_graph;
    std::vector<KinshipRelation> inLaw;
    auto base = [&](const BloodLine& line, int via) {
        KinshipRelation r;
        r.soort = KinshipKind::Aangetrouwd;
        r.graad = line.ga + line.gb;
        r.ga = line.ga;
        r.gb = line.gb;
        r.half = line.top.size() == 1;
        r.voorouders = Numbers(g, line.top);
        r.via = g.Refno(via);
        return r;
    };
    if (IsSpouseOf(g, a, b)) {
        KinshipRelation r;
        r.soort = KinshipKind::Aangetrouwd;
        r.woord = SpouseWord(g.SexOf(b));
        r.via = g.Refno(b);
        r.paden = {{g.Refno(a), g.Refno(b)}};
        r.zinnen = {Sentence(g, b, {SpouseStep(g.SexOf(b))}, a)};
        inLaw.push_back(std::move(r));
    }
    // B a blood relative of A's spouse S.
    const std::vector<int> spousesA(g.Spouses(a).begin(), g.Spouses(a).end());
    for (const int s : spousesA) {
        if (s == b) continue;
        const BloodResult blood = Blood(s, b);
        for (const BloodLine& line : blood.relations) {
            KinshipRelation r = base(line, s);
            const Sex sex = g.SexOf(b);
            if (line.ga == 1 && line.gb == 0) {
                r.woord = ParentInLawWord(sex);
            } else if (line.ga == 1 && line.gb == 1) {
                r.woord = SiblingInLawWord(sex);
            } else if (line.ga == 0 && line.gb == 1) {
                r.woord = StepChildWord(sex);
            } else {
                r.woord =
                    BloodWord(line.ga, line.gb, line.top.size() == 1, ContextOf(g, line, sex)) +
                    " van de " + SpouseWord(g.SexOf(s));
            }
            for (const auto& path : line.paths) {
                // A descendant of the spouse through a child of A's own is A's blood relative
                // on that line, not an in-law.
                if (line.ga == 0 && g.IsParentOf(a, path[1])) continue;
                std::vector<int> full{a};
                full.insert(full.end(), path.begin(), path.end());
                std::vector<std::string> steps{SpouseStep(g.SexOf(s))};
                const auto rest = BloodSteps(g, path, line.ga);
                steps.insert(steps.end(), rest.begin(), rest.end());
                r.zinnen.push_back(Sentence(g, b, steps, a));
                r.paden.push_back(Numbers(g, full));
            }
            if (!r.paden.empty()) inLaw.push_back(std::move(r));
        }
    }
    // B the spouse of A's blood relative R.
    const std::vector<int> spousesB(g.Spouses(b).begin(), g.Spouses(b).end());
    for (const int rel : spousesB) {
        if (rel == a) continue;
        const BloodResult blood = Blood(a, rel);
        for (const BloodLine& line : blood.relations) {
            KinshipRelation r = base(line, rel);
            const Sex sex = g.SexOf(b);
            if (line.ga == 0 && line.gb == 1) {
                r.woord = ChildInLawWord(sex);
            } else if (line.ga == 1 && line.gb == 1) {
                r.woord = SiblingInLawWord(sex);
            } else if (line.ga == 1 && line.gb == 0) {
                r.woord = StepParentWord(sex);
            } else {
                r.woord = "aangetrouwde " + BloodWord(line.ga, line.gb, line.top.size() == 1,
                                                      ContextOf(g, line, sex));
            }
            for (const auto& path : line.paths) {
                // The spouse of an ancestor who is the other parent on A's line is A's blood
                // ancestor on it, not an in-law.
                if (line.gb == 0 && g.IsParentOf(b, path[line.ga - 1])) continue;
                std::vector<int> full = path;
                full.push_back(b);
                std::vector<std::string> steps = BloodSteps(g, path, line.ga);
                steps.push_back(SpouseStep(sex));
                r.zinnen.push_back(Sentence(g, b, steps, a));
                r.paden.push_back(Numbers(g, full));
            }
            if (!r.paden.empty()) inLaw.push_back(std::move(r));
        }
    }
    std::stable_sort(inLaw.begin(), inLaw.end(),
                     [](const KinshipRelation& x, const KinshipRelation& y) {
                         return std::tie(x.graad, x.voorouders, x.via, x.ga) <
                                std::tie(y.graad, y.voorouders, y.via, y.ga);
                     });
    for (auto& r : inLaw) out.relaties.push_back(std::move(r));
}

Kinship KinshipFinder::Find(int a, int b) {
    const KinshipGraph& g = m_graph;
    Kinship out;
    out.a = g.Refno(a);
    out.b = g.Refno(b);
    m_loops.clear();
    m_cut = false;
    if (a == b) {
        KinshipRelation r;
        r.woord = kSamePerson;
        r.half = true;
        r.voorouders = {out.a};
        r.paden = {{out.a}};
        r.zinnen = {g.Name(b) + " is dezelfde persoon als " + g.Name(a)};
        out.relaties.push_back(std::move(r));
    } else {
        const BloodResult blood = Blood(a, b);
        for (const BloodLine& line : blood.relations) {
            KinshipRelation r;
            r.graad = line.ga + line.gb;
            r.ga = line.ga;
            r.gb = line.gb;
            r.half = line.top.size() == 1;
            r.voorouders = Numbers(g, line.top);
            r.woord = BloodWord(line.ga, line.gb, r.half, ContextOf(g, line, g.SexOf(b)));
            for (const auto& path : line.paths) {
                r.paden.push_back(Numbers(g, path));
                r.zinnen.push_back(Sentence(g, b, BloodSteps(g, path, line.ga), a));
            }
            out.relaties.push_back(std::move(r));
        }
        AddInLaw(a, b, out);
    }
    out.woord = out.relaties.empty() ? kNotRelated : out.relaties.front().woord;
    for (const int p : m_loops) {
        out.opmerkingen.push_back("Let op: volgens de bestanden is " + g.Name(p) + " (" +
                                  std::to_string(g.Refno(p)) +
                                  ") een voorouder van zichzelf; die kring is niet gevolgd.");
    }
    if (m_cut) {
        out.opmerkingen.push_back(
            "Let op: deze familie is zo verweven dat niet alle paden gevolgd zijn; de lijst is "
            "niet volledig.");
    }
    return out;
}

std::string KinshipFinder::Word(int a, int b) { return Find(a, b).woord; }

Kinship FindKinship(const KinshipGraph& graph, int refnoA, int refnoB) {
    for (const int n : {refnoA, refnoB}) {
        if (graph.IndexOf(n) == KinshipGraph::kNone) {
            throw std::invalid_argument("Er is geen persoon met nummer " + std::to_string(n));
        }
    }
    KinshipFinder finder(graph);
    return finder.Find(graph.IndexOf(refnoA), graph.IndexOf(refnoB));
}

}  // namespace family
