// The four publication forms of families made from damaged records: persons their own
// ancestors, children in several marriages, spouses married to themselves. Every form ends,
// writes each continued person once, and names in its index only persons of the family.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "family/family_links.h"
#include "family/forms/descendants.h"
#include "family/forms/form_text.h"
#include "family/forms/kwartierstaat.h"
#include "family/forms/stamreeks.h"

namespace {

// Numbers 0 to 40, so that damaged links meet often.
int Small(uint8_t b) { return b % 41; }

void Check(const family::Family& f, const family::forms::Form& form) {
    std::set<int> indexed;
    for (const family::forms::IndexEntry& e : form.index) {
        if (f.PersonByNumber(e.person) == nullptr || !indexed.insert(e.person).second) std::abort();
        if (e.numbers.empty()) std::abort();
    }
    // Each person is written in full at most once and each marriage's children under at most
    // both spouses, so a form cannot outgrow a few paragraphs per person and marriage.
    std::size_t children = 0;
    for (const family::Marriage& m : f.marriages) children += m.children.size();
    if (form.paragraphs.size() > 8 + 4 * (f.persons.size() + f.marriages.size()) + 2 * children) {
        std::abort();
    }
    (void)family::forms::FormText(form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    family::Family f;
    f.prefixColumns = true;
    // Records of 4 bytes: a kind (person with sex, marriage, relation), then three numbers; a
    // marriage's KINDEREN are the numbers of the next byte pair.
    std::size_t i = 0;
    while (i + 4 <= size) {
        const uint8_t kind = data[i] % 3;
        const int a = Small(data[i + 1]), b = Small(data[i + 2]), c = Small(data[i + 3]);
        i += 4;
        if (kind == 0) {
            family::Person& p = f.persons.emplace_back();
            p.number = a;
            p.mv = (b % 3 == 0) ? "M" : (b % 3 == 1) ? "V" : "";
            p.naam = c % 2 ? "Korvel" : "Wijk";
            p.vv = c % 4 == 1 ? "van" : "";
            p.voornaam = std::string(1, static_cast<char>('A' + c % 26));
        } else if (kind == 1) {
            family::Marriage& m = f.marriages.emplace_back();
            m.number = a;
            m.pa = b;
            m.ma = c;
            if (i + 2 <= size) {
                m.kinderen = {Small(data[i]), Small(data[i + 1])};
                i += 2;
            }
        } else {
            f.relations.push_back({a, false, b, c});
        }
    }
    auto byNumber = [](const auto& x, const auto& y) { return x.number < y.number; };
    auto sameNumber = [](const auto& x, const auto& y) { return x.number == y.number; };
    std::stable_sort(f.persons.begin(), f.persons.end(), byNumber);
    f.persons.erase(std::unique(f.persons.begin(), f.persons.end(), sameNumber), f.persons.end());
    std::stable_sort(f.marriages.begin(), f.marriages.end(), byNumber);
    f.marriages.erase(std::unique(f.marriages.begin(), f.marriages.end(), sameNumber),
                      f.marriages.end());
    std::stable_sort(f.relations.begin(), f.relations.end(), byNumber);
    family::LinkFamily(f);

    for (int n = 0; n <= 3; ++n) {
        Check(f, family::forms::Kwartierstaat(f, n));
        Check(f, family::forms::Stamreeks(f, n));
        Check(f, family::forms::Genealogie(f, n));
        Check(f, family::forms::Parenteel(f, n, n));
    }
    return 0;
}
