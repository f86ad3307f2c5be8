// The family as a compact graph for kinship: persons by index, their parents, children and
// spouses in flat arrays, built once from the whole family and read by every kinship question.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "family/kinship_words.h"

namespace family {

struct Family;

class KinshipGraph {
  public:
    static constexpr int kNone = -1;

    // Collects persons and marriages, then builds the graph.
    class Builder {
      public:
        // A person; the first one with a number counts, later ones are left out. `name` is the
        // name as sentences show it (Windows-1252).
        void AddPerson(int refno, std::string name, Sex sex);
        // A marriage of husband `pa` and wife `ma` (person numbers, 0 for none); returns its id.
        int AddMarriage(int pa, int ma);
        // Person `child` is a child of marriage `marriage` (by either table).
        void AddChild(int marriage, int child);
        // Numbers that are no person are dropped, as are doubled links.
        KinshipGraph Build() &&;

      private:
        struct PersonIn {
            int refno;
            std::string name;
            Sex sex;
        };
        std::vector<PersonIn> m_persons;
        std::vector<std::pair<int, int>> m_marriages;   // pa, ma numbers
        std::vector<std::pair<int, int>> m_childLinks;  // marriage id, child number
    };

    int Size() const { return static_cast<int>(m_refno.size()); }
    // The index of person `refno`, kNone when there is no such person.
    int IndexOf(int refno) const {
        return refno >= 0 && refno < static_cast<int>(m_index.size()) ? m_index[refno] : kNone;
    }
    int Refno(int i) const { return m_refno[i]; }
    Sex SexOf(int i) const { return m_sex[i]; }
    // The name as sentences show it; "persoon N" for a person without one.
    const std::string& Name(int i) const { return m_name[i]; }

    // Indexes follow the numbers: a lower index is a lower number.
    // Distinct parents (husbands and wives of the person's parents' marriages), by number.
    std::span<const int> Parents(int i) const { return Slice(m_parents, m_parentsAt, i); }
    // Distinct children, by number.
    std::span<const int> Children(int i) const { return Slice(m_children, m_childrenAt, i); }
    std::span<const int> Spouses(int i) const { return Slice(m_spouses, m_spousesAt, i); }
    // The marriages of which the person is a child.
    std::span<const int> ParentMarriages(int i) const {
        return Slice(m_parentMarriages, m_parentMarriagesAt, i);
    }
    int Husband(int marriage) const { return m_husband[marriage]; }
    int Wife(int marriage) const { return m_wife[marriage]; }
    bool IsParentOf(int parent, int child) const;
    // For a person on a loop of parent links (damaged tables: their own ancestor), the lowest
    // index of the persons on that loop; kNone for everyone else.
    int LoopOf(int i) const { return m_loop[i]; }

  private:
    static std::span<const int> Slice(const std::vector<int>& items, const std::vector<int>& at,
                                      int i) {
        return {items.data() + at[i], static_cast<std::size_t>(at[i + 1] - at[i])};
    }

    std::vector<int> m_index;  // by number
    std::vector<int> m_refno;
    std::vector<Sex> m_sex;
    std::vector<std::string> m_name;
    std::vector<int> m_husband, m_wife;  // by marriage: person indexes or kNone
    std::vector<int> m_parents, m_parentsAt;
    std::vector<int> m_children, m_childrenAt;
    std::vector<int> m_spouses, m_spousesAt;
    std::vector<int> m_parentMarriages, m_parentMarriagesAt;
    std::vector<int> m_loop;

    void FindLoops();
};

// The graph of a linked family: every person (named "Voornaam VV Naam" in sentences), every
// marriage, each person a child of each of its parents' marriages (by either table).
KinshipGraph BuildKinshipGraph(const Family& family);

}  // namespace family
