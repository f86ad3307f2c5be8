// The fictional Korvel family: a founding couple around 1650 and their descendants over about
// ten generations, with in-laws, remarriages, unmarried persons, memos, tombstones, extra facts
// and photo pages. Deterministic for a seed.
#include <algorithm>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>

#include "korvelgen/family_builder.h"

namespace korvelgen {
namespace {

// Pick takes a random number modulo the list length, so adding or removing an entry changes the
// family that a given seed produces. The accented names put letters outside ASCII into the tables.
const char* const kMen[] = {"Jan",    "Pieter", "Hendrik", "Cornelis", "Willem", "Johannes",
                            "Gerrit", "Noël",   "Daniël",  "Jacobus",  "Dirk",   "Teunis",
                            "Arie",   "Klaas",  "Maarten", "Joël",     "Evert",  "Albert"};
const char* const kWomen[] = {"Geertruida", "Maria",    "Anna",      "Johanna", "Chloë",
                              "Zoë",        "Cornelia", "Aaltje",    "Neeltje", "Hendrika",
                              "Wilhelmina", "Noëlle",   "Liësbeth",  "Grietje", "Ariënne",
                              "Eva",        "Mariëtte", "Dieuwertje"};
const char* const kSurnames[] = {"Bakker", "Visser",    "Smit",   "Meijer", "Brouwer", "Dekker",
                                 "Jansen", "Hoogeveen", "Mulder", "Boër",   "Kuipers", "Bosch",
                                 "Berg",   "Veen",      "Heuvel", "Wijk"};
const char* const kPrefixes[] = {"van", "van der", "de", "ter", "van den", "te"};
// The photo page texts index this list modulo 16, so it must keep at least 16 entries.
const char* const kPlaces[] = {
    "Zwolle", "Kampen", "Deventer", "Hasselt", "Genemuiden", "IJsselmuiden", "Zalk",      "Wijhe",
    "Olst",   "Heino",  "Dalfsen",  "Ommen",   "Hattem",     "Raalte",       "Steenwijk", "Meppel"};
const char* const kFacts[] = {"Doop",
                              "Belijdenis",
                              "Beroep: landbouwer",
                              "Beroep: smid",
                              "Beroep: onderwijzer",
                              "Emigratie naar Amerika",
                              "Militaire dienst",
                              "Verhuizing",
                              "Lidmaat Hervormde kerk"};

// The single source of randomness. Each draw moves the generator on, so adding, removing or
// reordering a draw changes everything generated after it.
struct Rng {
    std::mt19937 gen;
    explicit Rng(uint32_t seed) : gen(seed) {}
    // Gives 0 to n - 1; n must be above 0. A plain remainder is used because the standard fixes
    // the numbers of mt19937 but not the results of the library distributions.
    int Below(int n) { return static_cast<int>(gen() % static_cast<uint32_t>(n)); }
    // Chance(30) is true for the draws 0 to 29 out of 0 to 99.
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }
};

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Of 100 draws, 8 give an approximate date such as "ca. 1700", 4 give no date and 88 a full one.
// Days stop at 28, so the date exists in each month.
std::string Date(Rng& rng, int year) {
    const int r = rng.Below(100);
    if (r < 8) return "ca. " + std::to_string(year);
    if (r < 12) return "";
    return Two(1 + rng.Below(28)) + "-" + Two(1 + rng.Below(12)) + "-" + std::to_string(year);
}

// Holds the growing family with three side lists indexed by person number. The lists grow in step
// with the persons, which is what makes indexing by refno valid.
struct Builder {
    Rng rng;
    Family family;
    int target;
    std::vector<int> ouders;                 // by refno: parents' marriage
    std::vector<std::vector<int>> gezinnen;  // by refno: own marriages
    std::vector<int> born;                   // by refno: year of birth

    Builder(int t, uint32_t seed) : rng(seed), target(t) {
        // Person numbers start at 1, so slot 0 of each list is filled with a placeholder.
        ouders.push_back(0);
        gezinnen.emplace_back();
        born.push_back(0);
    }

