/*
 * Generates persons from a single random stream and returns the table, memo and index as bytes,
 * which WritePersonsTable puts on disk. For each person the memo is added first, because the
 * record stores its block number, and the index is built last from the finished table. Adding or
 * removing a draw changes the values drawn after it, so even a small edit alters the data for a
 * given seed.
 */
#include "korvelgen/persons_table.h"

#include <random>

namespace korvelgen {
namespace {

// The sizes of these lists are repeated as plain numbers in the Below calls, so a list that
// shrinks needs its bound lowered too.
const char* const kMen[] = {"Jan",    "Pieter", "Hendrik", "Cornelis", "Willem", "Johannes",
                            "Gerrit", "Noël",   "Daniël",  "Jacobus",  "Dirk",   "Teunis",
                            "Arie",   "Klaas",  "Maarten", "Joël"};
const char* const kWomen[] = {
    "Geertruida", "Maria",    "Anna",       "Johanna", "Chloë",    "Zoë",     "Cornelia", "Aaltje",
    "Neeltje",    "Hendrika", "Wilhelmina", "Noëlle",  "Liësbeth", "Grietje", "Ariënne",  "Eva"};
const char* const kSurnames[] = {"Korvel", "Bakker", "Visser",    "Smit",   "Meijer", "Brouwer",
                                 "Dekker", "Jansen", "Hoogeveen", "Mulder", "Boër",   "Kuipers"};
// Four of the eight are blank, so about half the persons get no prefix.
const char* const kPrefixes[] = {"", "", "", "van", "van der", "de", "ter", ""};
const char* const kPlaces[] = {"Zwolle",     "Kampen",       "Deventer", "Hasselt",
                               "Genemuiden", "IJsselmuiden", "Zalk",     "Wijhe",
                               "Olst",       "Heino",        "Dalfsen",  "Ommen"};

// Uses the generator with a plain remainder because the standard fixes the output of mt19937 but
// not that of its distributions. `n` must be above zero.
struct Rng {
    std::mt19937 gen;
    explicit Rng(uint32_t seed) : gen(seed) {}
    int Below(int n) { return static_cast<int>(gen() % static_cast<uint32_t>(n)); }
};

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// About one date in six is approximate, one in six is blank and the rest are exact. Days stop at
// 28 so that they exist in every month, and the longest form just fills the 10-character columns.
std::string DateText(Rng& rng, int year) {
    switch (rng.Below(6)) {
        case 0:
            return "ca. " + std::to_string(year);
        case 1:
            return "";
        default:
            return TwoDigits(1 + rng.Below(28)) + "-" + TwoDigits(1 + rng.Below(12)) + "-" +
                   std::to_string(year);
    }
}

}  // namespace

// MakePersonsTable lists its values by position, so a column added or moved here needs the same
// change there. REFNO is four digits wide, which limits it to 9999.
std::vector<FieldSpec> PersonsFields() {
    return {{"REFNO", 'N', 4, 0},     {"VOORNAAM", 'C', 25, 0}, {"VV", 'C', 10, 0},
            {"NAAM", 'C', 30, 0},     {"MV", 'C', 1, 0},        {"G_DATUM", 'C', 10, 0},
            {"G_PLAATS", 'C', 20, 0}, {"S_DATUM", 'C', 10, 0},  {"S_PLAATS", 'C', 20, 0},
            {"DIV", 'M', 10, 0},      {"GEB_AKTE", 'N', 4, 0},  {"OVERL_AKTE", 'N', 4, 0},
            {"DOKU", 'C', 240, 0},    {"FOTO", 'C', 240, 0},    {"D_DATUM", 'C', 10, 0},
            {"D_PLAATS", 'C', 25, 0}, {"D_MEMO", 'C', 100, 0}};
}

// G_DATUM is a character field, so its tag sorts as text: blanks first, then exact dates by day,
// then the "ca." ones. Values of `extra` above 4 add no more tags.
std::vector<TagSpec> PersonsTags(int extra) {
    std::vector<TagSpec> tags = {FieldTag("REFNO", "REFNO"), FieldTag("VOORNAAM", "VOORNAAM"),
                                 FieldTag("NAAM", "NAAM"), FieldTag("G_DATUM", "G_DATUM")};
    const char* const more[] = {"S_DATUM", "G_PLAATS", "S_PLAATS", "MV"};
    for (int i = 0; i < extra && i < 4; ++i) tags.push_back(FieldTag(more[i], more[i]));
    return tags;
}

PersonsTable MakePersonsTable(int count, uint32_t seed, int memoBytes, int extraTags) {
    Rng rng(seed);
    TableSpec spec;
    spec.version = 0x8B;
    spec.fields = PersonsFields();
    spec.productionIndex = true;
    DbfWriter table(spec);
    MemoWriter memo(MemoLayout::Dbase4, 512);
    for (int refno = 1; refno <= count; ++refno) {
        const bool man = rng.Below(2) == 0;
        const std::string first = man ? kMen[rng.Below(16)] : kWomen[rng.Below(16)];
        const std::string second = man ? kMen[rng.Below(16)] : kWomen[rng.Below(16)];
        // Birth years rise with the number: person 400 of 800 gets 1650 + 185, plus 0 to 9, so
        // 1835 to 1844.
        const int born = 1650 + (refno * 370 / std::max(count, 1)) + rng.Below(10);
        // Everyone born before 1940 has died; of the later ones, about a third.
        const bool died = born < 1940 || rng.Below(3) == 0;
        std::string div;
        if (memoBytes > 0) {
            // A given size replaces the random texts, so every person then has a memo of exactly
            // that many bytes.
            div = std::string(static_cast<std::size_t>(memoBytes), 'x');
            for (int i = 0; i < memoBytes; i += 37) div[static_cast<std::size_t>(i)] = 'e';
        } else if (rng.Below(3) == 0) {
            div = "Landbouwer te " + std::string(kPlaces[rng.Below(12)]) + ".\r" +
                  "Lidmaat van de Hervormde kerk.\rVermeld in het doopboek als " + first + ".";
        }
        // Without a memo the field stays blank and no block is used.
        const std::string block = div.empty() ? "" : std::to_string(memo.Add(Ansi(div)));
        // The values follow the order of PersonsFields. A death falls 20 to 89 years after birth,
        // but its date can still come out blank.
        table.AddRecord(
            {std::to_string(refno), Ansi(first + (rng.Below(3) == 0 ? " " + second : "")),
             kPrefixes[rng.Below(8)], Ansi(kSurnames[rng.Below(12)]), man ? "M" : "V",
             DateText(rng, born), Ansi(kPlaces[rng.Below(12)]),
             died ? DateText(rng, born + 20 + rng.Below(70)) : "",
             died ? Ansi(kPlaces[rng.Below(12)]) : "", block, std::to_string(rng.Below(500)),
             died ? std::to_string(rng.Below(500)) : "", "",
             rng.Below(8) == 0 ? "Fotos\\persoon" + std::to_string(refno) + ".jpg" : "", "", "",
             ""},
            rng.Below(200) == 0);
    }
    return {table.Bytes(), memo.Bytes(), BuildMdx(table, PersonsTags(extraTags))};
}

// The three parts must come from the same MakePersonsTable call, as records point to memo blocks
// and the index to record numbers.
void WritePersonsTable(const std::string& dir, const PersonsTable& persons) {
    WriteFile(dir + "/KORVELP.dbf", persons.table);
    WriteFile(dir + "/KORVELP.dbt", persons.memo);
    WriteFile(dir + "/KORVELP.mdx", persons.index);
}

}  // namespace korvelgen
