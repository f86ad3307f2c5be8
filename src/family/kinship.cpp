/*
 * Works out how person B is related to person A, by blood or through one marriage, and gives each
 * relation a Dutch word, its paths and sentences. FindKinship turns record numbers into graph
 * indexes; Answer asks Blood about the pair and AddInLaw asks Blood again with a spouse in place
 * of A or B. Blood marks the ancestors of both sides, counts the lines up to the first common
 * ancestor on each, joins lines that meet at the same top and lists some of them. The scratch
 * arrays of the finder are shared by all these steps and made stale by a new stamp, so one finder
 * handles one question at a time.
 */
#include "family/kinship.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>

#include "family/kinship_sentences.h"

namespace family {

// One blood relation in graph indexes: its top (husband first), the pairs of the top's children
// on A's and on B's lines that it runs through, the number of its paths and those listed.
struct KinshipFinder::BloodLine {
    std::vector<int> top;
    // Generations from A and from B up to the top: 1 and 1 for siblings, 1 and 0 when B is A's
    // parent, 0 and 1 when B is A's child.
    int ga = 0, gb = 0;
    std::vector<std::pair<int, int>> below;  // (child on A's line, child on B's line), -1: none
    // Counts every line found, so it can be larger than the number of listed paths; it stays at
    // kMany once it would overflow.
    uint64_t count = 0;
    // Each path runs from A up to the top and down to B, so it has ga + gb + 1 persons and the top
    // stands at position ga.
    std::vector<std::vector<int>> paths;
};

struct KinshipFinder::BloodResult {
    std::vector<BloodLine> relations;  // nearest first
};

namespace {

using BloodLine = KinshipFinder::BloodLine;
using Arrival = KinshipFinder::Arrival;
// Serves as a ceiling that means "too many to count"; the counts stop there instead of wrapping
// round to a small number.
constexpr uint64_t kMany = std::numeric_limits<uint64_t>::max();

// Tests against the remaining room before adding, since the sum itself would already have wrapped.
// MulCount does the same by division and so has to exclude a zero factor first.
uint64_t AddCount(uint64_t x, uint64_t y) { return x > kMany - y ? kMany : x + y; }
uint64_t MulCount(uint64_t x, uint64_t y) { return y != 0 && x > kMany / y ? kMany : x * y; }

std::vector<int> Numbers(const KinshipGraph& graph, const std::vector<int>& indexes) {
    std::vector<int> out;
    out.reserve(indexes.size());
    for (const int i : indexes) out.push_back(graph.Refno(i));
    return out;
}

// The couple above both x and y that has `top` as husband or wife: the husband and the wife of a
// marriage with both of them that x and y are children of; none when only `top` is shared.
std::pair<int, int> CoupleAbove(const KinshipGraph& graph, int top, int x, int y) {
    // Compares the partners and not the marriage numbers, so two records of the same couple still
    // match. A marriage with an unknown partner, or the same person twice, is passed over; if
    // nothing matches, the relation counts as one through a single ancestor.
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

// Reads the first listed path, so the line must have at least one; Blood drops relations without.
// With ga 2 and gb 1 the path is A, parent, top, B: position 1 is the child of the top on A's side
// and position 3 the one on B's side.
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

std::string CountText(uint64_t n) {
    return n == kMany ? "meer dan " + std::to_string(kMany) : std::to_string(n);
}

}  // namespace

// The arrays have one place per person and live as long as the finder. Stamp 0 means "never
// marked", which works because NextQuestion raises the stamp before anything is marked. The head
// arrays hold -1 for an empty chain.
KinshipFinder::KinshipFinder(const KinshipGraph& graph) : m_graph(graph) {
    const std::size_t n = static_cast<std::size_t>(graph.Size());
    for (auto* v : {&m_markA, &m_markB, &m_useful, &m_onLine, &m_head, &m_slot}) v->assign(n, 0);
    m_headEntry.assign(n, -1);
    m_slotEntry.assign(n, -1);
    m_reachMark.assign(n, 0);
    m_reachHead.assign(n, -1);
}

void KinshipFinder::NextQuestion() {
    // The slot stamp rises several times within one question, so it is restarted while there is
    // still room for about a million more values; it must not wrap halfway through.
    if (++m_stamp == 0 || m_slotStamp > std::numeric_limits<uint32_t>::max() - (1u << 20)) {
        // The marks start over after 2^32 questions.
        for (auto* v : {&m_markA, &m_markB, &m_useful, &m_onLine, &m_head, &m_slot, &m_reachMark}) {
            // Old marks have to be erased here, because the restarted stamps would soon equal them
            // and make stale marks look current.
            std::fill(v->begin(), v->end(), 0);
        }
        m_stamp = 1;
        m_slotStamp = 0;
    }
    // The step budget is per blood search, not per answer. The loops found and the cut flag are
    // left alone, since Answer gathers them over several searches.
    m_steps = 0;
    m_entries.clear();
    m_usefulCount = 0;
}

// Once the budget is spent each further call fails too, so all the walks of this search wind down,
// and m_cut stays set for the remark in Answer.
bool KinshipFinder::Step() {
    if (++m_steps <= kMaxSteps) return true;
    m_cut = true;
    return false;
}

// Every ancestor of `start` and `start` itself, marked and listed; a loop of parent links among
// them is noted (the graph knows its loops), and no line follows it round.
void KinshipFinder::MarkAncestors(int start, std::vector<uint32_t>& mark, std::vector<int>& list) {
    // The list is both the result and the queue of the walk, and it is indexed because push_back
    // may move its storage. `start` counts as its own ancestor, which is how a direct line is
    // found: if B is A's grandfather, B himself is the common ancestor.
    list.clear();
    mark[start] = m_stamp;
    list.push_back(start);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int x = list[i];
        if (const int loop = m_graph.LoopOf(x); loop != KinshipGraph::kNone) {
            if (std::find(m_loops.begin(), m_loops.end(), loop) == m_loops.end()) {
                m_loops.push_back(loop);
            }
        }
        for (const int p : m_graph.Parents(x)) {
            // Each person enters the list once, however many lines lead there, so the walk ends
            // even if the parent links run in a circle.
            if (mark[p] == m_stamp) continue;
            mark[p] = m_stamp;
            list.push_back(p);
        }
    }
}

// Marks the persons, ancestors of one side but not common, from whom a line of such persons
// leads up to a common ancestor: the only ones worth following.
void KinshipFinder::MarkUseful(const std::vector<int>& ancestors) {
    // Walks down from the common ancestors, which all start in the queue. Children who are
    // ancestors of neither side are passed over, and each person is marked and counted once; the
    // count later limits how many generations Layers climbs.
    std::vector<int> queue;
    for (const int x : ancestors) {
        if (Common(x)) queue.push_back(x);
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const int c : m_graph.Children(queue[i])) {
            if (m_useful[c] == m_stamp || Common(c)) continue;
            if (m_markA[c] != m_stamp && m_markB[c] != m_stamp) continue;
            m_useful[c] = m_stamp;
            ++m_usefulCount;
            queue.push_back(c);
        }
    }
}

