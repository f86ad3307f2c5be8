/*
 * Builds the text blocks of a sheet by joining fields of a marriage, a person and that person's
 * extra facts. The functions keep nothing between calls, and the options decide whether record
 * numbers and deed numbers are woven in. Only PersonDetailsText() changes what it is given,
 * because it loads the extra facts and steps through them.
 */
#include "sheet/draw/sheet_texts.h"

#include "data/extra.h"
#include "data/gezin.h"
#include "data/number_list.h"
#include "data/persoon.h"
#include "dbf/memo_file.h"

namespace sheet {

std::string ParentsText(const data::TGezin& ouders, const SheetOptions& options) {
    // Number 0 means no parents' marriage; returning here keeps Pa and Ma from being followed.
    if (ouders.Refno == 0) return "Geen Ouders in Bestand";
    const bool numbers = options.showRefno;
    std::string t = "Ouders: ";
    if (numbers) t += "Gezin nr: " + ouders.RefnoTekst + "  ";
    t += " VAN ";
    if (numbers) t += ouders.Pa->RefnoTekst + " ";
    t += ouders.Pa->Voornaam + " " + ouders.Pa->Naam + "  EN  ";
    if (numbers) t += ouders.Ma->RefnoTekst + " ";
    t += ouders.Ma->Voornaam + " " + ouders.Ma->Naam;
    t += "  Gehuwd op: " + ouders.HDatum + " te " + ouders.HPlaats;
    if (options.ShowAkteNr) t += "  Akte nr " + ouders.HuwAkte + " ";
    if (!ouders.Ontbonden.empty()) t += ouders.Ontbonden + ". ";
    return t;
}

std::string NameLine(const data::TPersoon& person) {
    return "  " + person.Voornaam + person.VV + person.Naam;
}

std::string BirthLine(const data::TPersoon& person, const SheetOptions& options) {
    std::string t = "* " + person.GDatum + " te " + person.GPlaats;
    if (options.ShowAkteNr) t += "  Akte nr " + person.GebAkte;
    return t;
}

bool HasDeathLine(const data::TPersoon& person) {
    return !person.SDatum.empty() || !person.SPlaats.empty();
}

std::string DeathLine(const data::TPersoon& person, const SheetOptions& options) {
    // The dagger is made a string first: a char plus a literal would be pointer arithmetic.
    std::string t = std::string(1, kDagger) + " " + person.SDatum + " te " + person.SPlaats;
    if (options.ShowAkteNr) t += "  Akte nr " + person.OverlAkte;
    return t;
}

std::string CounterText(const data::TGezin& huwelijk, const data::TPLyst& huwelijken) {
    if (huwelijk.Refno <= 0) return "0/0";
    // Positie counts from 0, so position 0 of 2 marriages reads "1/2".
    return std::to_string(huwelijken.Positie + 1) + "/" + std::to_string(huwelijken.Count());
}

std::string SheetMemo(const std::string& memo) {
    // A memo of exactly 4096 bytes stays whole; one of 4097 loses its last byte and gains the
    // mark.
    if (memo.size() <= kSheetMemoLength) return memo;
    return memo.substr(0, kSheetMemoLength) + dbf::kMemoCutMark;
}

std::string PersonDetailsText(data::TPersoon& person, bool withExtra) {
    data::TExtra& extra = *person.Extra;
    extra.Lees(person.Refno);
    std::string t = SheetMemo(person.Div);
    if (withExtra) {
        const int count = extra.Aantal;
        for (int i = 0; i < count; ++i) {
            // Nr(i) must come first: the fields read below are those of the fact it selects.
            extra.Nr(i);
            t += '\r' + extra.Wat + ": " + extra.BDatum + " " + extra.BPlaats + ". " +
                 SheetMemo(extra.Div);
        }
    }
    return t;
}

}  // namespace sheet
