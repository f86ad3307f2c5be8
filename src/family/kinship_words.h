// The Dutch words of kinship: what person B is of person A, by B's sex. Texts are
// Windows-1252 (they are plain ASCII).
#pragma once

#include <string>

namespace family {

enum class Sex { Man, Vrouw, Onbekend };

// "M" is a man, "V" a woman (either letter case, blanks around ignored); anything else unknown.
Sex SexFromMV(const std::string& mv);

// B is an ancestor of A, `g` generations up (g >= 1): vader, grootvader, ..., stamvader,
// edelvader; past the last prefix "voorvader in de 33ste generatie".
std::string AncestorWord(int g, Sex sex);

// B is a descendant of A, `g` generations down (g >= 1): zoon, kleinzoon, achterkleinzoon,
// achterachterkleinzoon, then "afstammeling in de 5de generatie".
std::string DescendantWord(int g, Sex sex);

// The Dutch ordinal as written with digits: 5de, 8ste, 20ste, 101ste, 102de.
std::string OrdinalDigits(int n);

// What the persons beside a blood relation are, for the words that name them.
struct BloodWordContext {
    Sex b = Sex::Onbekend;
    // ga >= 6, gb == 1: the ancestor of A whose brother or sister B is.
    Sex ancestor = Sex::Onbekend;
    // ga == 1, gb >= 4: A's brother or sister that B descends from.
    Sex sibling = Sex::Onbekend;
};

// The word for B when the nearest common ancestor is `ga` generations up from A and `gb` up from
// B; `half`: the top is one person, not a couple (it only changes the word of siblings).
std::string BloodWord(int ga, int gb, bool half, const BloodWordContext& context);

// The in-law words.
std::string SpouseWord(Sex sex);        // echtgenoot / echtgenote
std::string ParentInLawWord(Sex sex);   // schoonvader / schoonmoeder
std::string ChildInLawWord(Sex sex);    // schoonzoon / schoondochter
std::string SiblingInLawWord(Sex sex);  // zwager / schoonzus
std::string StepParentWord(Sex sex);    // stiefvader / stiefmoeder
std::string StepChildWord(Sex sex);     // stiefzoon / stiefdochter

inline constexpr const char* kSamePerson = "dezelfde persoon";
inline constexpr const char* kNotRelated = "Geen verwantschap gevonden";

}  // namespace family