// Each person has a chain of entries, one for each generation at which a line passes. A head with
// an old stamp belongs to an earlier question and is emptied first. The index is returned rather
// than a reference, because later entries may move the vector.
int KinshipFinder::AddEntry(int node, int layer) {
    if (m_head[node] != m_stamp) {
        m_head[node] = m_stamp;
        m_headEntry[node] = -1;
    }
    m_entries.push_back({node, layer, 0, m_headEntry[node]});
    m_headEntry[node] = static_cast<int>(m_entries.size()) - 1;
    return m_headEntry[node];
}

// The number of lines that reach `node` in exactly `layer` generations from the start on its side,
// 0 if none. Both sides share the table without mixing: an entry is made only for someone who is
// no common ancestor and so belongs to one side.
uint64_t KinshipFinder::CountAt(int node, int layer) const {
    if (m_head[node] != m_stamp) return 0;
    for (int e = m_headEntry[node]; e != -1; e = m_entries[static_cast<std::size_t>(e)].next) {
        if (m_entries[static_cast<std::size_t>(e)].layer == layer) {
            return m_entries[static_cast<std::size_t>(e)].count;
        }
    }
    return 0;
}

// Counts the lines up from `start` through persons who are no common ancestor, generation by
// generation, and where they reach a common ancestor.
void KinshipFinder::Layers(int start, std::vector<Arrival>& arrivals) {
    arrivals.clear();
    if (Common(start)) {
        // The start is an ancestor of the other person, so it is its own top at generation 0, and
        // -1 says that there is no child below it.
        arrivals.push_back({start, -1, 0, 1});
        return;
    }
    std::vector<int> layer{AddEntry(start, 0)};
    m_entries.back().count = 1;
    // A line without a loop is no longer than the persons it can pass.
    for (int k = 0; !layer.empty() && k <= m_usefulCount + 1; ++k) {
        std::vector<int> next;
        // A fresh slot stamp per generation gives each person one entry in that generation, while
        // the same person may get another entry in a later one.
        const uint32_t slot = ++m_slotStamp;
        for (const int e : layer) {
            const int x = m_entries[static_cast<std::size_t>(e)].node;
            // Copied out, because AddEntry below may move m_entries and leave a reference
            // dangling.
            const uint64_t count = m_entries[static_cast<std::size_t>(e)].count;
            for (const int p : m_graph.Parents(x)) {
                if (!Step()) return;
                if (Common(p)) {
                    // The line stops at the first common ancestor and is not followed past it. For
                    // first cousins the shared grandparents are tops, but the parents of those
                    // grandparents are not reached through them.
                    arrivals.push_back({p, x, k + 1, count});
                } else if (m_useful[p] == m_stamp) {
                    if (m_slot[p] != slot) {
                        m_slot[p] = slot;
                        m_slotEntry[p] = AddEntry(p, k + 1);
                        next.push_back(m_slotEntry[p]);
                    }
                    Entry& to = m_entries[static_cast<std::size_t>(m_slotEntry[p])];
                    // Lines that come together are added up: a person reached from two children
                    // with counts 1 and 2 gets 3.
                    to.count = AddCount(to.count, count);
                }
            }
        }
        layer = std::move(next);
    }
    // Ordering by top lets Blood walk both arrival lists side by side, and it puts arrivals with
    // the same top, child and generation next to each other for the merge below.
    std::sort(arrivals.begin(), arrivals.end(), [](const Arrival& x, const Arrival& y) {
        return std::tie(x.top, x.below, x.g) < std::tie(y.top, y.below, y.g);
    });
    std::size_t out = 0;
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        if (out > 0 && arrivals[out - 1].top == arrivals[i].top &&
            arrivals[out - 1].below == arrivals[i].below && arrivals[out - 1].g == arrivals[i].g) {
            arrivals[out - 1].count = AddCount(arrivals[out - 1].count, arrivals[i].count);
        } else {
            arrivals[out++] = arrivals[i];
        }
    }
    arrivals.resize(out);
}

