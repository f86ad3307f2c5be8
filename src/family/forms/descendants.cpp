/*
 * Writes a person's descendants as numbered families, breadth first. DescendantWriter takes
 * families from a queue; writing a family lists its children, and each child that is continued
 * gets a number and joins the end of the queue, so a generation is finished before the next
 * begins. The numbers already given are kept per person, which turns a second meeting into a
 * reference and keeps looped links from running on forever. Names are gathered along the way and
 * sorted into the index at the end. The male line and the full form differ only in which children
 * are continued.
 */
#include "family/forms/descendants.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "family/forms/name_index.h"
#include "family/forms/numbering.h"
#include "family/forms/person_text.h"

namespace family::forms {

namespace {

Paragraph Plain(Paragraph::Kind kind, std::string text) { return {kind, {{std::move(text)}}}; }

// A person continued as a family of their own.
struct Continued {
    const Person* person = nullptr;
    int generation = 1;
    std::string number;        // "III-b"
    std::string parentFamily;  // where the person is listed as a child ("" for the first)
};

// Serves for one form: Write moves m_form out, and the numbers, letters and index entries stay
// behind from that run. It holds a reference to the family, which must outlive it.
class DescendantWriter {
  public:
    DescendantWriter(const Family& family, bool maleLine, int generations)
        : m_family(family), m_maleLine(maleLine), m_generations(generations) {}

    Form Write(const Person& first) {
        m_form.paragraphs.push_back(
            Plain(Paragraph::kTitle,
                  (m_maleLine ? "Genealogie van " : "Parenteel van ") + FullName(m_family, first)));
        // The first person is registered before any child is looked at, so a link leading back to
        // them gives "zie I" and not a new family.
        m_numbers.emplace(&first, "I");
        m_queue.push_back({&first, 1, "I", ""});
        int headed = 0;
        // Families in order of their numbers: generation by generation, each generation's in
        // the order they were named.
        while (!m_queue.empty()) {
            // Copied before the pop, which destroys the queue's front element; WriteFamily and
            // WriteChild go on reading it while they add to the queue.
            const Continued c = m_queue.front();
            m_queue.pop_front();
            // Generations start at 1 and headed at 0, so the first family also gets its heading.
            if (c.generation != headed) {
                headed = c.generation;
                m_form.paragraphs.push_back(
                    Plain(Paragraph::kHeading, "Generatie " + Roman(c.generation)));
            }
            WriteFamily(c);
        }
        m_form.index = m_index.Entries(m_family);
        return std::move(m_form);
    }

  private:
    // Writes the person, then each marriage with its spouse and children. The person's own line
    // names the family they came from; the first person has none.
    void WriteFamily(const Continued& c) {
        const Person& person = *c.person;
        m_index.Add(person.number, c.number);
        std::vector<std::string> parts;
        if (!c.parentFamily.empty()) {
            parts.push_back(ChildWord(SexOf(m_family, person)) + " van " + c.parentFamily);
        }
        for (std::string& e : LifeEvents(m_family, person)) parts.push_back(std::move(e));
        const std::string text = JoinParts(parts);
        m_form.paragraphs.push_back(
            {Paragraph::kPerson,
             {{c.number + ". "}, {FullName(m_family, person), true}, {ParagraphEnd(text)}}});
        const std::vector<const Marriage*> marriages = OwnMarriages(m_family, person);
        // Counts on through all marriages: with two children from the first, the second marriage's
        // children start at 3. A child number without a person in the family is passed over and
        // leaves no gap in the count.
        int childNumber = 0;
        for (std::size_t i = 0; i < marriages.size(); ++i) {
            const Marriage& m = *marriages[i];
            const std::string ordinal =
                marriages.size() > 1 ? OrdinalWord(static_cast<int>(i) + 1) : "";
            WriteSpouse(person, m, i + 1, marriages.size(), c.number);
            // A childless marriage keeps its spouse line but gets no children's heading.
            if (m.children.empty()) continue;
            m_form.paragraphs.push_back(
                Plain(Paragraph::kChildren,
                      ordinal.empty() ? "Uit dit huwelijk:" : "Uit het " + ordinal + " huwelijk:"));
            for (const int number : m.children) {
                const Person* child = m_family.PersonByNumber(number);
                if (child != nullptr) WriteChild(person, m, *child, ++childNumber, c);
            }
        }
    }

