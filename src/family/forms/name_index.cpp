/*
 * Collects the numbers under which each person appears while a form is being written, then hands
 * them out as a sorted index. Add keeps the entries in order of appearance with a map from person
 * to position; Entries leaves them unchanged and returns sorted copies with the names filled in.
 */
#include "family/forms/name_index.h"

#include <algorithm>

#include "family/find_person.h"
#include "family/forms/person_text.h"

namespace family::forms {

void NameIndex::Add(int person, const std::string& number) {
    // The current size is the position a new entry will get; for a person already present it is
    // ignored.
    const auto [at, added] = m_byPerson.try_emplace(person, m_entries.size());
    if (added) {
        m_entries.push_back({person, {}, {}});
    }
    std::vector<std::string>& numbers = m_entries[at->second].numbers;
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
        numbers.push_back(number);
    }
}

std::vector<IndexEntry> NameIndex::Entries(const Family& family) const {
    struct Keyed {
        ListOrderKey key;
        const IndexEntry* entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_entries.size());
    for (const IndexEntry& e : m_entries) {
        const Person* p = family.PersonByNumber(e.person);
        // Persons not found in the family are left out, which makes the lookup for the name
        // further down sure to succeed.
        if (p != nullptr) keyed.push_back({ListOrderKeyOf(*p, family.prefixColumns), &e});
    }
    // Persons equal in the list's key keep their number order, as in the list.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.entry->person < b.entry->person;
    });
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return ListOrderBefore(a.key, b.key); });
    std::vector<IndexEntry> entries;
    entries.reserve(keyed.size());
    for (const Keyed& k : keyed) {
        IndexEntry e = *k.entry;
        e.name = IndexName(family, *family.PersonByNumber(e.person));
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace family::forms
