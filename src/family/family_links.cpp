/*
 * Turns the numbers stored in the records into positions and links, and notes where the tables
 * contradict each other. The passes build on one another: the number indexes come first because
 * the lookups go through them, then record positions, parent links from both directions, own
 * marriages, and last the children, gathered from the links found before. Parsing the KINDEREN
 * text stands apart and touches no Family.
 */
#include "family/family_links.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace family {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// An optional sign and digits, nothing else: the number (0 when it does not fit 32 bits), else
// nothing. Numbers are not cut to 16 bits, so 65537 stays a number that names no one.
std::optional<int> WholeNumber(std::string_view piece) {
    const bool negative = !piece.empty() && piece.front() == '-';
    if (!piece.empty() && (piece.front() == '+' || negative)) piece.remove_prefix(1);
    if (piece.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9') return std::nullopt;
        // Past INT32_MAX the value stops growing, so a long run of digits cannot overflow, but the
        // rest is still checked: 99999999999 reads as 0, while 99999999999x is no number.
        if (value <= INT32_MAX) value = value * 10 + (c - '0');
    }
    if (value > INT32_MAX) return 0;
    return static_cast<int>(negative ? -value : value);
}

void ResetIndex(std::vector<int32_t>& index) { index.assign(kMostNumbers, kNone); }

// The first record with a number takes its place; later ones with the same number, and numbers
// outside 1 to 32767, cannot be found by lookup.
template <typename Record>
void Index(const std::vector<Record>& records, std::vector<int32_t>& index) {
    ResetIndex(index);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int n = records[i].number;
        if (n > 0 && n < kMostNumbers && index[n] == kNone) index[n] = static_cast<int32_t>(i);
    }
}

// Links one family in place. m_stamp is not cleared between uses: a new mark differs from the
// earlier ones, so old stamps stop counting.
class Linker {
  public:
    explicit Linker(Family& f) : m_f(f), m_stamp(kMostNumbers, 0) {}

    void Link() {
        Index(m_f.persons, m_f.personIndex);
        Index(m_f.marriages, m_f.marriageIndex);
        m_f.disagreements.clear();
        // Emptied first because the passes below append: linking a family twice would otherwise
        // double its lists.
        for (Person& p : m_f.persons) {
            p.tombstones.clear();
            p.facts.clear();
            p.pages.clear();
            p.relations.clear();
            p.parents.clear();
            p.marriages.clear();
            p.children.clear();
        }
        for (Marriage& m : m_f.marriages) m.children.clear();
        Attach(m_f.tombstones, &Person::tombstones);
        Attach(m_f.facts, &Person::facts);
        Attach(m_f.pages, &Person::pages);
        AttachRelations();
        ParentsFromRelations();
        ParentsFromKinderen();
        NameOneSidedParents();
        OwnMarriages();
        Children();
    }

  private:
    Person* PersonOf(int n) { return const_cast<Person*>(m_f.PersonByNumber(n)); }
    // Whether the marriage is the one its number names (not a later record with the number, nor
    // one numbered outside 1 to 32767).
    bool Named(const Marriage& m) const { return m_f.MarriageByNumber(m.number) == &m; }
    Marriage* MarriageOf(int n) { return const_cast<Marriage*>(m_f.MarriageByNumber(n)); }
    void Note(Disagreement::Kind kind, int person, int marriage) {
        m_f.disagreements.push_back({kind, person, marriage});
    }
    // A fresh mark for "already taken" checks by number (0 is never a mark).
    int NewMark() { return ++m_mark; }

