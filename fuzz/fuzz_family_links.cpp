// The links of a whole family made from damaged records: KINDEREN texts of any bytes, numbers
// of any value, persons and marriages named twice or not at all. Linking never fails, and what
// it links holds both ways: a marriage's child has that marriage among its parents, a parent
// link names an existing marriage, and a person's children are children of its marriages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family/family_links.h"

namespace {

int Number(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

bool Has(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    family::Family f;
    // Records of 7 bytes: a kind, then three numbers; a marriage takes its KINDEREN text up to
    // the next line feed.
    std::size_t i = 0;
    while (i + 7 <= size) {
        const uint8_t kind = data[i] % 3;
        const int a = Number(data + i + 1), b = Number(data + i + 3), c = Number(data + i + 5);
        i += 7;
        if (kind == 0) {
            f.persons.emplace_back().number = a;
        } else if (kind == 1) {
            family::Marriage& m = f.marriages.emplace_back();
            m.number = a;
            m.pa = std::max(b, 0);
            m.ma = std::max(c, 0);
            std::size_t end = i;
            while (end < size && data[end] != '\n') ++end;
            m.kinderen = family::KinderenNumbers(
                std::string(reinterpret_cast<const char*>(data + i), end - i));
            i = end + 1;
        } else {
            f.relations.push_back({a, false, std::max(b, 0), std::max(c, 0)});
        }
    }
    // The reader keeps persons and marriages in number order, one record per number.
    auto byNumber = [](const auto& x, const auto& y) { return x.number < y.number; };
    auto sameNumber = [](const auto& x, const auto& y) { return x.number == y.number; };
    std::stable_sort(f.persons.begin(), f.persons.end(), byNumber);
    f.persons.erase(std::unique(f.persons.begin(), f.persons.end(), sameNumber), f.persons.end());
    std::stable_sort(f.marriages.begin(), f.marriages.end(), byNumber);
    f.marriages.erase(std::unique(f.marriages.begin(), f.marriages.end(), sameNumber),
                      f.marriages.end());
    family::LinkFamily(f);

    for (const family::Person& p : f.persons) {
        for (const family::ParentLink& link : p.parents) {
            const family::Marriage* m = f.MarriageByNumber(link.marriage);
            if (m == nullptr || link.sources == 0 || !Has(m->children, p.number)) std::abort();
        }
        for (const int child : p.children) {
            if (f.PersonByNumber(child) == nullptr) std::abort();
        }
        for (const int number : p.marriages) {
            if (f.MarriageByNumber(number) == nullptr) std::abort();
        }
    }
    for (const family::Marriage& m : f.marriages) {
        for (const int child : m.children) {
            const family::Person* c = f.PersonByNumber(child);
            if (c == nullptr) std::abort();
            if (std::none_of(c->parents.begin(), c->parents.end(),
                             [&](const family::ParentLink& l) { return l.marriage == m.number; })) {
                std::abort();
            }
        }
    }
    return 0;
}
