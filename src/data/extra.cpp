/*
 * Reads one person's extra facts from the table in the shared data module. Lees finds the person's
 * first row, loads it and walks on to count the rest; Nr goes back to that row by RefnoTekst and
 * steps to another. Both move the shared table's cursor.
 */
#include "data/extra.h"

#include <exception>
#include <utility>

#include "data/family_database.h"
#include "data/text_fields.h"

namespace data {

TExtra::TExtra(TDataModule1& dm, int16_t refno) : m_dm(dm) {
    Refno = refno;
    // Five characters hold every positive int16_t; -32768 would become "-3276".
    RefnoTekst = std::to_string(refno).substr(0, 5);
}

void TExtra::Wis() {
    // Copied from one empty record: every member is emptied, a member added included, and the
    // texts keep their buffers for the next read.
    static const ExtraVelden kLeeg;
    const int16_t refno = Refno;
    std::string refnoTekst = std::move(RefnoTekst);
    static_cast<ExtraVelden&>(*this) = kLeeg;
    Refno = refno;
    RefnoTekst = std::move(refnoTekst);
}

void TExtra::LoadFact() {
    dbf::TTzDbf& e = m_dm.DBExtra;
    Akte = Column(e, "AKTE", 10);
    BDatum = Column(e, "B_DATUM", 10);
    BPlaats = Column(e, "B_PLAATS", 30);
    NId = e.FieldByName("N_ID").AsInteger();
    Wat = Column(e, "WAT", 100);
    Div = Column(e, "DIV");
}

void TExtra::Lees(int16_t n) {
    Wis();
    Refno = n;
    RefnoTekst = std::to_string(n).substr(0, 5);
    dbf::TTzDbf& e = m_dm.DBExtra;
    try {
        if (!e.Active()) throw std::runtime_error("extra facts table not open");
        // No facts is not an error: Wis left Gelezen true and Aantal 0.
        if (!e.Find(std::to_string(n))) return;
        LoadFact();
        Positie = 0;
        Gelezen = true;
        while (!e.Eof() && e.FieldByName("REFNO").AsInteger() == n) {
            ++Aantal;
            WatLijst.push_back(Column(e, "WAT", 100));
            e.Next();
        }
    } catch (const std::exception&) {
        Gelezen = false;
    }
}

int TExtra::Nr(int i) {
    dbf::TTzDbf& e = m_dm.DBExtra;
    // For i = 2 the search lands on fact 0 and two steps reach fact 2.
    e.Find(RefnoTekst);
    for (int k = 0; k < i; ++k) e.Next();
    LoadFact();
    Positie = i;
    Refno = static_cast<int16_t>(e.FieldByName("REFNO").AsInteger());
    RefnoTekst = Column(e, "REFNO", 5);
    return i < Aantal ? i : Aantal;
}

}  // namespace data
