// The index of names at the end of every form: each person once, with the numbers where the
// person appears, in the order of the Zoek persoon list.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "family/family.h"
#include "family/forms/form.h"

namespace family::forms {

class NameIndex {
  public:
    // Person `person` appears at `number`; a number already noted for the person is not
    // repeated.
    void Add(int person, const std::string& number);

    // The entries, sorted as the Zoek persoon list sorts its persons.
    std::vector<IndexEntry> Entries(const Family& family) const;

  private:
    std::vector<IndexEntry> m_entries;  // in order of appearance
    std::unordered_map<int, std::size_t> m_byPerson;
};

}  // namespace family::forms
