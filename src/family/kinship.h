// How person B is related to person A: every blood relation through a nearest common ancestor
// (couple or one person), then the relations by marriage, nearest first, each with its Dutch
// word, legal degree, paths and one sentence per path.
//
// A common ancestor is nearest on a pair of lines (one up from A, one up from B) when no other
// person on either line is also a common ancestor; so double cousins are related through two
// couples, and a person related to a couple through both parents over lines of different lengths
// has two relations. Texts are Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "family/kinship_graph.h"

namespace family {

enum class KinshipKind { Bloed, Aangetrouwd };

struct KinshipRelation {
    KinshipKind soort = KinshipKind::Bloed;
    std::string woord;
    int graad =
        0;  // births between them; for an in-law those of the blood relation it runs through
    int ga = 0, gb = 0;
    bool half = false;                    // the top is one person, not a couple
    std::vector<int> voorouders;          // numbers of the nearest common ancestors, husband first
    int via = 0;                          // the spouse or relative an in-law relation runs through
    std::vector<std::vector<int>> paden;  // numbers from A up to the top and down to B
    uint64_t aantalPaden = 0;         // all paths; more than `paden` lists when there are very many
    std::vector<std::string> zinnen;  // one sentence per path, from B back to A
};

struct Kinship {
    int a = 0, b = 0;
    std::string woord;  // that of the first relation, or "dezelfde persoon" / not related
    std::vector<KinshipRelation> relaties;
    std::vector<std::string> opmerkingen;  // loops in the tables, paths left out
};

// Answers kinship questions on one graph; keeps its work space between questions, so one finder
// serves many. Not for use from two threads at once.
//
// The lines up from A and from B are counted generation by generation (how many lines of each
// length reach each person), so a relation is found with its number of paths however many there
// are; only the first paths (in number order from A) are listed.
class KinshipFinder {
  public:
    // The paths listed per relation; more are counted and noted.
    static constexpr int kListedPaths = 100;
    // The steps of one question, against damaged or strangely woven tables.
    static constexpr int64_t kMaxSteps = 4'000'000;

    explicit KinshipFinder(const KinshipGraph& graph);

    // REQUIRES: both are person indexes of the graph.
    Kinship Find(int a, int b);
    // Only the word of the first relation (as Find's `woord`), for a status line.
    std::string Word(int a, int b);

    // Work space types, public for the implementation's helpers.
    struct BloodLine;
    struct BloodResult;
    struct Arrival {
        int top;         // the common ancestor reached
        int below;       // its child on the line, -1 when the line is the start alone
        int g;           // generations from the start
        uint64_t count;  // lines of that length through `below`
    };

  private:
    struct Entry {
        int node, layer;
        uint64_t count;  // lines from the start of `layer` generations to `node`
        int next;        // the node's next entry, -1 at the end
    };

    Kinship Answer(int a, int b, int listed, bool firstOnly);
    void NextQuestion();
    void MarkAncestors(int start, std::vector<uint32_t>& mark, std::vector<int>& list);
    void MarkUseful(const std::vector<int>& ancestors);
    void Layers(int start, std::vector<Arrival>& arrivals);
    int AddEntry(int node, int layer);
    uint64_t CountAt(int node, int layer) const;
    // `coParent` >= 0: the direct lines down from `a` (TopSide::First) or from `b` (Second)
    // whose first step from the top is a child of `coParent` are left out.
    enum class TopSide { First, Second };
    BloodResult Blood(int a, int b, int listed, int coParent = -1,
                      TopSide topSide = TopSide::First);
    void ListPaths(BloodLine& line, int a, int b, int listed);
    void ListDown(const BloodLine& line, const std::vector<int>& up, int c, int b, int listed,
                  std::vector<std::vector<int>>& paths);
    void AddInLaw(int a, int b, int listed, bool sentences, Kinship& out);
    bool Common(int x) const { return m_markA[x] == m_stamp && m_markB[x] == m_stamp; }
    bool Step();

    const KinshipGraph& m_graph;
    uint32_t m_stamp = 0;
    std::vector<uint32_t> m_markA, m_markB, m_useful, m_onLine, m_head, m_slot;
    std::vector<int> m_headEntry, m_slotEntry;
    std::vector<int> m_listA, m_listB;
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_reachMark;
    std::vector<int> m_reachHead;
    std::vector<std::pair<int, int>> m_reach;  // (generations to go, next of the person)
    uint32_t m_slotStamp = 0;
    int m_usefulCount = 0;
    std::vector<int> m_loops;  // persons found to be their own ancestor in this question
    bool m_cut = false;        // the step cap was reached
    int64_t m_steps = 0;
};

// The same for person numbers; a number that is no person throws std::invalid_argument with a
// Dutch message.
Kinship FindKinship(const KinshipGraph& graph, int refnoA, int refnoB);

}  // namespace family
