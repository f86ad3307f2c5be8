#include "family/kinship_all.h"

#include <algorithm>
#include <tuple>

namespace family {
namespace {

constexpr int kNone = KinshipGraph::kNone;
constexpr int kUnreached = -1;

// A candidate first relation of a person: the top group (husband first; second -1 for one
// person), the generations from A, the top's child on B's line and the sex of the top's child
// on A's line. Compared in the order the pair's answer sorts its relations and paths.
struct Label {
    int cost = kUnreached;  // ga + gb
    int top1 = 0, top2 = -1;
    int ga = 0;
    int below = 0;  // number of the top's child on B's line
    Sex ancestor = Sex::Onbekend;
    bool Better(const Label& o) const {
        if (o.cost == kUnreached) return true;
        return std::tie(cost, top1, top2, ga, below) <
               std::tie(o.cost, o.top1, o.top2, o.ga, o.below);
    }
};

// Everyone's first blood relation to one person.
class Propagation {
  public:
    Propagation(const KinshipGraph& graph, int a) : m_g(graph), m_a(a) {
        const std::size_t n = static_cast<std::size_t>(graph.Size());
        m_up.assign(n, kUnreached);
        m_rank.assign(n, 0);
        m_slot.assign(n, 0);
        m_down.assign(n, kUnreached);
        m_label.assign(n, Label{});
        Up();
        Down();
        Spread();
    }
    int Up(int x) const { return m_up[x]; }      // generations from A up to x, or -1
    int Down(int x) const { return m_down[x]; }  // generations from A down to x, or -1
    const Label& LabelOf(int x) const { return m_label[x]; }

    // The word, degree and generations of x's first blood relation; false when there is none.
    bool Blood(int x, Sex sex, std::string& word, int& ga, int& gb, bool& half) const {
        if (x == m_a) {
            word = kSamePerson;
            ga = gb = 0;
            half = true;
            return true;
        }
        if (m_up[x] > 0) {
            ga = m_up[x];
            gb = 0;
            half = true;
        } else if (m_down[x] > 0) {
            ga = 0;
            gb = m_down[x];
            half = true;
        } else if (m_label[x].cost != kUnreached) {
            ga = m_label[x].ga;
            gb = m_label[x].cost - ga;
            half = m_label[x].top2 < 0;
        } else {
            return false;
        }
        BloodWordContext context;
        context.b = sex;
        if (ga >= 1 && gb >= 1) {
            context.ancestor = m_label[x].ancestor;
            context.sibling = m_g.SexOf(m_g.IndexOf(m_label[x].below));
        }
        word = BloodWord(ga, gb, half, context);
        return true;
    }

  private:
    // Breadth first up from A: generations, and a rank per generation that orders the persons
    // as their first lines from A compare (number by number from A).
    void Up() {
        std::vector<int> layer{m_a};
        m_up[m_a] = 0;
        int rank = 0;
        m_rank[m_a] = rank++;
        for (int d = 1; !layer.empty(); ++d) {
            std::vector<std::pair<std::pair<int, int>, int>> next;  // ((pred rank, number), x)
            for (const int u : layer) {
                for (const int p : m_g.Parents(u)) {
                    if (m_up[p] == kUnreached) {
                        m_up[p] = d;
                        m_slot[p] = static_cast<int>(next.size());
                        next.push_back({{m_rank[u], m_g.Refno(p)}, p});
                    } else if (m_up[p] == d) {
                        int& predRank = next[static_cast<std::size_t>(m_slot[p])].first.first;
                        predRank = std::min(predRank, m_rank[u]);
                    }
                }
            }
            std::sort(next.begin(), next.end());
            layer.clear();
            for (const auto& [key, x] : next) {
                m_rank[x] = rank++;
                layer.push_back(x);
            }
            m_ancestors.insert(m_ancestors.end(), layer.begin(), layer.end());
        }
    }

    void Down() {
        std::vector<int> layer{m_a};
        m_down[m_a] = 0;
        for (int d = 1; !layer.empty(); ++d) {
            std::vector<int> next;
            for (const int u : layer) {
                for (const int c : m_g.Children(u)) {
                    if (m_down[c] != kUnreached) continue;
                    m_down[c] = d;
                    next.push_back(c);
                }
            }
            layer = std::move(next);
        }
    }

    // The label that top t gives its child c: the best group over t's children on A's first
    // lines (the couple whose marriage both children come from, or t alone).
    Label FromTop(int t, int c) const {
        Label best;
        const int ga = m_up[t];
        int bestRank = 0;
        for (const int u : m_g.Children(t)) {
            if (m_up[u] != ga - 1) continue;
            Label l;
            l.cost = ga + 1;
            l.ga = ga;
            l.below = m_g.Refno(c);
            l.top1 = m_g.Refno(t);
            for (const int m1 : m_g.ParentMarriages(u)) {
                const int h = m_g.Husband(m1), w = m_g.Wife(m1);
                if (h == kNone || w == kNone || h == w || (t != h && t != w)) continue;
                bool shared = false;
                for (const int m2 : m_g.ParentMarriages(c)) {
                    shared = shared || (m_g.Husband(m2) == h && m_g.Wife(m2) == w);
                }
                if (shared) {
                    l.top1 = m_g.Refno(h);
                    l.top2 = m_g.Refno(w);
                    break;
                }
            }
            const bool better = best.cost == kUnreached ||
                                std::tie(l.top1, l.top2) < std::tie(best.top1, best.top2) ||
                                (std::tie(l.top1, l.top2) == std::tie(best.top1, best.top2) &&
                                 m_rank[u] < bestRank);
            if (better) {
                l.ancestor = m_g.SexOf(u);
                best = l;
                bestRank = m_rank[u];
            }
        }
        return best;
    }