    // Adds one person with any tombstone and extra facts and returns the new number. Numbers
    // follow the position, so person n is persons[n - 1]. parents is a marriage number, or 0 for
    // founders and in-laws.
    int AddPerson(bool man, const std::string& surname, const std::string& prefix, int year,
                  int parents) {
        PersonRecord p;
        p.refno = static_cast<int>(family.persons.size()) + 1;
        p.voornaam = man ? rng.Pick(kMen) : rng.Pick(kWomen);
        if (rng.Chance(30)) {
            const std::string second = man ? rng.Pick(kMen) : rng.Pick(kWomen);
            // A second name equal to the first is dropped, so "Jan Jan" does not occur.
            if (second != p.voornaam) p.voornaam += " " + second;
        }
        p.vv = prefix;
        p.naam = surname;
        p.mv = man ? "M" : "V";
        p.gDatum = Date(rng, year);
        p.gPlaats = rng.Chance(90) ? rng.Pick(kPlaces) : "";
        p.gebAkte = rng.Chance(70) ? 1 + rng.Below(900) : 0;
        // The age at death is 1 to 90 years. The death is recorded only if it falls before 2020,
        // and for those born from 1930 on only in 40 of 100 cases; the rest have no date of death.
        const int death = year + 1 + rng.Below(90);
        if (death < 2020 && (year < 1930 || rng.Chance(40))) {
            p.sDatum = Date(rng, death);
            p.sPlaats = rng.Pick(kPlaces);
            p.overlAkte = rng.Chance(70) ? 1 + rng.Below(900) : 0;
            if (rng.Chance(45)) {
                // The values follow the member order of TombstoneRecord. Lines in the memo are
                // separated by a lone CR.
                family.tombstones.push_back(
                    {p.refno,
                     "Hier rust\r" + p.voornaam + " " + (prefix.empty() ? "" : prefix + " ") +
                         surname + "\r" + p.gDatum + " - " + p.sDatum,
                     "Algemene begraafplaats " + p.sPlaats, rng.Chance(80) ? p.sDatum : ""});
            }
        }
        if (rng.Chance(30)) {
            p.div = "Geboren te " + (p.gPlaats.empty() ? std::string("onbekend") : p.gPlaats) +
                    ".\rWoonde later te " + rng.Pick(kPlaces) + ".\rVermeld in het doopboek.";
        }
        if (rng.Chance(25)) {
            const int n = 1 + rng.Below(3);
            for (int i = 0; i < n; ++i) {
                // The second value numbers the facts across the whole family, not per person. A
                // person's facts are dated ten years apart, starting from the year of birth.
                family.extras.push_back(
                    {p.refno, static_cast<int>(family.extras.size()) + 1, rng.Pick(kFacts),
                     Date(rng, year + 10 * i), rng.Pick(kPlaces),
                     "A" + std::to_string(rng.Below(999)),
                     rng.Chance(50) ? "Bron: archief " + std::string(rng.Pick(kPlaces)) : ""});
            }
        }
        if (rng.Chance(10)) p.doku = "Akte van geboorte, bevolkingsregister";
        // From here on the person and the three side lists must grow together, or later lookups by
        // number would hit the wrong entry.
        family.persons.push_back(p);
        ouders.push_back(parents);
        gezinnen.emplace_back();
        born.push_back(year);
        return p.refno;
    }

    // Both partners must already exist, since their numbers index gezinnen. The marriage is noted
    // under each of them, and its KINDEREN stays empty until the couple is taken from the queue.
    int AddMarriage(int pa, int ma, int year) {
        MarriageRecord m;
        m.refno = static_cast<int>(family.marriages.size()) + 1;
        m.pa = pa;
        m.ma = ma;
        m.hDatum = Date(rng, year);
        m.hPlaats = rng.Pick(kPlaces);
        m.huwAkte = rng.Chance(70) ? 1 + rng.Below(500) : 0;
        if (rng.Chance(25))
            m.div = "Getrouwd in de kerk van " + m.hPlaats + ".\rGetuigen: familie.";
        family.marriages.push_back(m);
        gezinnen[static_cast<std::size_t>(pa)].push_back(m.refno);
        gezinnen[static_cast<std::size_t>(ma)].push_back(m.refno);
        return m.refno;
    }