    // Going through the records in table order keeps each list in that order. A record whose
    // number names no person is passed over without a note.
    template <typename Record>
    void Attach(const std::vector<Record>& records, std::vector<int32_t> Person::*list) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (Person* p = PersonOf(records[i].number)) {
                (p->*list).push_back(static_cast<int32_t>(i));
            }
        }
    }

    void AttachRelations() {
        for (std::size_t i = 0; i < m_f.relations.size(); ++i) {
            const Relation& r = m_f.relations[i];
            if (Person* p = PersonOf(r.number)) {
                p->relations.push_back(static_cast<int32_t>(i));
            } else {
                Note(Disagreement::kRelationWithoutPerson, r.number, r.gezin);
            }
        }
    }

    // Only the first relation record counts for the parents; OUDERS in a later one is ignored.
    // Running before ParentsFromKinderen puts this link at the front.
    void ParentsFromRelations() {
        for (Person& p : m_f.persons) {
            if (p.relations.empty()) continue;
            const int ouders = m_f.relations[static_cast<std::size_t>(p.relations.front())].ouders;
            if (ouders <= 0) continue;
            if (MarriageOf(ouders) != nullptr) {
                p.parents.push_back({ouders, kFromRelation});
            } else {
                Note(Disagreement::kUnknownOuders, p.number, ouders);
            }
        }
    }

    void ParentsFromKinderen() {
        for (const Marriage& m : m_f.marriages) {
            // A later record with a taken number would otherwise credit its children to the first,
            // since links hold only the number.
            if (!Named(m)) continue;
            for (const int child : m.kinderen) {
                Person* p = PersonOf(child);
                if (p == nullptr) {
                    Note(Disagreement::kUnknownChild, child, m.number);
                    continue;
                }
                bool found = false;
                // An existing link gains a source instead of a twin. With OUDERS 5 and a listing
                // under marriages 5 and 8, the person gets 5 from both sources and 8 from KINDEREN
                // alone.
                for (ParentLink& link : p->parents) {
                    if (link.marriage == m.number) {
                        link.sources |= kFromKinderen;
                        found = true;
                    }
                }
                if (!found) p->parents.push_back({m.number, kFromKinderen});
            }
        }
    }

    // Must follow both parent passes: until then a link made from OUDERS still looks one-sided.
    void NameOneSidedParents() {
        for (const Person& p : m_f.persons) {
            for (const ParentLink& link : p.parents) {
                if (link.sources == kFromRelation) {
                    Note(Disagreement::kOudersNotInKinderen, p.number, link.marriage);
                } else if (link.sources == kFromKinderen) {
                    Note(Disagreement::kKinderenWithoutOuders, p.number, link.marriage);
                }
            }
        }
    }

    void OwnMarriages() {
        // The relation records' marriages, then those naming the person as PA or MA; each once.
        for (Person& p : m_f.persons) {
            for (const int32_t r : p.relations) {
                const int gezin = m_f.relations[static_cast<std::size_t>(r)].gezin;
                if (gezin <= 0) continue;
                if (MarriageOf(gezin) == nullptr) {
                    Note(Disagreement::kUnknownGezin, p.number, gezin);
                } else {
                    p.marriages.push_back(gezin);
                }
            }
        }
        for (const Marriage& m : m_f.marriages) {
            if (!Named(m)) continue;
            // When PA and MA are the same number, MA is taken as 0, so an unknown spouse is noted
            // once, not twice.
            for (const int spouse : {m.pa, m.ma == m.pa ? 0 : m.ma}) {
                if (spouse <= 0) continue;
                if (Person* p = PersonOf(spouse)) {
                    p->marriages.push_back(m.number);
                } else {
                    Note(Disagreement::kUnknownSpouse, spouse, m.number);
                }
            }
        }
        // The relation records' marriages were added first, so their order wins: 9 and 4 from
        // them, then 4 and 6 from PA or MA, leave 9, 4, 6.
        for (Person& p : m_f.persons) KeepFirstOfEach(p.marriages);
    }

    // Removes repeated numbers, keeping the first of each in its place.
    void KeepFirstOfEach(std::vector<int>& numbers) {
        const int mark = NewMark();
        std::size_t kept = 0;
        for (const int n : numbers) {
            // The index needs no range check because the lists passed in hold numbers of existing
            // marriages. Compacting in place works because kept never gets ahead of the element
            // being read.
            if (m_stamp[static_cast<std::size_t>(n)] == mark) continue;
            m_stamp[static_cast<std::size_t>(n)] = mark;
            numbers[kept++] = n;
        }
        numbers.resize(kept);
    }

    void Children() {
        // Each marriage's children: KINDEREN's, then those only a relation record names.
        for (Marriage& m : m_f.marriages) {
            if (!Named(m)) continue;
            const int mark = NewMark();
            for (const int child : m.kinderen) {
                // PersonOf comes first because it also guards the index: KINDEREN may hold 0,
                // negative numbers or 65537.
                if (PersonOf(child) != nullptr && m_stamp[child] != mark) {
                    m_stamp[child] = mark;
                    m.children.push_back(child);
                }
            }
        }
        for (const Person& p : m_f.persons) {
            for (const ParentLink& link : p.parents) {
                // No stamp is needed: a link from OUDERS alone means KINDEREN lacks the person,
                // and a person has at most one such link. Its marriage exists, or the link would
                // not have been made.
                if (link.sources == kFromRelation) {
                    MarriageOf(link.marriage)->children.push_back(p.number);
                }
            }
        }
        for (Person& p : m_f.persons) {
            const int mark = NewMark();
            for (const int number : p.marriages) {
                const Marriage& m = *MarriageOf(number);
                // A relation record can name a marriage where the person is neither PA nor MA; it
                // stays among the person's marriages but brings no children.
                if (m.pa != p.number && m.ma != p.number) continue;
                for (const int child : m.children) {
                    if (m_stamp[child] != mark) {
                        m_stamp[child] = mark;
                        p.children.push_back(child);
                    }
                }
            }
        }
    }

    Family& m_f;
    std::vector<int> m_stamp;  // by number: the mark that took it
    int m_mark = 0;
};

}  // namespace

void LinkFamily(Family& family) { Linker(family).Link(); }

std::vector<int> KinderenNumbers(const std::string& text) {
    // Commas separate the numbers; several commas in a row count as one, and blanks around a
    // number do not count.
    std::vector<int> numbers;
    std::size_t start = 0;
    // An empty piece or one that is no whole number adds nothing, so "12, x,, 7," gives 12 and 7.
    // The last piece ends at the text's end, which moves start past it and stops the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::size_t first = start, last = end;
        while (first < last && IsBlank(text[first])) ++first;
        while (last > first && IsBlank(text[last - 1])) --last;
        if (const std::optional<int> n = WholeNumber(text.substr(first, last - first))) {
            numbers.push_back(*n);
        }
        start = end + 1;
    }
    return numbers;
}

}  // namespace family