// The lines from the top's child `c` on B's line down to B, each after `up` (A up to the top),
// in number order.
void KinshipFinder::ListDown(const BloodLine& line, const std::vector<int>& up, int c, int b,
                             int listed, std::vector<std::vector<int>>& paths) {
    // B is the top, so `up` already ends at B and is the whole path. This must come first, because
    // `c` is -1 here and cannot be used as an index.
    if (line.gb == 0) {
        paths.push_back(up);
        return;
    }
    struct Step_ {
        int node;
        std::size_t next;
    };
    // An explicit stack replaces recursion. `down` always holds the same persons as the stack, and
    // each stack entry remembers which child to try next.
    std::vector<int> down{c};
    std::vector<Step_> stack{{c, 0}};
    m_onLine[c] = m_stamp;
    while (!stack.empty() && static_cast<int>(paths.size()) < listed) {
        if (!Step()) break;
        Step_& top = stack.back();
        // With gb 3 the top's child is 2 generations above B, the next person 1 and B 0. The depth
        // of the stack alone therefore tells which generation must come next.
        const int layer = line.gb - static_cast<int>(stack.size());  // B's generations up to it
        if (layer == 0) {
            if (top.node == b) {
                paths.push_back(up);
                paths.back().insert(paths.back().end(), down.begin(), down.end());
            }
            m_onLine[top.node] = 0;
            stack.pop_back();
            down.pop_back();
            continue;
        }
        const auto children = m_graph.Children(top.node);
        if (top.next == children.size()) {
            m_onLine[top.node] = 0;
            stack.pop_back();
            down.pop_back();
            continue;
        }
        const int z = children[top.next++];
        // Follows a child only if B lies exactly the remaining number of generations below, so
        // hardly any branch is walked in vain. Persons already on the line are refused, which
        // keeps a circle of links out of a path.
        if (m_onLine[z] == m_stamp || CountAt(z, layer - 1) == 0) continue;
        m_onLine[z] = m_stamp;
        stack.push_back({z, 0});
        down.push_back(z);
    }
    // The loop can end with persons still on the stack, when enough paths are listed or the budget
    // is spent. Their marks carry the current stamp and would block the next line, so they are
    // wiped.
    for (const Step_& s : stack) m_onLine[s.node] = 0;
}

