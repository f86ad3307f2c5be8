// The whole family as plain values: every record of the six tables, read once per opening of the
// tables, with indexes by number and each person's parents' marriages, own marriages and
// children. Whatever needs more than one person's records at once reads this value.
//
// Texts are Windows-1252, as the readers show them: the columns' full texts without trailing
// blanks; optional columns the tables lack stay empty; a memo that cannot be read holds the
// readers' text for it. Where the tables' OEM text holds characters Windows-1252 lacks (or a memo
// the readers leave unconverted), the record's `exact` holds that text in UTF-8 as well; see
// Utf8Text in family/exact_text.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace family {

// A text of `Record` as the table holds it, in UTF-8, where the Windows-1252 text differs.
template <class Record>
struct ExactText {
    std::string Record::*field = nullptr;
    std::string utf8;
};

// Person and marriage numbers are 1 to 32767 (16-bit record numbers); 0 is no one.
constexpr int kMostNumbers = 32768;
constexpr int32_t kNone = -1;

// An extra fact (table E).
struct Fact {
    int number = 0;  // the person's REFNO as stored (may name no person)
    bool deleted = false;
    int nId = 0;
    std::string wat, bDatum, bPlaats, akte, div;
    std::vector<ExactText<Fact>> exact;
};

// A tombstone record (table T): every one is kept, the readers show a person's first.
struct Tombstone {
    int number = 0;
    bool deleted = false;
    std::string kerkhof, datum, tekst;
    std::vector<ExactText<Tombstone>> exact;
};

// A photo album page (table F); deleted pages are left out, as the album leaves them out.
struct PhotoPage {
    int number = 0;
    int blz = 0;
    std::vector<std::string> fotos, teksten;
    std::string album;
    // For each of `fotos`: the picture file relative to the family folder ('/' between folders,
    // letter case as on disk), "" when there is no such file.
    std::vector<std::string> files;
    std::vector<ExactText<PhotoPage>> exact;  // the album text
    // `teksten` in UTF-8 as the table holds them; empty when they are exact as they are.
    std::vector<std::string> exactTeksten;
};

// A relation record (table R): the person's parents' marriage and one of its own marriages.
struct Relation {
    int number = 0;  // the person's REFNO as stored
    bool deleted = false;
    int ouders = 0;  // the parents' marriage (0: none; negative numbers read as 0)
    int gezin = 0;   // the person's marriage (0: none)
};

// Where a parent link comes from; a link with only one source is a disagreement of the tables.
enum LinkSource : uint8_t {
    kFromRelation = 1u << 0,  // the person's first relation record names it as OUDERS
    kFromKinderen = 1u << 1,  // the marriage's KINDEREN lists the person
    kFromBoth = kFromRelation | kFromKinderen,
};

struct ParentLink {
    int marriage = 0;  // an existing marriage's number
    uint8_t sources = 0;
    bool Agreed() const { return sources == kFromBoth; }
};

struct Person {
    int number = 0;
    bool deleted = false;  // the record carries the deletion mark (the readers still show it)
    std::string voornaam, vv, naam, mv, gDatum, gPlaats, gebAkte, sDatum, sPlaats, overlAkte;
    std::string div;  // the memo, or the readers' text for a memo that cannot be read
    std::string doku, foto, dDatum, dPlaats, dMemo;
    std::string fotoFile;  // FOTO's file, as for a page's pictures
    std::vector<ExactText<Person>> exact;

    // Positions in Family's record lists, in table order.
    std::vector<int32_t> tombstones, facts, pages, relations;

    // The parents' marriages: the first relation record's OUDERS and every marriage whose
    // KINDEREN lists the person, the OUDERS one first, then in marriage number order.
    std::vector<ParentLink> parents;
    // Own marriages (numbers): those the relation records name, in their order, then those
    // naming the person as PA or MA that no relation record names, in number order.
    std::vector<int> marriages;
    // Children (numbers): the children of each marriage with the person as PA or MA, marriage
    // by marriage in `marriages` order, each child once.
    std::vector<int> children;
};

struct Marriage {
    int number = 0;
    bool deleted = false;
    int pa = 0, ma = 0;  // as stored; negative numbers read as 0
    std::string hDatum, hPlaats, huwAkte, ontbonden;
    // KINDEREN's numbers in order, as written: pieces between commas that are whole numbers
    // once the blanks around them are taken off (one too large for 32 bits reads as 0; numbers
    // outside 1 to 32767 name no one).
    std::vector<int> kinderen;
    std::string div;
    std::string oDatum, oPlaats, oMemo;
    std::vector<ExactText<Marriage>> exact;

    // The children (numbers of existing persons): KINDEREN's in order, then those whose first
    // relation record alone names this marriage, in number order; each once.
    std::vector<int> children;
};

// One way in which the tables disagree about a link, named for exports and notes.
struct Disagreement {
    enum Kind : uint8_t {
        // The person's first relation record names `marriage` as OUDERS, KINDEREN does not list
        // the person.
        kOudersNotInKinderen,
        // `marriage`'s KINDEREN lists the person, the first relation record does not name it.
        kKinderenWithoutOuders,
        // OUDERS names a marriage that is not in the marriages table.
        kUnknownOuders,
        // KINDEREN lists a number with no person.
        kUnknownChild,
        // A relation record's GEZIN names a marriage that is not in the marriages table.
        kUnknownGezin,
        // PA or MA names a number with no person.
        kUnknownSpouse,
        // A relation record names a number with no person.
        kRelationWithoutPerson,
    };
    Kind kind{};
    int person = 0;  // the person's number (the unknown number for kUnknownChild/kUnknownSpouse)
    int marriage = 0;
};

struct Family {
    // In REFNO order, one for each number: the first record with it, as the readers take it.
    // Records numbered below 1 or above 32767 are left out.
    std::vector<Person> persons;
    std::vector<Marriage> marriages;
    // Every record of the tables, in their index (REFNO) order.
    std::vector<Relation> relations;
    std::vector<Tombstone> tombstones;
    std::vector<Fact> facts;
    std::vector<PhotoPage> pages;
    std::vector<Disagreement> disagreements;

    // By number (kMostNumbers entries once read): the position in `persons` / `marriages`, or
    // kNone.
    std::vector<int32_t> personIndex, marriageIndex;

    // The persons table has the later columns VV, D_DATUM, D_PLAATS and D_MEMO: the readers show
    // the prefix only then.
    bool prefixColumns = false;

    // The reading stopped before the end (a progress callback asked it to).
    bool stopped = false;

    const Person* PersonByNumber(int n) const {
        return n > 0 && n < static_cast<int>(personIndex.size()) && personIndex[n] != kNone
                   ? &persons[static_cast<std::size_t>(personIndex[n])]
                   : nullptr;
    }
    const Marriage* MarriageByNumber(int n) const {
        return n > 0 && n < static_cast<int>(marriageIndex.size()) && marriageIndex[n] != kNone
                   ? &marriages[static_cast<std::size_t>(marriageIndex[n])]
                   : nullptr;
    }
};

}  // namespace family
