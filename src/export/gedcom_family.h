// The family as the GEDCOM export sees it, taken from the one family read (family::Family):
// each person with all its tombstones, its extra facts, photo pages and relation records. Texts
// are UTF-8 exactly as the tables hold them (family::Utf8Text), with the control characters
// GEDCOM forbids made blanks and named in `textNotes`; names are one line.
#pragma once

#include <string>
#include <vector>

#include "family/family.h"
#include "family/living.h"

namespace exporting {

struct GedcomFact {  // an extra fact (table E)
    std::string wat, bDatum, bPlaats, akte, div;
    int nId = 0;
    bool deleted = false;
};

struct GedcomPage {  // a photo album page (table F, deleted pages left out)
    int blz = 0;
    std::vector<std::string> fotos, teksten;
    std::string album;
    // For each of `fotos`: the picture file relative to the family folder ('/' between folders,
    // letter case as on disk), "" when there is no such file.
    std::vector<std::string> files;
};

struct GedcomTombstone {  // a tombstone record (table T)
    std::string kerkhof, datum, tekst;
    bool deleted = false;
};

struct GedcomPerson {
    int refno = 0;
    bool deleted = false;  // the record carries the deletion mark
    // Possibly living (family/living.h) on the export's day; false when the export writes
    // everyone in full.
    bool living = false;
    std::string voornaam, vv, naam, mv, gDatum, gPlaats, gebAkte, sDatum, sPlaats, overlAkte;
    std::string div;  // the memo, or the readers' text for a memo that cannot be read
    std::string doku, foto, dDatum, dPlaats, dMemo;
    std::string fotoFile;    // FOTO's file as for a page's pictures
    bool tombstone = false;  // the first tombstone record of the person, as the readers show it
    std::string kerkhof, grafDatum, grafTekst;
    std::vector<GedcomTombstone> tombstones;  // every tombstone record, in table order
    std::vector<GedcomFact> facts;
    std::vector<GedcomPage> pages;
    // Relation records (table R) in index order: the parents' marriage of the first one, the
    // GEZIN of each (0: no marriage).
    bool hasRelation = false;
    int ouders = 0;
    std::vector<int> gezinnen;
    // The columns whose forbidden control characters became blanks, one note each.
    std::vector<std::string> textNotes;
};

struct GedcomMarriage {
    int refno = 0;
    bool deleted = false;
    int pa = 0, ma = 0;
    std::string hDatum, hPlaats, huwAkte, ontbonden;
    std::vector<int> kinderen;  // KINDEREN's whole numbers, in order
    std::string div;
    std::string oDatum, oPlaats, oMemo;
    std::vector<std::string> textNotes;
};

struct GedcomFamily {
    // In REFNO order, one for each number (the first record with a number, as the readers take
    // it); numbers below 1 are left out.
    std::vector<GedcomPerson> persons;
    std::vector<GedcomMarriage> marriages;
};

// Who counts as possibly living: nobody unless `choice` is other than kFull.
struct LivingRule {
    family::LivingChoice choice = family::LivingChoice::kFull;
    family::CivilDay today;
};

// The persons and marriages of `family` in its order, with what the export writes of each.
GedcomFamily GedcomView(const family::Family& family, const LivingRule& living = {});
// The same from a family no longer needed: its texts move into the view where they can.
GedcomFamily GedcomView(family::Family&& family, const LivingRule& living = {});

// The note for a column whose forbidden control characters became blanks.
std::string ControlCharacterNote(const char* column, int count);

}  // namespace exporting
