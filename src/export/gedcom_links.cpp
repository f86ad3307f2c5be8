/*
 * Works out who belongs to which marriage from two tables that may disagree, and puts
 * disagreements into words as notes on the person or marriage. The first pass takes husband, wife
 * and children from the marriages and remembers the reverse in `m_spouseOf` and `m_childOf`. The
 * second goes person by person, compares the relation records with those maps and fills `famc` and
 * `fams`, adding a missing child or spouse to the marriage where it can. It relies on the first
 * pass having seen all marriages.
 */
#include "export/gedcom_links.h"

#include <algorithm>
#include <unordered_map>

namespace exporting {
namespace {

bool Contains(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

void AddOnce(std::vector<int>& list, int n) {
    if (!Contains(list, n)) list.push_back(n);
}

std::string N(int n) { return std::to_string(n); }

class Linker {
  public:
    // The family is held by reference and must outlive the linker. The result lists get their full
    // size here and keep it, so pointers into them stay valid; they run parallel to the view's
    // lists.
    explicit Linker(const GedcomFamily& f) : m_f(f) {
        m_links.persons.resize(f.persons.size());
        m_links.marriages.resize(f.marriages.size());
        for (std::size_t i = 0; i < f.persons.size(); ++i) m_person[f.persons[i].refno] = i;
        for (std::size_t i = 0; i < f.marriages.size(); ++i) m_marriage[f.marriages[i].refno] = i;
    }

    GedcomLinks Link() {
        for (std::size_t i = 0; i < m_f.marriages.size(); ++i) FromMarriage(i);
        for (std::size_t i = 0; i < m_f.persons.size(); ++i) FromRelations(i);
        // This empties the linker, so Link gives its result only once. Without std::move a member
        // would be copied on return.
        return std::move(m_links);
    }

  private:
    GedcomPersonLinks* Person(int refno) {
        auto it = m_person.find(refno);
        return it == m_person.end() ? nullptr : &m_links.persons[it->second];
    }
    GedcomMarriageLinks* Marriage(int refno) {
        auto it = m_marriage.find(refno);
        return it == m_marriage.end() ? nullptr : &m_links.marriages[it->second];
    }

    // What the marriages table says: husband, wife, children.
    void FromMarriage(std::size_t i) {
        const GedcomMarriage& m = m_f.marriages[i];
        GedcomMarriageLinks& l = m_links.marriages[i];
        if (m.pa > 0) {
            if (Person(m.pa) != nullptr) {
                l.husb = m.pa;
                m_spouseOf[m.pa].push_back(m.refno);
            } else {
                l.notes.push_back("Man " + N(m.pa) + " staat niet in de personentabel.");
            }
        }
        if (m.ma > 0) {
            // With pa and ma both 12, and 12 a known person, 12 stays husband only, and
            // `m_spouseOf` gets this marriage once.
            if (m.ma == m.pa) {
                l.notes.push_back("Vrouw " + N(m.ma) + " is ook de man van dit gezin.");
            } else if (Person(m.ma) != nullptr) {
                l.wife = m.ma;
                m_spouseOf[m.ma].push_back(m.refno);
            } else {
                l.notes.push_back("Vrouw " + N(m.ma) + " staat niet in de personentabel.");
            }
        }
        for (int child : m.kinderen) {
            if (Person(child) == nullptr) {
                l.notes.push_back("Kind " + N(child) + " staat niet in de personentabel.");
            } else if (!Contains(l.chil, child)) {
                l.chil.push_back(child);
                m_childOf[child].push_back(m.refno);
            }
        }
    }

    // What the relations table says, matched with the marriages table.
    void FromRelations(std::size_t i) {
        const GedcomPerson& p = m_f.persons[i];
        GedcomPersonLinks& l = m_links.persons[i];
        // What the marriages table alone says: a child added to `chil` below does not enter this
        // list, so it is not reported a second time.
        const std::vector<int>& listedIn = m_childOf[p.refno];
        if (p.hasRelation && p.ouders > 0) {
            GedcomMarriageLinks* parents = Marriage(p.ouders);
            if (parents == nullptr) {
                l.notes.push_back("De relatietabel noemt gezin " + N(p.ouders) +
                                  " als ouders, maar dat gezin staat niet in de huwelijkentabel.");
            } else {
                // The relation's parents come first in `famc`. With ouders 4 and the person listed
                // as child in 4 and 9, famc becomes {4, 9} and only 9 gets a note.
                l.famc.push_back(p.ouders);
                if (!Contains(parents->chil, p.refno)) {
                    parents->chil.push_back(p.refno);
                    l.notes.push_back("De relatietabel noemt gezin " + N(p.ouders) +
                                      " als ouders, maar dat gezin noemt deze persoon niet als "
                                      "kind.");
                }
            }
        }
        for (int m : listedIn) {
            if (m == p.ouders && p.hasRelation) continue;
            AddOnce(l.famc, m);
            if (!p.hasRelation) {
                l.notes.push_back("Staat als kind in gezin " + N(m) +
                                  ", maar heeft geen record in de relatietabel.");
            } else if (p.ouders <= 0) {
                l.notes.push_back("Staat als kind in gezin " + N(m) +
                                  ", maar de relatietabel noemt geen ouders.");
            } else {
                l.notes.push_back("Staat als kind in gezin " + N(m) +
                                  ", maar de relatietabel noemt gezin " + N(p.ouders) +
                                  " als ouders.");
            }
        }

        const std::vector<int>& spouseIn = m_spouseOf[p.refno];
        for (int g : p.gezinnen) {
            // Zero means no marriage; one already linked through an earlier relation record is
            // passed over.
            if (g <= 0 || Contains(l.fams, g)) continue;
            const auto mi = m_marriage.find(g);
            if (mi == m_marriage.end()) {
                l.notes.push_back("De relatietabel noemt gezin " + N(g) +
                                  ", maar dat gezin staat niet in de huwelijkentabel.");
                continue;
            }
            if (Contains(spouseIn, g)) {
                l.fams.push_back(g);
                continue;
            }
            GedcomMarriageLinks& m = m_links.marriages[mi->second];
            // The side the person's sex gives; without one, the side that is free.
            const bool man = p.mv == "M" || p.mv == "m";
            const bool woman = p.mv == "V" || p.mv == "v";
            // With "V" this is the wife's side. With no known sex and husband 3 present it is the
            // wife's side too, even when that is taken; the test below then refuses it.
            int* side = man ? &m.husb : woman ? &m.wife : (m.husb == 0 ? &m.husb : &m.wife);
            // A filled side is not overwritten. Persons are handled in order, so the first
            // claimant gets a free side and a later one only a note.
            if (*side == 0) {
                *side = p.refno;
                l.fams.push_back(g);
                l.notes.push_back("De relatietabel noemt gezin " + N(g) +
                                  ", maar dat gezin noemt deze persoon niet als man of vrouw.");
            } else {
                l.notes.push_back("De relatietabel noemt gezin " + N(g) +
                                  ", maar dat gezin heeft al " +
                                  (side == &m.husb ? "een man" : "een vrouw") + " (" + N(*side) +
                                  "); niet gekoppeld.");
            }
        }
        // What remains are marriages that name this person while no relation record does; a person
        // without relation records gets all its marriages here.
        for (int g : spouseIn) {
            if (Contains(l.fams, g)) continue;
            l.fams.push_back(g);
            // `at` finds its entry: `m_spouseOf` holds only numbers taken from the marriages
            // themselves.
            const GedcomMarriage& m = m_f.marriages[m_marriage.at(g)];
            l.notes.push_back(std::string(m.pa == p.refno ? "Is man" : "Is vrouw") + " in gezin " +
                              N(g) + ", maar de relatietabel noemt dat gezin niet.");
        }
    }

    const GedcomFamily& m_f;
    GedcomLinks m_links;
    std::unordered_map<int, std::size_t> m_person, m_marriage;
    std::unordered_map<int, std::vector<int>> m_childOf, m_spouseOf;
};

}  // namespace

GedcomLinks LinkGedcomFamily(const GedcomFamily& family) { return Linker(family).Link(); }

}  // namespace exporting