// Lists the relation's first paths in number order from A: the lines up from A to the top
// (through the children on A's side that the relation runs through), each with the lines down.
void KinshipFinder::ListPaths(BloodLine& line, int a, int b, int listed) {
    const int top = line.top.front();
    // Adds the lines down for one way up, using only the pairs whose child on A's side is `u`. The
    // limit covers the whole relation, not each way up.
    auto downFrom = [&](const std::vector<int>& up, int u) {
        for (const auto& [pu, c] : line.below) {
            if (pu != u || static_cast<int>(line.paths.size()) >= listed) continue;
            ListDown(line, up, c, b, listed, line.paths);
        }
    };
    // A is the top, so there is no way up, and the pairs carry -1 on A's side.
    if (line.ga == 0) {
        downFrom({a}, -1);
        return;
    }
    // Which persons reach one of the children below the top in exactly j more generations.
    const uint32_t mark = ++m_slotStamp;
    // Each element holds a distance and the position of the person's next element, a chain like
    // that of the entries. One person can lie at several distances.
    m_reach.clear();
    auto addReach = [&](int x, int j) {
        if (m_reachMark[x] != mark) {
            m_reachMark[x] = mark;
            m_reachHead[x] = -1;
        }
        m_reach.push_back({j, m_reachHead[x]});
        m_reachHead[x] = static_cast<int>(m_reach.size()) - 1;
    };
    auto reaches = [&](int x, int j) {
        if (m_reachMark[x] != mark) return false;
        for (int e = m_reachHead[x]; e != -1; e = m_reach[static_cast<std::size_t>(e)].second) {
            if (m_reach[static_cast<std::size_t>(e)].first == j) return true;
        }
        return false;
    };
    std::vector<int> level;
    for (const auto& [u, c] : line.below) {
        if (!reaches(u, 0)) {
            addReach(u, 0);
            level.push_back(u);
        }
    }
    // Goes down from the children of the top towards A. A person counts only if A also lies at the
    // matching depth: with ga 3, j = 1 needs someone 1 generation above A, and j = 2 needs A.
    for (int j = 1; j < line.ga && !level.empty(); ++j) {
        std::vector<int> next;
        for (const int x : level) {
            for (const int y : m_graph.Children(x)) {
                if (!Step()) return;
                if (reaches(y, j) || CountAt(y, line.ga - 1 - j) == 0) continue;
                addReach(y, j);
                next.push_back(y);
            }
        }
        level = std::move(next);
    }
    // No chain of the right length joins A to a child of the top, so there is nothing to list.
    if (!reaches(a, line.ga - 1)) return;
    struct Step_ {
        int node;
        std::size_t next;
    };
    std::vector<int> up{a};
    std::vector<Step_> stack{{a, 0}};
    m_onLine[a] = m_stamp;
    while (!stack.empty() && static_cast<int>(line.paths.size()) < listed) {
        if (!Step()) break;
        Step_& s = stack.back();
        const int depth = static_cast<int>(stack.size()) - 1;
        // The person on the stack is a child of the top. The top joins `up` only while the lines
        // down are added, and then the climb steps back to try other parents.
        if (depth == line.ga - 1) {
            up.push_back(top);
            downFrom(up, s.node);
            up.pop_back();
            m_onLine[s.node] = 0;
            stack.pop_back();
            up.pop_back();
            continue;
        }
        const auto parents = m_graph.Parents(s.node);
        if (s.next == parents.size()) {
            m_onLine[s.node] = 0;
            stack.pop_back();
            up.pop_back();
            continue;
        }
        const int p = parents[s.next++];
        // The parent stands at depth + 1 and must have ga - 2 - depth generations left to the
        // child of the top. With ga 3 and depth 0 that is 1.
        if (m_onLine[p] == m_stamp || !reaches(p, line.ga - 2 - depth)) continue;
        m_onLine[p] = m_stamp;
        stack.push_back({p, 0});
        up.push_back(p);
    }
    // Clears what an early end left marked, for the same reason as in ListDown.
    for (const Step_& s : stack) m_onLine[s.node] = 0;
}

