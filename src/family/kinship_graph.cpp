/*
 * Turns the persons, marriages and child links collected by the builder into a graph with dense
 * person indexes and flat neighbour arrays. Build first maps numbers to indexes, then translates
 * the marriages and links, groups them per person and last searches the parent links for loops,
 * which needs those groups finished.
 */
#include "family/kinship_graph.h"

#include <algorithm>

namespace family {
namespace {

// Items grouped by owner into one flat array, each owner's items in the order they were given,
// doubles dropped.
void Group(int owners, const std::vector<std::pair<int, int>>& links, std::vector<int>& items,
           std::vector<int>& at, bool sorted = false) {
    // Counts are stored one place to the right, so the running sum turns them into start offsets.
    // Owners 0, 2, 2 out of three give counts 0,1,0,2 and then `at` = 0,1,1,3: owner 1 is empty
    // and owner 2 has items 1 up to 3.
    at.assign(owners + 1, 0);
    for (const auto& [owner, item] : links) ++at[owner + 1];
    for (int i = 0; i < owners; ++i) at[i + 1] += at[i];
    items.assign(links.size(), 0);
    // A separate write cursor per owner, as `at` must still give the run bounds below.
    std::vector<int> fill(at.begin(), at.end() - 1);
    for (const auto& [owner, item] : links) items[fill[owner]++] = item;
    // Drop doubles within each owner's run, keeping the first.
    std::size_t out = 0;
    std::vector<int> newAt(owners + 1, 0);
    for (int i = 0; i < owners; ++i) {
        const std::size_t begin = out;
        for (int k = at[i]; k < at[i + 1]; ++k) {
            const int item = items[k];
            // Only this owner's kept items are searched. `out` never passes `k`, so packing in
            // place overwrites no item still to be read.
            if (std::find(items.begin() + begin, items.begin() + out, item) ==
                items.begin() + out) {
                items[out++] = item;
            }
        }
        if (sorted) std::sort(items.begin() + begin, items.begin() + out);
        newAt[i + 1] = static_cast<int>(out);
    }
    items.resize(out);
    at = std::move(newAt);
}

}  // namespace

void KinshipGraph::Builder::AddPerson(int refno, std::string name, Sex sex) {
    m_persons.push_back({refno, std::move(name), sex});
}

int KinshipGraph::Builder::AddMarriage(int pa, int ma) {
    m_marriages.emplace_back(pa, ma);
    // This position is what AddChild expects as its `marriage`.
    return static_cast<int>(m_marriages.size()) - 1;
}

void KinshipGraph::Builder::AddChild(int marriage, int child) {
    m_childLinks.emplace_back(marriage, child);
}

KinshipGraph KinshipGraph::Builder::Build() && {
    KinshipGraph g;
    int largest = 0;
    for (const PersonIn& p : m_persons) largest = std::max(largest, p.refno);
    // Indexes in number order, so lists in index order are in number order.
    std::stable_sort(m_persons.begin(), m_persons.end(),
                     [](const PersonIn& x, const PersonIn& y) { return x.refno < y.refno; });
    g.m_index.assign(largest + 1, kNone);
    for (PersonIn& p : m_persons) {
        // Numbers below 1 are dropped before they can index the table. Of persons with the same
        // number the first added stays, which is why the sort must be stable.
        if (p.refno < 1 || g.m_index[p.refno] != kNone) continue;
        g.m_index[p.refno] = static_cast<int>(g.m_refno.size());
        g.m_refno.push_back(p.refno);
        g.m_sex.push_back(p.sex);
        g.m_name.push_back(p.name.empty() ? "persoon " + std::to_string(p.refno)
                                          : std::move(p.name));
    }
    const int n = g.Size();
    for (const auto& [pa, ma] : m_marriages) {
        // Every marriage gets an entry, even with a partner unknown, so marriage indexes stay
        // equal to the builder's.
        g.m_husband.push_back(g.IndexOf(pa));
        g.m_wife.push_back(g.IndexOf(ma));
    }
    std::vector<std::pair<int, int>> parents, children, spouses, parentMarriages;
    for (std::size_t m = 0; m < m_marriages.size(); ++m) {
        const int h = g.m_husband[m], w = g.m_wife[m];
        if (h != kNone && w != kNone && h != w) {
            spouses.emplace_back(h, w);
            spouses.emplace_back(w, h);
        }
    }
    for (const auto& [m, childRefno] : m_childLinks) {
        const int c = g.IndexOf(childRefno);
        if (c == kNone || m < 0 || m >= static_cast<int>(m_marriages.size())) continue;
        parentMarriages.emplace_back(c, m);
        // A marriage with one known partner still gives the child that parent.
        for (const int parent : {g.m_husband[m], g.m_wife[m]}) {
            if (parent == kNone) continue;
            parents.emplace_back(c, parent);
            children.emplace_back(parent, c);
        }
    }
    Group(n, parents, g.m_parents, g.m_parentsAt, true);
    Group(n, children, g.m_children, g.m_childrenAt, true);
    // Spouses and parent marriages stay in the order they were added, unlike the sorted parents
    // and children.
    Group(n, spouses, g.m_spouses, g.m_spousesAt);
    Group(n, parentMarriages, g.m_parentMarriages, g.m_parentMarriagesAt);
    g.FindLoops();
    return g;
}

// The strongly connected parts of the parent links (Tarjan's method, without recursion): a part
// of two or more persons, or one person who is their own parent, is a loop.
void KinshipGraph::FindLoops() {
    const int n = Size();
    m_loop.assign(n, kNone);
    // `order` is the moment a person is first visited, `low` the earliest such moment found
    // reachable within the open part.
    std::vector<int> order(n, -1), low(n, 0), stack;
    std::vector<bool> onStack(n, false);
    struct Frame {
        int node;
        std::size_t next;
    };
    std::vector<Frame> frames;
    int counter = 0;
    for (int root = 0; root < n; ++root) {
        if (order[root] != -1) continue;
        frames.push_back({root, 0});
        order[root] = low[root] = counter++;
        stack.push_back(root);
        onStack[root] = true;
        while (!frames.empty()) {
            Frame& f = frames.back();
            const auto parents = Parents(f.node);
            if (f.next < parents.size()) {
                // `next` moves on before the push below, which may reallocate `frames` and leave
                // `f` dangling; nothing uses `f` after that push.
                const int p = parents[f.next++];
                if (order[p] == -1) {
                    order[p] = low[p] = counter++;
                    stack.push_back(p);
                    onStack[p] = true;
                    frames.push_back({p, 0});
                } else if (onStack[p]) {
                    // A visited parent no longer on the stack belongs to a finished part and must
                    // not lower `low`.
                    low[f.node] = std::min(low[f.node], order[p]);
                }
                continue;
            }
            const int x = f.node;
            frames.pop_back();
            if (!frames.empty())
                low[frames.back().node] = std::min(low[frames.back().node], low[x]);
            // Only the first visited person of a part keeps `low` equal to `order`; the part is
            // then everything from the stack's top down to it. If 0 and 1 are each other's
            // parents, 1 gets low 0 and stays on the stack, and 0 closes the part {1, 0}.
            if (low[x] != order[x]) continue;
            std::vector<int> part;
            int y;
            do {
                y = stack.back();
                stack.pop_back();
                onStack[y] = false;
                part.push_back(y);
            } while (y != x);
            if (part.size() == 1 && !IsParentOf(x, x)) continue;
            // All members share the lowest index as their loop's mark; persons outside loops keep
            // kNone.
            const int lowest = *std::min_element(part.begin(), part.end());
            for (const int member : part) m_loop[member] = lowest;
        }
    }
}

bool KinshipGraph::IsParentOf(int parent, int child) const {
    const auto ps = Parents(child);
    return std::find(ps.begin(), ps.end(), parent) != ps.end();
}

}  // namespace family
