// Finding persons by name or number: the list of the "Zoek persoon" dialog and of the CLI's
// `find`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class TDataModule1;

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

// Matches typed text against the persons table. The text may be a surname with or without its
// prefix ("van der Meulen", "Meulen"), given names, both ("Jan Smit", "Smit, Jan"), or a
// person number. Names match by their beginnings, word by word for given names ("J P Smit"
// finds Jan Pieter Smit), and letter case and diacritics do not count. The list is ordered by
// surname (without its prefix), given names and birth date (undated persons last).
//
// The finder reads the whole persons table once, through DBPersoon in its REFNO order (the
// readers' dataset, whose position no one keeps; DBSubject is not touched), and answers every
// later search from memory, so that a search per keystroke stays fast on a large family. The
// tables are read-only: what it read stays true until they are opened again (Reload).
class PersonFinder {
  public:
    // The dialog's list shows at most this many persons.
    static constexpr std::size_t kMostRows = 200;

    // `dm` must outlive the finder; its tables are read at the first Find.
    explicit PersonFinder(TDataModule1& dm);
    ~PersonFinder();
    PersonFinder(const PersonFinder&) = delete;
    PersonFinder& operator=(const PersonFinder&) = delete;

    // The persons matching `text` (Windows-1252): at most `limit` of them, and the count of all.
    // A text without letters or digits matches no one. With the persons table closed the
    // result is empty. Engine errors take the engine's course.
    FindResult Find(std::string_view text, std::size_t limit = kMostRows);

    // Forgets what was read: the next Find reads the persons table again.
    void Reload();

  private:
    struct Entry;
    void Load();

    TDataModule1& m_dm;
    bool m_loaded = false;
    std::vector<Entry> m_entries;  // in list order
};

}  // namespace data
