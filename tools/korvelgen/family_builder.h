// Writer of whole family table sets (persons, marriages, relations, tombstones, extra facts,
// photo pages, each with memo file and production index), for the sample family, the test
// families and the large benchmark family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvelgen {

struct PersonRecord {
    int refno = 0;
    std::string voornaam, vv, naam, mv, gDatum, gPlaats, sDatum, sPlaats;
    std::string div;  // personal memo ("" for none)
    int gebAkte = 0, overlAkte = 0;
    std::string doku, foto, dDatum, dPlaats, dMemo;
    bool deleted = false;
};

struct MarriageRecord {
    int refno = 0;
    int pa = 0, ma = 0;
    std::string hDatum, hPlaats;
    int huwAkte = 0;
    std::string ontbonden;
    std::string kinderen;  // as stored: "12,15"
    std::string div;
    std::string oDatum, oPlaats, oMemo;
    bool deleted = false;
};

struct RelationRecord {
    int refno = 0;
    int ouders = 0;
    int gezin = 0;
    bool deleted = false;
};

struct TombstoneRecord {
    int refno = 0;
    std::string tekst, kerkhof, datum;
    bool deleted = false;
};

struct ExtraRecord {
    int refno = 0;
    int nId = 0;
    std::string wat, bDatum, bPlaats, akte, div;
    bool deleted = false;
};

struct PhotoPage {
    int refno = 0;
    int blz = 0;
    std::string album, fotos, teksten;  // memo texts, lines separated by CR LF
    bool deleted = false;
};

// How a test family deviates from a sound table set.
struct FamilyOptions {
    bool withOptionalColumns = true;  // DOKU, FOTO and the D columns; the O columns
    bool withTombstoneDate = true;    // DATUM of the tombstone table
    bool damageExtraTable = false;    // the extra-facts table's version byte broken
    bool damagePhotoTable = false;    // the photo table's version byte broken
    std::string omitTable;            // a letter whose table is not written ("R", ...)
    std::string shortMemoTables;      // letters whose memo file is cut shorter than its header
    std::string noIndexFlagTables;    // letters whose header says no production index
    // Memo blocks of these persons' DIV point outside the memo file (refnos).
    std::vector<int> damagedPersonMemos;
    std::vector<int> damagedMarriageMemos;
};

struct Family {
    std::vector<PersonRecord> persons;
    std::vector<MarriageRecord> marriages;
    std::vector<RelationRecord> relations;  // in record order
    std::vector<TombstoneRecord> tombstones;
    std::vector<ExtraRecord> extras;
    std::vector<PhotoPage> photos;
};

// Writes the set PREFIX{P,G,R,T,E,F}.dbf with .dbt and .mdx files into `dir`. Texts are given
// as UTF-8 and stored in code page 850.
void WriteFamily(const std::string& dir, const std::string& prefix, const Family& family,
                 const FamilyOptions& options = {});

// The most persons a family can hold: the persons' number REFNO is N 4.0.
constexpr int kMostPersons = 9999;

// The fictional Korvel family over about ten generations (1650-2020), `target` persons (at
// least the first couple), from a fixed seed. Throws std::invalid_argument for a target above
// kMostPersons: their numbers would not fit REFNO.
Family MakeKorvelFamily(int target, uint32_t seed);

// Sample pictures for the "Fotos" folder: `count` JPEG files, some with a comment; returns
// their names.
std::vector<std::string> WriteSamplePictures(const std::string& folder, int count);

}  // namespace korvelgen
