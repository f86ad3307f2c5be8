// Finding persons by name or number: the list of the "Zoek persoon" dialog and of the CLI's
// `find`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "family/family.h"

namespace family {

class FamilyCache;

// Where a person stands in the list: surname (without its prefix), given names, birth date
// (undated persons last), then the prefix; names folded (see FoldText).
struct ListOrderKey {
    std::string surname, given;
    std::string fullSurname;  // prefix and surname: "van der meulen"
    int birthOrder = 0;
};

// The key of `person`, from its texts as the person reader cuts them; the prefix counts only
// for a table with the prefix columns.
ListOrderKey ListOrderKeyOf(const Person& person, bool prefixColumns);

// Whether `a` stands before `b` in the list.
bool ListOrderBefore(const ListOrderKey& a, const ListOrderKey& b);

// One person of the list, with the persons table's texts (Windows-1252).
struct FoundPerson {
    int16_t Refno = 0;
    std::string Voornaam;
    std::string VV;  // the prefix; empty also for a table without the prefix columns
    std::string Naam;
    std::string GDatum;  // birth and death dates as written
    std::string SDatum;

    // The list line: number, two blanks, the full name, and the years of birth and death in
    // parentheses when either is known: "12  Jan van der Meulen  (1850 – 1920)". A full date
    // (day, month, year) shows its year; any other date text is shown as written.
    std::string Regel() const;
};

struct FindResult {
    std::vector<FoundPerson> Personen;  // the first matches in list order
    std::size_t Aantal = 0;             // how many persons match in all
};

// Matches typed text against the family's persons. The text may be a surname with or without
// its prefix ("van der Meulen", "Meulen"), given names, both ("Jan Smit", "Smit, Jan"), or a
// person number. Names match by their beginnings; a typed given name matches any of the
// person's given names ("noelle" finds Wilhelmina Noëlle), several typed given names match in
// their order ("J P Smit" finds Jan Pieter Smit, not Pieter Jan Smit). Letter case and
// diacritics do not count. The list is ordered by surname (without its prefix), given names and
// birth date (undated persons last).
//
// The finder reads the one family (FamilyCache) and keeps its list until a family is read
// again, so that a search per keystroke stays fast on a large family. A search's work grows with
// the typed text's length only up to the longest name: a longer text matches no one.
class PersonFinder {
  public:
    // The dialog's list shows at most this many persons.
    static constexpr std::size_t kMostRows = 200;

    // `family` must outlive the finder; it is read at the first Find.
    explicit PersonFinder(FamilyCache& family);
    ~PersonFinder();
    PersonFinder(const PersonFinder&) = delete;
    PersonFinder& operator=(const PersonFinder&) = delete;

    // The persons matching `text` (Windows-1252): at most `limit` of them, and the count of all.
    // A text without letters or digits matches no one. With the persons table closed the
    // result is empty. Engine errors take the engine's course.
    FindResult Find(std::string_view text, std::size_t limit = kMostRows);

    // The tables were opened again: the next Find reads the family again.
    void Reload();

  private:
    struct Entry;
    void Load(const Family& family);

    FamilyCache& m_family;
    bool m_loaded = false;
    uint64_t m_generation = 0;
    std::vector<Entry> m_entries;     // in list order
    std::vector<int32_t> m_byNumber;  // person number -> position in m_entries, or kNone
    std::size_t m_longestGiven = 0, m_longestSurname = 0;  // folded
};

}  // namespace family