KinshipFinder::BloodResult KinshipFinder::Blood(int a, int b, int listed, int coParent,
                                                TopSide topSide) {
    // Has to precede all marking, since the stamp and the empty entry table belong to this search.
    // The result owns its paths, so it stays usable after a later search.
    NextQuestion();
    MarkAncestors(a, m_markA, m_listA);
    MarkAncestors(b, m_markB, m_listB);
    // One side's list is enough, because a common ancestor is in both.
    MarkUseful(m_listA);

    std::vector<Arrival> fromA, fromB;
    Layers(a, fromA);
    Layers(b, fromB);

    // Lines of both sides that meet at the same top, grouped by (top, ga, gb).
    std::map<std::tuple<int, int, int, int>, BloodLine> byKey;
    std::size_t j = 0;
    // `j` only moves forward to the current top, while `k` runs over B's arrivals there. `j` stays
    // put for the next arrival of A, which may have the same top and needs the same partners
    // again.
    for (std::size_t i = 0; i < fromA.size(); ++i) {
        const Arrival& x = fromA[i];
        while (j < fromB.size() && fromB[j].top < x.top) ++j;
        for (std::size_t k = j; k < fromB.size() && fromB[k].top == x.top; ++k) {
            const Arrival& y = fromB[k];
            // A direct line down from the top person `topSide` names whose first step is a child of
            // `coParent` is left out.
            if (coParent >= 0) {
                // AddInLaw passes the other spouse as `coParent`. If S is A's spouse and B their
                // common child, the line from S down to B starts at a child of A, and B is A's own
                // child there, not a stepchild.
                const bool direct = topSide == TopSide::First ? x.g == 0 : y.g == 0;
                const int child = topSide == TopSide::First ? y.below : x.below;
                if (direct && child >= 0 && m_graph.IsParentOf(coParent, child)) continue;
            }
            std::pair<int, int> couple{KinshipGraph::kNone, KinshipGraph::kNone};
            // A couple is possible only if both sides have a child below the top; in a direct line
            // one side is the top itself.
            if (x.below >= 0 && y.below >= 0)
                couple = CoupleAbove(m_graph, x.top, x.below, y.below);
            // A couple's lines are found through both; the husband's stand for them.
            if (couple.first != KinshipGraph::kNone && couple.first != x.top) continue;
            // The wife is part of the key, so relations through a couple stay apart from those
            // through the husband alone. Full siblings meet at both father and mother; the line
            // above drops the mother's meeting, so they count as one relation with one path.
            BloodLine& rel = byKey[{x.top, couple.second, x.g, y.g}];
            if (rel.below.empty()) {
                rel.top = {x.top};
                if (couple.second != KinshipGraph::kNone) rel.top.push_back(couple.second);
                rel.ga = x.g;
                rel.gb = y.g;
            }
            rel.below.emplace_back(x.below, y.below);
            // Each line up from A combines with each from B: 2 and 3 give 6 paths.
            rel.count = AddCount(rel.count, MulCount(x.count, y.count));
        }
    }
    BloodResult result;
    for (auto& [key, rel] : byKey) {
        // Puts the pairs in order of A's child and then B's, so that the listing with a limit
        // keeps the first ones.
        std::sort(rel.below.begin(), rel.below.end());
        ListPaths(rel, a, b, listed);
        // Lines that only a loop in the tables made are no relation.
        if (!rel.paths.empty()) result.relations.push_back(std::move(rel));
    }
    // The fewest generations in total come first. Answer relies on this, as it takes the first
    // relation for the word.
    std::sort(result.relations.begin(), result.relations.end(),
              [&](const BloodLine& x, const BloodLine& y) {
                  return std::make_tuple(x.ga + x.gb, x.top, x.ga) <
                         std::make_tuple(y.ga + y.gb, y.top, y.ga);
              });
    return result;
}

