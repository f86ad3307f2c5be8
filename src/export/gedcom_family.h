// The family as the GEDCOM export sees it: each person with its first tombstone, its extra
// facts, photo pages and relation records, taken from the one family read (family::Family).
#pragma once

#include <string>
#include <vector>

#include "family/family.h"

namespace exporting {

struct GedcomFact {  // an extra fact (table E)
    std::string wat, bDatum, bPlaats, akte, div;
    int nId = 0;
};

struct GedcomPage {  // a photo album page (table F, deleted pages left out)
    int blz = 0;
    std::vector<std::string> fotos, teksten;
    std::string album;
    // For each of `fotos`: the picture file relative to the family folder ('/' between folders,
    // letter case as on disk), "" when there is no such file.
    std::vector<std::string> files;
};

struct GedcomPerson {
    int refno = 0;
    std::string voornaam, vv, naam, mv, gDatum, gPlaats, gebAkte, sDatum, sPlaats, overlAkte;
    std::string div;  // the memo, or the readers' text for a memo that cannot be read
    std::string doku, foto, dDatum, dPlaats, dMemo;
    std::string fotoFile;    // FOTO's file as for a page's pictures
    bool tombstone = false;  // the first tombstone record of the person
    std::string kerkhof, grafDatum, grafTekst;
    std::vector<GedcomFact> facts;
    std::vector<GedcomPage> pages;
    // Relation records (table R) in index order: the parents' marriage of the first one, the
    // GEZIN of each (0: no marriage).
    bool hasRelation = false;
    int ouders = 0;
    std::vector<int> gezinnen;
};

struct GedcomMarriage {
    int refno = 0;
    int pa = 0, ma = 0;
    std::string hDatum, hPlaats, huwAkte, ontbonden;
    std::vector<int> kinderen;  // KINDEREN's whole numbers, in order
    std::string div;
    std::string oDatum, oPlaats, oMemo;
};

struct GedcomFamily {
    // In REFNO order, one for each number (the first record with a number, as the readers take
    // it); numbers below 1 are left out.
    std::vector<GedcomPerson> persons;
    std::vector<GedcomMarriage> marriages;
};

// The persons and marriages of `family` in its order, with what the export writes of each.
GedcomFamily GedcomView(const family::Family& family);

}  // namespace exporting
