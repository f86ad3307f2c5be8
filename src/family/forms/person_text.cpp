/*
 * Turns the raw columns of a person or marriage into the Dutch phrases that the forms print.
 * Column text loses its surrounding blanks and is glued together word by word, so an empty column
 * leaves no double blank and an event without place and date becomes an empty string. Empty
 * strings mean "nothing known": LifeEvents drops them and JoinParts skips them before ParagraphEnd
 * closes the sentence. The functions keep no state between calls; those that look up marriages
 * skip numbers that the family does not know.
 */
#include "family/forms/person_text.h"

#include <string_view>

namespace family::forms {

namespace {

// Strips blanks and tabs only, at both ends. The result points into the caller's characters, so it
// may not outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

void AddWord(std::string& text, std::string_view word) {
    word = Trim(word);
    if (word.empty()) return;
    if (!text.empty()) text += ' ';
    text += word;
}

// The vv column counts only when the family's table has prefix columns; otherwise the prefix is
// empty, whatever the field holds.
std::string Prefix(const Family& family, const Person& person) {
    return family.prefixColumns ? std::string(Trim(person.vv)) : std::string();
}

// The label appears only when place or date has text: "geb." with "Ommen" and no date gives "geb.
// Ommen", and with neither gives "", which callers take as an unknown event.
std::string Event(const char* label, std::string_view place, std::string_view date) {
    std::string text;
    AddWord(text, place);
    AddWord(text, date);
    return text.empty() ? text : std::string(label) + " " + text;
}

}  // namespace

std::string FullName(const Family& family, const Person& person) {
    std::string name;
    AddWord(name, person.voornaam);
    AddWord(name, Prefix(family, person));
    AddWord(name, person.naam);
    return name.empty() ? "N.N." : name;
}

std::string GivenNames(const Family& family, const Person& person) {
    const std::string_view given = Trim(person.voornaam);
    return given.empty() ? FullName(family, person) : std::string(given);
}

// Surname first, with the prefix behind the given names, so that "van Wijk" sorts under Wijk.
// Without a surname "Jan" becomes "N.N., Jan", and without any name only "N.N." is left.
std::string IndexName(const Family& family, const Person& person) {
    std::string rest;
    AddWord(rest, person.voornaam);
    AddWord(rest, Prefix(family, person));
    const std::string_view surname = Trim(person.naam);
    if (surname.empty()) return rest.empty() ? "N.N." : "N.N., " + rest;
    return rest.empty() ? std::string(surname) : std::string(surname) + ", " + rest;
}

// Compares letter for letter after trimming, so case counts. Two persons who both lack surname and
// prefix compare as equal.
bool SameSurname(const Family& family, const Person& a, const Person& b) {
    return Trim(a.naam) == Trim(b.naam) && Prefix(family, a) == Prefix(family, b);
}

Sex SexOf(const Family& family, const Person& person) {
    // The first character that is not a blank decides. Any other letter than M or V ends the loop,
    // and the marriages below are asked instead.
    for (const char c : person.mv) {
        if (c == ' ') continue;
        if (c == 'M' || c == 'm') return Sex::kMan;
        if (c == 'V' || c == 'v') return Sex::kVrouw;
        break;
    }
    for (const int number : person.marriages) {
        const Marriage* m = family.MarriageByNumber(number);
        if (m == nullptr) continue;
        // A marriage that names the person as both partners tells nothing about the sex, so both
        // sides are tested and the search goes on to the next one.
        if (m->pa == person.number && m->ma != person.number) return Sex::kMan;
        if (m->ma == person.number && m->pa != person.number) return Sex::kVrouw;
    }
    return Sex::kOnbekend;
}

std::string ChildWord(Sex sex) {
    switch (sex) {
        case Sex::kMan:
            return "zoon";
        case Sex::kVrouw:
            return "dochter";
        case Sex::kOnbekend:
            break;
    }
    return "kind";
}

std::vector<std::string> LifeEvents(const Family& family, const Person& person) {
    std::vector<std::string> events;
    auto add = [&](std::string event) {
        if (!event.empty()) events.push_back(std::move(event));
    };
    add(Event("geb.", person.gPlaats, person.gDatum));
    add(Event("ged.", person.dPlaats, person.dDatum));
    add(Event("ovl.", person.sPlaats, person.sDatum));
    // The readers show a person's first tombstone.
    if (!person.tombstones.empty()) {
        // A negative position turns into a huge value in this cast, so the single bounds check
        // below rejects it too.
        const auto at = static_cast<std::size_t>(person.tombstones.front());
        if (at < family.tombstones.size()) {
            add(Event("begr.", family.tombstones[at].kerkhof, family.tombstones[at].datum));
        }
    }
    return events;
}

std::string MarriageEvent(const Marriage& marriage, const std::string& label) {
    return Event(label.c_str(), marriage.hPlaats, marriage.hDatum);
}

std::vector<const Marriage*> OwnMarriages(const Family& family, const Person& person) {
    std::vector<const Marriage*> marriages;
    for (const int number : person.marriages) {
        if (const Marriage* m = family.MarriageByNumber(number)) marriages.push_back(m);
    }
    return marriages;
}

std::string MarriageLabel(const Family& family, const Person& person, const Marriage& marriage,
                          const std::string& word) {
    // Numbering runs over the marriages found in the table, not over the person's raw list: with
    // numbers 7, 8, 9 and 8 missing, 9 is "tr. 2e".
    const std::vector<const Marriage*> marriages = OwnMarriages(family, person);
    if (marriages.size() < 2) return word;
    for (std::size_t i = 0; i < marriages.size(); ++i) {
        // Compares addresses, so `marriage` must be the family's own record; a copy would match
        // nothing and get the bare word.
        if (marriages[i] == &marriage) return word + " " + std::to_string(i + 1) + "e";
    }
    return word;
}

const Marriage* ParentsMarriage(const Family& family, const Person& person) {
    return person.parents.empty() ? nullptr
                                  : family.MarriageByNumber(person.parents.front().marriage);
}

const Person* SpouseIn(const Family& family, const Marriage& marriage, int person) {
    // When `person` is neither partner, this yields pa. When the marriage names the person twice,
    // the next line gives no spouse.
    const int other = marriage.pa == person ? marriage.ma : marriage.pa;
    return other == person ? nullptr : family.PersonByNumber(other);
}

bool HasChildren(const Family& family, const Person& person) {
    for (const int number : person.marriages) {
        const Marriage* m = family.MarriageByNumber(number);
        if (m != nullptr && !m->children.empty()) return true;
    }
    return false;
}

std::vector<std::string> ChildNotes(const Person& child, int marriage) {
    std::vector<std::string> notes;
    std::string others;
    // The link to `marriage` itself is noted only if the relation record is its sole source. Links
    // to other marriages are gathered into one note, such as "12, 15".
    for (const ParentLink& link : child.parents) {
        if (link.marriage == marriage) {
            if (link.sources == kFromRelation) {
                notes.push_back("alleen de relatiegegevens noemen dit kind bij dit huwelijk");
            }
            continue;
        }
        others += (others.empty() ? "" : ", ") + std::to_string(link.marriage);
    }
    if (!others.empty()) notes.push_back("ook genoemd als kind van huwelijk " + others);
    return notes;
}

std::string JoinParts(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // Empty parts must go before front() is read below, and they would otherwise leave a stray
        // ", ". For example "geb. Ommen", "" and "(x)" give "geb. Ommen (x)".
        if (part.empty()) continue;
        // A remark in parentheses belongs to what it follows.
        if (!text.empty()) text += part.front() == '(' ? " " : ", ";
        text += part;
    }
    return text;
}

std::string ParagraphEnd(const std::string& text) {
    if (text.empty()) return ".";
    return (text.front() == '(' ? " " : ", ") + text + ".";
}

}  // namespace family::forms