void KinshipFinder::AddInLaw(int a, int b, int listed, bool sentences, Kinship& out) {
    const KinshipGraph& g = m_graph;
    std::vector<KinshipRelation> inLaw;
    // Fills in what both kinds of in-law relation share. The degree and ancestors are those of the
    // blood part alone; the marriage adds no generation, and `via` names the spouse through whom
    // it runs.
    auto base = [&](const BloodLine& line, int via) {
        KinshipRelation r;
        r.soort = KinshipKind::Aangetrouwd;
        r.graad = line.ga + line.gb;
        r.ga = line.ga;
        r.gb = line.gb;
        r.half = line.top.size() == 1;
        r.voorouders = Numbers(g, line.top);
        r.via = g.Refno(via);
        r.aantalPaden = line.count;
        return r;
    };
    // A and B are married to each other, which needs no blood search: the path is just the two of
    // them.
    if (IsSpouseOf(g, a, b)) {
        KinshipRelation r;
        r.soort = KinshipKind::Aangetrouwd;
        r.woord = SpouseWord(g.SexOf(b));
        r.via = g.Refno(b);
        r.paden = {{g.Refno(a), g.Refno(b)}};
        r.aantalPaden = 1;
        if (sentences) r.zinnen = {SpouseSentence(g, a, b)};
        inLaw.push_back(std::move(r));
    }
    const Sex sex = g.SexOf(b);
    // B a blood relative of A's spouse S.
    const std::vector<int> spousesA(g.Spouses(a).begin(), g.Spouses(a).end());
    for (const int s : spousesA) {
        if (s == b) continue;
        const BloodResult blood = Blood(s, b, listed, a, TopSide::First);
        for (const BloodLine& line : blood.relations) {
            KinshipRelation r = base(line, s);
            // The generations are seen from the spouse S: 1 and 0 makes B a parent of S, 1 and 1 a
            // sibling, 0 and 1 a child of S. Anything further is described as a blood relative
            // "van de" spouse.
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
                // A is put in front of the path from S to B. The sentence therefore gets the
                // bounds 1 to the end for the blood part, with the top still ga steps into it.
                std::vector<int> full{a};
                full.insert(full.end(), path.begin(), path.end());
                if (sentences) {
                    r.zinnen.push_back(
                        PathSentence(g, full, 1, static_cast<int>(full.size()) - 1, line.ga));
                }
                r.paden.push_back(Numbers(g, full));
            }
            // A relation whose paths were all passed over is left out entirely.
            if (!r.paden.empty()) inLaw.push_back(std::move(r));
        }
    }
    // B the spouse of A's blood relative R.
    const std::vector<int> spousesB(g.Spouses(b).begin(), g.Spouses(b).end());
    for (const int rel : spousesB) {
        if (rel == a) continue;
        // Here the blood relative R stands on the B side of the search and B is the `coParent`, so
        // direct lines from R down to A are skipped when they start with a child of B.
        const BloodResult blood = Blood(a, rel, listed, b, TopSide::Second);
        for (const BloodLine& line : blood.relations) {
            KinshipRelation r = base(line, rel);
            // The generations now run between A and R: 0 and 1 makes R a child of A and B a
            // child-in-law, while 1 and 0 makes R a parent of A and B a step-parent.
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
                // B comes after R at the end of the path, so the blood part for the sentence stops
                // one place before the last.
                std::vector<int> full = path;
                full.push_back(b);
                if (sentences) {
                    r.zinnen.push_back(
                        PathSentence(g, full, 0, static_cast<int>(full.size()) - 2, line.ga));
                }
                r.paden.push_back(Numbers(g, full));
            }
            if (!r.paden.empty()) inLaw.push_back(std::move(r));
        }
    }
    // Relations equal in degree, ancestors, `via` and ga keep the order in which they were found,
    // those through A's spouses before those through B's.
    std::stable_sort(inLaw.begin(), inLaw.end(),
                     [](const KinshipRelation& x, const KinshipRelation& y) {
                         return std::tie(x.graad, x.voorouders, x.via, x.ga) <
                                std::tie(y.graad, y.voorouders, y.via, y.ga);
                     });
    // Appended behind the blood relations already in `out`, so that a blood relation, if there is
    // one, keeps the first place and gives the word.
    for (auto& r : inLaw) out.relaties.push_back(std::move(r));
}

