/*
 * Builds the father line of a person as a form, with the oldest man first. FatherLine climbs from
 * the person through the parents' marriages; Stamvader takes its last man, while Stamreeks
 * shortens the line, turns it round and writes one numbered paragraph per man. Each man and each
 * spouse written is also entered in a name index under the same numeral, and the index is read out
 * once all paragraphs are done. A damaged family whose father line runs in a circle still ends,
 * with a note in the form when the line is not shortened.
 */
#include "family/forms/stamreeks.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "family/forms/name_index.h"
#include "family/forms/numbering.h"
#include "family/forms/person_text.h"

namespace family::forms {

namespace {

Paragraph Plain(Paragraph::Kind kind, std::string text) { return {kind, {{std::move(text)}}}; }

// The father line from the person up, each man once; `loops` says whether it ran back into
// itself (a damaged family).
std::vector<const Person*> FatherLine(const Family& family, const Person& person, bool* loops) {
    std::vector<const Person*> line = {&person};
    std::unordered_set<const Person*> seen = {&person};
    *loops = false;
    // Ends at a man without a known father, or at a father already in the line. The set makes this
    // finite even when the links form a circle; the repeated man is not added again, so the last
    // entry is the man whose father closes the circle.
    while (true) {
        const Marriage* m = ParentsMarriage(family, *line.back());
        const Person* father = m == nullptr ? nullptr : family.PersonByNumber(m->pa);
        if (father == nullptr) break;
        if (!seen.insert(father).second) {
            *loops = true;
            break;
        }
        line.push_back(father);
    }
    return line;
}

// ", tr. Ommen 26-08-1674 Maria van Dijk, geb. …" of a marriage: its event and the spouse.
std::vector<std::string> MarriageParts(const Family& family, const Marriage& m,
                                       const Person& person, NameIndex& index,
                                       const std::string& number) {
    std::vector<std::string> parts;
    const std::string label = MarriageLabel(family, person, m);
    // Empty when place and date are both unknown. With a spouse the bare label then takes its
    // place, giving "tr. Maria van Dijk"; without a spouse such a marriage adds nothing at all.
    std::string married = MarriageEvent(m, label);
    const Person* spouse = SpouseIn(family, m, person.number);
    if (spouse != nullptr) {
        // The spouse gets the numeral of the man whose paragraph names her, so the index leads to
        // that paragraph.
        index.Add(spouse->number, number);
        married = (married.empty() ? label : married) + " " + FullName(family, *spouse);
        parts.push_back(married);
        for (std::string& e : LifeEvents(family, *spouse)) parts.push_back(std::move(e));
    } else if (!married.empty()) {
        parts.push_back(married);
    }
    return parts;
}

}  // namespace

int Stamvader(const Family& family, int number) {
    const Person* person = family.PersonByNumber(number);
    // An unknown number is handed back as it came. The line itself holds at least the person, so
    // back() below has something to return.
    if (person == nullptr) return number;
    bool loops = false;
    return FatherLine(family, *person, &loops).back()->number;
}

Form Stamreeks(const Family& family, int number, int generations) {
    Form form;
    const Person* subject = family.PersonByNumber(number);
    if (subject == nullptr) return form;
    bool loops = false;
    std::vector<const Person*> line = FatherLine(family, *subject, &loops);
    // The line still runs from the subject upward here, so resizing drops the oldest men. With
    // five men and `generations` 3, the subject, father and grandfather stay, and after the
    // reversal the grandfather is generation I. The cut has to come before the reversal.
    const bool cut = generations > 0 && line.size() > static_cast<std::size_t>(generations);
    if (cut) line.resize(static_cast<std::size_t>(generations));
    std::reverse(line.begin(), line.end());
    form.paragraphs.push_back(
        Plain(Paragraph::kTitle, "Stamreeks van " + FullName(family, *subject)));
    const Person& top = *line.front();
    // After a cut the top man is simply where the form stops, so neither note about the line's end
    // applies to him.
    if (loops && !cut) {
        // With no circle and no cut, the line stopped because the top man's father was not found.
        // A parents' marriage that does exist can therefore still name the mother, and the note
        // appears only if she is found.
        form.paragraphs.push_back(
            Plain(Paragraph::kNote, "De vaderlijn keert bij " + FullName(family, top) +
                                        " naar zichzelf terug: de koppelingen in de tabellen "
                                        "zijn beschadigd."));
    } else if (const Marriage* m = ParentsMarriage(family, top); !cut && m != nullptr) {
        if (const Person* mother = family.PersonByNumber(m->ma)) {
            form.paragraphs.push_back(Plain(Paragraph::kNote, "De vader van " +
                                                                  FullName(family, top) +
                                                                  " is onbekend; de moeder is " +
                                                                  FullName(family, *mother) + "."));
        }
    }
    NameIndex index;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Person& man = *line[i];
        const std::string numeral = Roman(static_cast<int>(i) + 1);
        index.Add(man.number, numeral);
        std::vector<std::string> parts = LifeEvents(family, man);
        // A man above the last generation shows only the marriage from which the next man was
        // born, so his other marriages are left out. The last man is the subject, who shows all of
        // his marriages.
        if (i + 1 < line.size()) {
            // The marriage that leads to the next generation.
            const Marriage* m = ParentsMarriage(family, *line[i + 1]);
            if (m != nullptr) {
                for (std::string& part : MarriageParts(family, *m, man, index, numeral)) {
                    parts.push_back(std::move(part));
                }
            }
        } else {
            for (const Marriage* m : OwnMarriages(family, man)) {
                for (std::string& part : MarriageParts(family, *m, man, index, numeral)) {
                    parts.push_back(std::move(part));
                }
            }
        }
        const std::string text = JoinParts(parts);
        form.paragraphs.push_back(
            {Paragraph::kPerson,
             {{numeral + ". "}, {FullName(family, man), true}, {ParagraphEnd(text)}}});
    }
    // Read only now, because the loop above keeps adding men and spouses.
    form.index = index.Entries(family);
    return form;
}

}  // namespace family::forms