    bool Full() const { return static_cast<int>(family.persons.size()) >= target; }
};

}  // namespace

Family MakeKorvelFamily(int target, uint32_t seed) {
    if (target > kMostPersons) {
        throw std::invalid_argument("at most " + std::to_string(kMostPersons) +
                                    " persons (REFNO has four digits), not " +
                                    std::to_string(target));
    }
    Builder b(target, seed);
    struct Couple {
        int marriage;
        int year;
        int generation;
        bool korvelLine;  // the husband carries the name
    };
    // The founders are added before the limit is first tested, so even a target of 0 gives two
    // persons.
    const int jan = b.AddPerson(true, "Korvel", "", 1650, 0);
    const int geertruida = b.AddPerson(false, "Wijk", "van", 1652, 0);
    // First in, first out: older couples get their children before younger ones, so the
    // generations fill up one after another. Couples still queued when the target is reached stay
    // without children.
    std::deque<Couple> couples = {{b.AddMarriage(jan, geertruida, 1674), 1674, 1, true}};
    // About two children a couple keep the sample family near ten generations; the large
    // family grows faster.
    const int maxChildren = target > 2000 ? 6 : 3;
    while (!couples.empty() && !b.Full()) {
        const Couple c = couples.front();
        couples.pop_front();
        // Copies: adding persons and marriages below moves the vectors' elements.
        const MarriageRecord m = b.family.marriages[static_cast<std::size_t>(c.marriage - 1)];
        // Marriage and person numbers start at 1, hence the - 1 in both lookups.
        const PersonRecord father = b.family.persons[static_cast<std::size_t>(m.pa - 1)];
        // Few couples left in the queue: they get children, so the family does not die out.
        const int least = couples.size() < 6 ? 2 : 0;
        // With maxChildren 3 this gives 0 to 4 children, with 6 it gives 0 to 7; a short queue
        // raises the minimum to 2.
        const int children =
            std::min(std::max(b.rng.Below(maxChildren + 1) + (b.rng.Chance(25) ? 1 : 0), least), 8);
        std::string kinderen;
        for (int i = 0; i < children && !b.Full(); ++i) {
            const bool man = b.rng.Below(2) == 0;
            // Births lie about two years apart: for a wedding in 1674 the third child (i = 2) is
            // born in 1679 or 1680. No birth is later than 2019.
            const int year = std::min(c.year + 1 + 2 * i + b.rng.Below(2), 2019);
            // Children take the father's surname and prefix, so a daughter's children carry her
            // husband's name.
            const int child = b.AddPerson(man, father.naam, father.vv, year, c.marriage);
            kinderen += (kinderen.empty() ? "" : ",") + std::to_string(child);
            // With few couples left the oldest child marries, so the line goes on.
            const bool mustMarry = least > 0 && i == 0;
            // The year limit comes first, so even the child that must marry stays single when born
            // after 1995.
            if (year > 1995 || (!mustMarry && !b.rng.Chance(72))) continue;  // unmarried
            // A marriage with an in-law, sometimes a second and a third one.
            const int marriages = b.rng.Chance(8) ? (b.rng.Chance(30) ? 3 : 2) : 1;
            for (int k = 0; k < marriages && !b.Full(); ++k) {
                // The in-law is born at most three years before or after the child.
                const int inLawYear = year - 3 + b.rng.Below(7);
                const bool withPrefix = b.rng.Chance(35);
                const int inLaw =
                    b.AddPerson(!man, b.rng.Pick(kSurnames),
                                withPrefix ? b.rng.Pick(kPrefixes) : "", inLawYear, 0);
                // The first wedding comes at 20 to 29 years of age, and each further one has 12
                // years added: the second at 32 to 41.
                const int wedding = year + 20 + b.rng.Below(10) + 12 * k;
                // AddMarriage takes the husband first, so the order depends on the sex of the
                // child.
                const int id = man ? b.AddMarriage(child, inLaw, wedding)
                                   : b.AddMarriage(inLaw, child, wedding);
                // Only a marriage that is not the last planned one can end in divorce; back() is
                // the marriage just added.
                if (marriages > 1 && k + 1 < marriages && b.rng.Chance(20)) {
                    b.family.marriages.back().ontbonden =
                        "Gescheiden " + std::to_string(wedding + 8);
                }
                couples.push_back({id, wedding, c.generation + 1, man});
            }
        }
        // The marriage is looked up again because the m above is a copy. The cut is the width of
        // the KINDEREN column; seven four-digit numbers with commas take only 34 characters.
        b.family.marriages[static_cast<std::size_t>(c.marriage - 1)].kinderen =
            kinderen.substr(0, 70);
    }

    // Relation records: every person's first one in number order, further marriages after all
    // of them, so the index's order differs from the record order.
    std::vector<RelationRecord> later;
    for (std::size_t r = 1; r < b.ouders.size(); ++r) {
        const int refno = static_cast<int>(r);
        const std::vector<int>& own = b.gezinnen[r];
        // An unmarried person still gets one record, with GEZIN 0. Someone with marriages 5 and 9
        // gets 5 here, and 9 in a record behind everyone's first.
        b.family.relations.push_back({refno, b.ouders[r], own.empty() ? 0 : own[0]});
        for (std::size_t k = 1; k < own.size(); ++k) later.push_back({refno, b.ouders[r], own[k]});
    }
    b.family.relations.insert(b.family.relations.end(), later.begin(), later.end());

    // Photo pages for about one in ten persons; one of them deleted.
    int picture = 0;
    for (const PersonRecord& p : b.family.persons) {
        if (!b.rng.Chance(10)) continue;
        const int pages = 1 + b.rng.Below(3);
        for (int blz = 1; blz <= pages; ++blz) {
            PhotoPage page;
            page.refno = p.refno;
            page.blz = blz;
            page.album = "Album van " + p.voornaam + " " + p.naam;
            // The counter runs on from page to page and the remainder wraps it, so the names go
            // from korvel01 to korvel12 and then start again.
            const std::string a = "Fotos\\korvel" + Two(1 + picture++ % 12) + ".jpg";
            const std::string b2 = "Fotos\\korvel" + Two(1 + picture++ % 12) + ".jpg";
            page.fotos = a + "\r\n" + b2;
            page.teksten =
                p.voornaam + " in " + std::string(kPlaces[blz % 16]) + "\r\nFamiliefeest";
            b.family.photos.push_back(page);
        }
    }
    // Marks the middle page; the test for an empty list keeps the index valid in a small family
    // without pages.
    if (!b.family.photos.empty()) b.family.photos[b.family.photos.size() / 2].deleted = true;

    // Portraits: a few persons name a picture, one names a picture that is not there.
    for (std::size_t i = 0; i < b.family.persons.size(); i += 23) {
        // Every 23rd person gets a portrait: positions 0, 23 and 46 name korvel01, korvel02 and
        // korvel03.
        b.family.persons[i].foto =
            "Fotos\\korvel" + Two(1 + static_cast<int>(i / 23) % 12) + ".jpg";
    }
    // Position 5 is not a multiple of 23, so no portrait set above is overwritten. The name lies
    // outside korvel01 to korvel12.
    if (b.family.persons.size() > 5) b.family.persons[5].foto = "Fotos\\verdwenen.jpg";
    // One deleted person, still in the walks.
    if (b.family.persons.size() > 40) b.family.persons[40].deleted = true;
    return b.family;
}

}  // namespace korvelgen
