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
    std::vector<std::string> zinnen;      // one sentence per path, from B back to A
};

struct Kinship {
    int a = 0, b = 0;
    std::string woord;  // that of the first relation, or "dezelfde persoon" / not related
    std::vector<KinshipRelation> relaties;
    std::vector<std::string> opmerkingen;  // loops in the tables, paths left out
};

// Answers kinship questions on one graph; keeps its work space between questions, so one finder
// serves many. Not for use from two threads at once.
class KinshipFinder {
  public:
    // Caps that keep a damaged or strangely woven family from taking long: the lines followed
    // up from one person, the paths of one answer and the steps of one search.
    static constexpr int kMaxLines = 4000;
    static constexpr int kMaxPaths = 1000;
    static constexpr int64_t kMaxSteps = 4'000'000;

    explicit KinshipFinder(const KinshipGraph& graph);

    // REQUIRES: both are person indexes of the graph.
    Kinship Find(int a, int b);
    // Only the word of the first relation (as Find's `woord`), for a status line.
    std::string Word(int a, int b);

    struct BloodLine;  // work space types, public for the implementation's helpers
    struct BloodResult;

  private:
    void MarkAncestors(int start, uint32_t stamp, std::vector<uint32_t>& mark,
                       std::vector<int>& list);
    void MarkUseful(const std::vector<int>& ancestors, const std::vector<uint32_t>& mark,
                    uint32_t stamp);
    void CollectLines(int start, std::vector<std::vector<int>>& lines);
    BloodResult Blood(int a, int b);
    void AddInLaw(int a, int b, Kinship& out);
    bool Common(int x) const { return m_markA[x] == m_stamp && m_markB[x] == m_stamp; }

    const KinshipGraph& m_graph;
    uint32_t m_stamp = 0;
    std::vector<uint32_t> m_markA, m_markB, m_useful, m_onLine, m_colour;
    std::vector<int> m_listA, m_listB;
    std::vector<int> m_loops;  // persons found to be their own ancestor in this question
    bool m_cut = false;        // a cap was reached
    int64_t m_steps = 0;
};

// The same for person numbers; a number that is no person throws std::invalid_argument with a
// Dutch message.
Kinship FindKinship(const KinshipGraph& graph, int refnoA, int refnoB);

}  // namespace family
