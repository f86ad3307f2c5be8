/*
 * Reads a person's parents' marriage and own marriages by searching the relations table once and
 * walking on over the adjacent records with the same number.
 */
#include "data/relatie.h"

#include "data/family_database.h"
#include "data/text_fields.h"

namespace data {

TRelatie::TRelatie(TDataModule1& dm)
    : Ouders(std::make_unique<TGezin>(dm, 0)), Gezin(std::make_unique<TGezin>(dm, 0)), m_dm(dm) {}

void TRelatie::Lees(int16_t n) {
    Refno = 0;
    dbf::TTzDbf& r = m_dm.DBRelatie;
    if (n <= 0 || !r.Find(std::to_string(n))) {
        Status |= kNietGevonden;
        RefnoTekst = "0";
        Ouders->Lees(0);
        Gezin->Lees(0);
        Huwelijken.Clear();
        return;
    }
    LeesHier();
}

void TRelatie::LeesHier() {
    dbf::TTzDbf& r = m_dm.DBRelatie;
    Refno = ColumnNumber(r, "REFNO");
    RefnoTekst = Column(r, "REFNO", 5);
    // OUDERS and GEZIN come from the first record, so both have to be read before the loop moves
    // the table on.
    Ouders->Lees(ColumnNumber(r, "OUDERS"));
    Gezin->Lees(ColumnNumber(r, "GEZIN"));
    Huwelijken.Clear();
    while (!r.Eof() && r.FieldByName("REFNO").AsInteger() == Refno) {
        Huwelijken.Add(Column(r, "GEZIN"));
        r.Next();
    }
}

int16_t TRelatie::LeesHuwelijk(int p) {
    if (Refno == 0) return 0;
    if (p >= 0 && p < Huwelijken.Count()) {
        Huwelijken.GaNaar(p);
        const int16_t n = Huwelijken.Huidig();
        // A number below 1 empties Gezin; p outside the list leaves Gezin as it is, and its number
        // is returned.
        Gezin->Lees(n >= 1 ? n : 0);
    }
    return Gezin->Refno;
}

}  // namespace data