    // From every ancestor of A down, generation by generation of the relation's degree.
    void Spread() {
        std::vector<std::vector<int>> buckets(1);
        auto push = [&](int cost, int x) {
            if (static_cast<std::size_t>(cost) >= buckets.size()) buckets.resize(cost + 1);
            buckets[cost].push_back(x);
        };
        for (const int t : m_ancestors) push(m_up[t], t);
        std::vector<int> queued(m_label.size(), kUnreached);
        for (std::size_t cost = 0; cost < buckets.size(); ++cost) {
            for (std::size_t i = 0; i < buckets[cost].size(); ++i) {
                const int x = buckets[cost][i];
                const bool top = m_up[x] > 0;
                for (const int c : m_g.Children(x)) {
                    if (m_up[c] != kUnreached || m_down[c] != kUnreached) continue;
                    Label l;
                    if (top) {
                        l = FromTop(x, c);
                    } else {
                        l = m_label[x];
                        ++l.cost;
                    }
                    if (l.cost == kUnreached || !l.Better(m_label[c])) continue;
                    m_label[c] = l;
                    if (queued[c] != l.cost) {
                        queued[c] = l.cost;
                        push(l.cost, c);
                    }
                }
            }
        }
    }

    const KinshipGraph& m_g;
    int m_a;
    std::vector<int> m_up, m_rank, m_slot, m_down;
    std::vector<int> m_ancestors;  // A's ancestors by generation (A left out)
    std::vector<Label> m_label;
};

struct Candidate {
    int graad;
    int top1, top2;
    int via;
    int ga;
    bool Before(const Candidate& o) const {
        return std::tie(graad, top1, top2, via, ga) <
               std::tie(o.graad, o.top1, o.top2, o.via, o.ga);
    }
};

}  // namespace

std::vector<NearestKinship> KinshipToEveryone(const KinshipGraph& graph, int a) {
    const Propagation fromA(graph, a);
    std::vector<Propagation> fromSpouses;
    const auto spouses = graph.Spouses(a);
    for (const int s : spouses) fromSpouses.emplace_back(graph, s);

    // The top of x's first relation to the person `p` starts from.
    auto top = [&](const Propagation& p, int from, int x) -> std::pair<int, int> {
        if (p.Up(x) > 0) return {graph.Refno(x), -1};
        if (p.Down(x) > 0) return {graph.Refno(from), -1};
        return {p.LabelOf(x).top1, p.LabelOf(x).top2};
    };

    std::vector<NearestKinship> out(static_cast<std::size_t>(graph.Size()));
    for (int b = 0; b < graph.Size(); ++b) {
        NearestKinship& k = out[static_cast<std::size_t>(b)];
        const Sex sex = graph.SexOf(b);
        bool half = false;
        if (fromA.Blood(b, sex, k.woord, k.ga, k.gb, half)) {
            k.graad = k.ga + k.gb;
            continue;
        }
        k.soort = KinshipKind::Aangetrouwd;
        if (std::find(spouses.begin(), spouses.end(), b) != spouses.end()) {
            k.woord = SpouseWord(sex);
            k.graad = k.ga = k.gb = 0;
            continue;
        }
        bool found = false;
        Candidate best{};
        auto consider = [&](const Candidate& c, const std::string& word) {
            if (!found || c.Before(best)) {
                best = c;
                found = true;
                k.woord = word;
                k.graad = c.graad;
                k.ga = c.ga;
                k.gb = c.graad - c.ga;
            }
        };
        // B a blood relative of A's spouse.
        for (std::size_t i = 0; i < spouses.size(); ++i) {
            const int s = spouses[i];
            std::string word;
            int ga = 0, gb = 0;
            if (b == s || !fromSpouses[i].Blood(b, sex, word, ga, gb, half)) continue;
            if (ga == 1 && gb == 0) {
                word = ParentInLawWord(sex);
            } else if (ga == 1 && gb == 1) {
                word = SiblingInLawWord(sex);
            } else if (ga == 0 && gb == 1) {
                word = StepChildWord(sex);
            } else {
                word += " van de " + SpouseWord(graph.SexOf(s));
            }
            const auto [t1, t2] = top(fromSpouses[i], s, b);
            consider({ga + gb, t1, t2, graph.Refno(s), ga}, word);
        }
        // B the spouse of A's blood relative.
        for (const int r : graph.Spouses(b)) {
            std::string word;
            int ga = 0, gb = 0;
            if (r == a || !fromA.Blood(r, sex, word, ga, gb, half)) continue;
            if (ga == 0 && gb == 1) {
                word = ChildInLawWord(sex);
            } else if (ga == 1 && gb == 1) {
                word = SiblingInLawWord(sex);
            } else if (ga == 1 && gb == 0) {
                word = StepParentWord(sex);
            } else {
                word = "aangetrouwde " + word;
            }
            const auto [t1, t2] = top(fromA, a, r);
            consider({ga + gb, t1, t2, graph.Refno(r), ga}, word);
        }
        if (!found) {
            k.soort = KinshipKind::Bloed;
            k.woord = kNotRelated;
        }
    }
    return out;
}

}  // namespace family
