/*
 * Writes a person's ancestors generation by generation, each with a Kekulé number. The list
 * current holds the kwartieren to write; writing one adds its parents to next, which becomes
 * current for the following round. A person met before gets only a reference, and their parents
 * are not followed again. KwartierCounts runs alongside, one step per generation, and does follow
 * those repeated lines, so the count lines can tell known kwartieren from written ones.
 */
#include "family/forms/kwartierstaat.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "family/forms/name_index.h"
#include "family/forms/numbering.h"
#include "family/forms/person_text.h"

namespace family::forms {

namespace {

// A kwartier that is written: the person at a Kekulé number, and the marriage of the person's
// parents' that made it the father or mother of its child (nullptr for the kwartierdrager).
struct Kwartier {
    uint64_t kekule = 0;
    const Person* person = nullptr;
    const Marriage* asParent = nullptr;
};

// How many kwartieren of one generation each person holds, counted through every line, also
// those under a repeated ancestor that are not written again.
class KwartierCounts {
  public:
    explicit KwartierCounts(const Person* first) {
        if (first != nullptr) m_counts.push_back({first, 1});
    }
    // Adds up places, not persons: an ancestor holding two kwartieren counts twice.
    uint64_t Known() const {
        uint64_t known = 0;
        for (const auto& [person, count] : m_counts) known += count;
        return known;
    }
    // Passes each person's count on to both parents, adding up where lines meet: if two persons
    // holding one kwartier each share a father, he gets 2. Each person is kept once per
    // generation, so the work is bounded by the number of persons, however many kwartieren they
    // hold.
    void NextGeneration(const Family& family) {
        std::unordered_map<const Person*, uint64_t> next;
        std::vector<const Person*> order;
        auto add = [&](int number, uint64_t count) {
            const Person* p = family.PersonByNumber(number);
            if (p == nullptr) return;
            // A new parent starts at 0 and is noted in order, so that m_counts is rebuilt in order
            // of first meeting and not in the map's arbitrary order.
            auto [at, added] = next.try_emplace(p, 0);
            if (added) order.push_back(p);
            at->second += count;
        };
        for (const auto& [person, count] : m_counts) {
            if (const Marriage* m = ParentsMarriage(family, *person)) {
                add(m->pa, count);
                add(m->ma, count);
            }
        }
        m_counts.clear();
        for (const Person* p : order) m_counts.push_back({p, next[p]});
    }