    // The marriage's rank is shown only when there are several: "Tr." for a single one, "Tr. 2e"
    // for the second of three. A spouse is indexed under the number of the family they married
    // into.
    void WriteSpouse(const Person& person, const Marriage& m, std::size_t nth, std::size_t of,
                     const std::string& family) {
        const std::string label = of > 1 ? "Tr. " + std::to_string(nth) + "e" : "Tr.";
        std::string married = MarriageEvent(m, label);
        const Person* spouse = SpouseIn(m_family, m, person.number);
        if (spouse == nullptr) {
            // Without a known spouse the line is written only if the marriage event itself has
            // something to tell.
            if (!married.empty())
                m_form.paragraphs.push_back(Plain(Paragraph::kSpouse, married + "."));
            return;
        }
        m_index.Add(spouse->number, family);
        std::vector<std::string> parts = LifeEvents(m_family, *spouse);
        if (const Marriage* parents = ParentsMarriage(m_family, *spouse)) {
            std::vector<std::string> names;
            // Either parent may be missing from the family, so names holds none, one or two; with
            // one, front and back are the same name and " en " is left out.
            for (const int n : {parents->pa, parents->ma}) {
                if (const Person* parent = m_family.PersonByNumber(n)) {
                    names.push_back(FullName(m_family, *parent));
                }
            }
            if (!names.empty()) {
                parts.push_back(ChildWord(SexOf(m_family, *spouse)) + " van " + names.front() +
                                (names.size() > 1 ? " en " + names.back() : ""));
            }
        }
        const std::string text = JoinParts(parts);
        m_form.paragraphs.push_back({Paragraph::kSpouse,
                                     {{(married.empty() ? label : married) + " "},
                                      {FullName(m_family, *spouse), true},
                                      {ParagraphEnd(text)}}});
    }

    // A child takes one of three courses: a reference to a number given before, a new number with
    // a place in the queue, or a full telling here with marriages. The first is tested before the
    // second, so that nobody is queued twice.
    void WriteChild(const Person& parent, const Marriage& m, const Person& child, int number,
                    const Continued& family) {
        m_index.Add(child.number, family.number);
        // Given names are enough when the child bears the parent's surname; otherwise the full
        // name shows the difference.
        const std::string name = SameSurname(m_family, parent, child) ? GivenNames(m_family, child)
                                                                      : FullName(m_family, child);
        std::vector<std::string> parts = LifeEvents(m_family, child);
        // The limit counts families' generations: with 3, a child listed in a family of generation
        // 2 can still be continued as generation 3, but a child listed in generation 3 cannot.
        // Zero sets no limit.
        const bool continues = HasChildren(m_family, child) &&
                               (!m_maleLine || SexOf(m_family, child) == Sex::kMan) &&
                               (m_generations == 0 || family.generation < m_generations);
        // The lookup is by the person's address, so it relies on PersonByNumber giving the same
        // object for the same number throughout the run.
        const auto known = m_numbers.find(&child);
        if (known != m_numbers.end()) {
            // Listed before (a child of two descendants, or damaged links): written once.
            parts.push_back("zie " + known->second);
        } else if (continues) {
            const int generation = family.generation + 1;
            // A generation's counter starts at 0, so its first family is "II-a" and the next
            // "II-b". Letters are given in the same order as places in the queue, so the families
            // are printed in ascending order.
            const std::string continued =
                Roman(generation) + "-" + FamilyLetters(m_letters[generation]++);
            m_numbers.emplace(&child, continued);
            // The current family's number goes along, to be printed later as the family this
            // person is a child of.
            m_queue.push_back({&child, generation, continued, family.number});
            parts.push_back("volgt " + continued);
        } else {
            // This child gets no family paragraph of their own, so the marriages are told in this
            // line. That covers childless children, daughters in the male line, and children
            // stopped by the generation limit.
            for (const Marriage* own : OwnMarriages(m_family, child)) {
                const std::string label = MarriageLabel(m_family, child, *own);
                std::string married = MarriageEvent(*own, label);
                if (const Person* spouse = SpouseIn(m_family, *own, child.number)) {
                    m_index.Add(spouse->number, family.number);
                    married =
                        (married.empty() ? label : married) + " " + FullName(m_family, *spouse);
                }
                parts.push_back(married);
            }
        }
        // Notes depend on the marriage the child is listed under, hence its number; they come
        // last, after any "zie" or "volgt".
        for (const std::string& note : ChildNotes(child, m.number)) {
            parts.push_back("(" + note + ")");
        }
        const std::string text = JoinParts(parts);
        m_form.paragraphs.push_back(
            {Paragraph::kChild,
             {{std::to_string(number) + ". "}, {name, true}, {ParagraphEnd(text)}}});
    }

    const Family& m_family;
    const bool m_maleLine;
    const int m_generations;
    Form m_form;
    NameIndex m_index;
    std::deque<Continued> m_queue;
    std::unordered_map<const Person*, std::string> m_numbers;  // the continued persons
    std::unordered_map<int, int64_t> m_letters;                // per generation: families named
};

Form Descendants(const Family& family, int number, int generations, bool maleLine) {
    const Person* first = family.PersonByNumber(number);
    if (first == nullptr) return {};
    // A negative limit is taken as 0, all generations.
    return DescendantWriter(family, maleLine, generations < 0 ? 0 : generations).Write(*first);
}

}  // namespace

Form Genealogie(const Family& family, int number, int generations) {
    return Descendants(family, number, generations, true);
}

Form Parenteel(const Family& family, int number, int generations) {
    return Descendants(family, number, generations, false);
}

}  // namespace family::forms