Kinship KinshipFinder::Answer(int a, int b, int listed, bool firstOnly) {
    const KinshipGraph& g = m_graph;
    Kinship out;
    out.a = g.Refno(a);
    out.b = g.Refno(b);
    // Reset here and not per search, because one answer may run many blood searches and its
    // remarks cover them all.
    m_loops.clear();
    m_cut = false;
    // Handled apart, with a path of one person; neither the blood search nor the in-laws are
    // consulted.
    if (a == b) {
        KinshipRelation r;
        r.woord = kSamePerson;
        r.half = true;
        r.voorouders = {out.a};
        r.paden = {{out.a}};
        r.aantalPaden = 1;
        r.zinnen = {SamePersonSentence(g, a)};
        out.relaties.push_back(std::move(r));
    } else {
        const BloodResult blood = Blood(a, b, listed);
        for (const BloodLine& line : blood.relations) {
            KinshipRelation r;
            r.graad = line.ga + line.gb;
            r.ga = line.ga;
            r.gb = line.gb;
            r.half = line.top.size() == 1;
            r.voorouders = Numbers(g, line.top);
            r.aantalPaden = line.count;
            // The word describes B as seen from A, so B's sex is passed in. Swapping A and B asks
            // a different question.
            r.woord = BloodWord(line.ga, line.gb, r.half, ContextOf(g, line, g.SexOf(b)));
            for (const auto& path : line.paths) {
                r.paden.push_back(Numbers(g, path));
                if (!firstOnly) {
                    r.zinnen.push_back(
                        PathSentence(g, path, 0, static_cast<int>(path.size()) - 1, line.ga));
                }
            }
            out.relaties.push_back(std::move(r));
            // For the word alone the nearest blood relation is enough, so the others are not
            // written out.
            if (firstOnly) break;
        }
        // The full answer adds in-laws next to blood relations. The short one looks for them only
        // if no blood relation was found, which saves a search for each spouse.
        if (!firstOnly || out.relaties.empty()) AddInLaw(a, b, listed, !firstOnly, out);
    }
    out.woord = out.relaties.empty() ? kNotRelated : out.relaties.front().woord;
    // A loop is reported even if it has no part in a listed path: it is enough that one of its
    // persons was among the ancestors examined.
    for (const int p : m_loops) {
        out.opmerkingen.push_back("Let op: volgens de bestanden is " + g.Name(p) + " (" +
                                  std::to_string(g.Refno(p)) +
                                  ") een voorouder van zichzelf; die kring is niet gevolgd.");
    }
    for (const KinshipRelation& r : out.relaties) {
        // Compares the full count with the paths really kept, so the reader learns that the list
        // is shortened. The short answer lists one path on purpose and stays silent.
        if (r.aantalPaden > r.paden.size() && !firstOnly) {
            out.opmerkingen.push_back("Let op: de verwantschap \"" + r.woord + "\" loopt langs " +
                                      CountText(r.aantalPaden) + " paden; alleen de eerste " +
                                      std::to_string(r.paden.size()) + " staan hier.");
        }
    }
    if (m_cut) {
        out.opmerkingen.push_back(
            "Let op: deze familie is zo verweven dat niet alles gevolgd is; het antwoord is "
            "misschien niet volledig.");
    }
    return out;
}

Kinship KinshipFinder::Find(int a, int b) { return Answer(a, b, kListedPaths, false); }

// Uses the same route as Find but with a single listed path, which ContextOf still needs to choose
// the word, and without sentences.
std::string KinshipFinder::Word(int a, int b) { return Answer(a, b, 1, true).woord; }

Kinship FindKinship(const KinshipGraph& graph, int refnoA, int refnoB) {
    for (const int n : {refnoA, refnoB}) {
        // Both numbers are checked before a finder is made, since an unknown person has no index
        // to search with. The exception names the first missing number.
        if (graph.IndexOf(n) == KinshipGraph::kNone) {
            throw std::invalid_argument("Er is geen persoon met nummer " + std::to_string(n));
        }
    }
    // The finder is made for this one question and sizes its arrays to the whole graph. For many
    // questions on one graph, keeping a finder and calling Find or Word avoids that cost each
    // time.
    KinshipFinder finder(graph);
    return finder.Find(graph.IndexOf(refnoA), graph.IndexOf(refnoB));
}

}  // namespace family