  private:
    std::vector<std::pair<const Person*, uint64_t>> m_counts;
};

Paragraph Plain(Paragraph::Kind kind, std::string text) { return {kind, {{std::move(text)}}}; }

const char* const kDamaged = "de koppelingen in de tabellen zijn beschadigd";

}  // namespace

Form Kwartierstaat(const Family& family, int number, int generations) {
    Form form;
    const Person* subject = family.PersonByNumber(number);
    if (subject == nullptr) return form;
    // Zero, negative and too large requests all become the 64 generations that the numbers can
    // hold.
    if (generations <= 0 || generations > kMostKwartierGenerations) {
        generations = kMostKwartierGenerations;
    }
    form.paragraphs.push_back(
        Plain(Paragraph::kTitle, "Kwartierstaat van " + FullName(family, *subject)));
    NameIndex index;
    // firstNumber keeps the one number where a person is written in full; atNumber keeps the
    // person at each number listed, repeated ones included, so that a line can be walked back down
    // to the subject.
    std::unordered_map<const Person*, uint64_t> firstNumber;
    std::unordered_map<uint64_t, const Person*> atNumber;
    std::vector<Kwartier> current = {{1, subject, nullptr}};
    KwartierCounts counts(subject);
    bool cut = false;  // ancestors past the last generation Kekulé numbers hold
    int generation = 1;
    // Ends at the limit or when nobody is left to write. A repeated ancestor adds no parents to
    // next, so each person is expanded at most once and looped links also come to an end.
    for (; generation <= generations && !current.empty(); ++generation) {
        const std::string numeral = Roman(generation);
        form.paragraphs.push_back(Plain(
            Paragraph::kHeading, "Generatie " + numeral + " \x97 " + GenerationName(generation)));
        std::vector<Kwartier> next;
        uint64_t written = 0;
        for (const Kwartier& k : current) {
            const std::string kekule = std::to_string(k.kekule);
            index.Add(k.person->number, kekule);
            atNumber[k.kekule] = k.person;
            Paragraph p{Paragraph::kPerson, {{kekule + ". "}, {FullName(family, *k.person), true}}};
            std::vector<std::string> parts;
            if (const auto seen = firstNumber.find(k.person); seen != firstNumber.end()) {
                parts.push_back("zie " + std::to_string(seen->second));
                // A person met again below its own kwartier is its own ancestor.
                for (uint64_t child = k.kekule / 2; child >= 1; child /= 2) {
                    const auto at = atNumber.find(child);
                    if (at != atNumber.end() && at->second == k.person) {
                        parts.push_back(std::string("eigen voorouder: ") + kDamaged);
                        break;
                    }
                }
                p.runs.push_back({ParagraphEnd(JoinParts(parts))});
                form.paragraphs.push_back(std::move(p));
                continue;
            }
            firstNumber.emplace(k.person, k.kekule);
            ++written;
            parts = LifeEvents(family, *k.person);
            // The parents' marriage is told at the father, or at the mother without one.
            if (k.asParent != nullptr &&
                (k.kekule % 2 == 0 || family.PersonByNumber(k.asParent->pa) == nullptr)) {
                parts.push_back(MarriageEvent(*k.asParent));
            }
            const Marriage* parents = ParentsMarriage(family, *k.person);
            if (parents != nullptr) {
                for (const std::string& note : ChildNotes(*k.person, parents->number)) {
                    parts.push_back("(" + note + ")");
                }
            }
            const std::string text = JoinParts(parts);
            p.runs.push_back({ParagraphEnd(text)});
            form.paragraphs.push_back(std::move(p));
            if (parents == nullptr) continue;
            // Numbers in generation 64 run up to 2^64 - 1, so doubling one would overflow. The
            // parents are dropped here and the closing note is set.
            if (generation == kMostKwartierGenerations) {
                cut = true;
                continue;
            }
            if (const Person* father = family.PersonByNumber(parents->pa)) {
                next.push_back({k.kekule * 2, father, parents});
            }
            if (const Person* mother = family.PersonByNumber(parents->ma)) {
                next.push_back({k.kekule * 2 + 1, mother, parents});
            }
        }
        const uint64_t known = counts.Known();
        // Generation g has 2^(g-1) places, at most 2^63 and so within 64 bits. The known count
        // cannot pass it, since a person hands their count to two parents at most.
        const uint64_t all = uint64_t{1} << (generation - 1);
        std::string line = "Generatie " + numeral + ": " + std::to_string(known) + " van " +
                           std::to_string(all) + " kwartieren bekend";
        // The difference is the places that were only referred to or lie behind a repeated
        // ancestor: in generation IV, 6 known and 5 written gives "6 van 8 kwartieren bekend, 1
        // dubbel".
        if (known > written) line += ", " + std::to_string(known - written) + " dubbel";
        form.paragraphs.push_back(Plain(Paragraph::kCount, line));
        // Must come after the count line and once per round, to stay level with current.
        counts.NextGeneration(family);
        current = std::move(next);
    }
    // The loop raises generation once more after its last round, so 2 here means that only the
    // subject was written. The empty list then tells a subject without known parents from a form
    // limited to one generation. A limit set by the caller brings no closing note.
    if (generation == 1 + 1 && current.empty()) {
        form.paragraphs.push_back(Plain(Paragraph::kNote, "Van " + FullName(family, *subject) +
                                                              " zijn geen voorouders bekend."));
    } else if (cut) {
        form.paragraphs.push_back(Plain(Paragraph::kNote, "Verdere generaties zijn weggelaten."));
    }
    form.index = index.Entries(family);
    return form;
}

}  // namespace family::forms
