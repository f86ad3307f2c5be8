// The texts the forms write of a person and a marriage: names, events as the tables hold them
// ("geb. Ommen 12-03-1650"), and whose child a person is. Unknown data gives no text.
#pragma once

#include <string>
#include <vector>

#include "family/family.h"

namespace family::forms {

enum class Sex { kMan, kVrouw, kOnbekend };

// The full name: given names, prefix (for a table with the prefix columns) and surname;
// "N.N." when all are empty.
std::string FullName(const Family& family, const Person& person);
// The given names, or the full name when there are none.
std::string GivenNames(const Family& family, const Person& person);
// The name as the index writes it: "Wijk, Cornelia van".
std::string IndexName(const Family& family, const Person& person);
// Whether both have the same prefix and surname.
bool SameSurname(const Family& family, const Person& a, const Person& b);

// From MV, else from the person's place (PA or MA) in an own marriage.
Sex SexOf(const Family& family, const Person& person);
// "zoon", "dochter" or "kind".
std::string ChildWord(Sex sex);

// The person's events, each "label place date" ("geb. Ommen 12-03-1650", "ged. …", "ovl. …",
// "begr. …"), those the tables know.
std::vector<std::string> LifeEvents(const Family& family, const Person& person);
// "tr. Ommen 26-08-1674", "" when the marriage has neither place nor date; `label` replaces
// "tr.".
std::string MarriageEvent(const Marriage& marriage, const std::string& label = "tr.");

// The marriages of the person that are in the marriages table, in the person's order.
std::vector<const Marriage*> OwnMarriages(const Family& family, const Person& person);
// "tr." for a person's only marriage, "tr. 2e" for the second of several (`word` replaces
// "tr.").
std::string MarriageLabel(const Family& family, const Person& person, const Marriage& marriage,
                          const std::string& word = "tr.");

// The marriage that gives the person's father and mother: the relation record's parents'
// marriage, else the first whose KINDEREN lists the person; nullptr for none.
const Marriage* ParentsMarriage(const Family& family, const Person& person);
// The spouse in `marriage` of `person` (nullptr when unknown).
const Person* SpouseIn(const Family& family, const Marriage& marriage, int person);
// Whether some own marriage of the person has children.
bool HasChildren(const Family& family, const Person& person);

// Notes on damaged links of a child: named as the child of several marriages, or named by a
// relation record alone as a child of `marriage` (0: no marriage in view).
std::vector<std::string> ChildNotes(const Person& child, int marriage);

// `parts` joined by ", "; a part in parentheses follows the one before it after a blank.
std::string JoinParts(const std::vector<std::string>& parts);
// What follows a paragraph's name: ", " and `text` (a blank before a part in parentheses) and a
// full stop; only the full stop for no text.
std::string ParagraphEnd(const std::string& text);

}  // namespace family::forms
