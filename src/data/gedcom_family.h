// The whole family as plain values for the GEDCOM export: every person, marriage, relation,
// tombstone, extra fact and photo page, read in one walk over each table in REFNO order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace data {

class TDataModule1;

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

// Reads the family from the open table set. Texts are the columns' full texts (trailing blanks
// removed); optional columns that the tables lack stay empty; an unreadable memo gets the
// readers' replacement text. `progress`(done, total) counts the persons and marriages records
// read; when it returns false the reading stops and the family read so far is returned.
GedcomFamily ReadGedcomFamily(TDataModule1& dm,
                              const std::function<bool(int done, int total)>& progress = {});

}  // namespace data
