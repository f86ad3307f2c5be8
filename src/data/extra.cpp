#include "data/extra.h"

#include <exception>

#include "data/family_database.h"
#include "data/text_fields.h"

namespace data {

TExtra::TExtra(TDataModule1& dm, int16_t refno)
    : Refno(refno), RefnoTekst(std::to_string(refno).substr(0, 5)), m_dm(dm) {}

void TExtra::Wis() {
    Aantal = 0;
    Positie = 0;
    Wat.clear();
    BDatum.clear();
    BPlaats.clear();
    Akte.clear();
    NId = 0;
    Div.clear();
    WatLijst.clear();
    Gelezen = true;
}

void TExtra::CopyFrom(const TExtra& o) {
    Refno = o.Refno;
    RefnoTekst = o.RefnoTekst;
    Aantal = o.Aantal;
    Positie = o.Positie;
    WatLijst = o.WatLijst;
    Wat = o.Wat;
    BDatum = o.BDatum;
    BPlaats = o.BPlaats;
    Akte = o.Akte;
    NId = o.NId;
    Div = o.Div;
    Gelezen = o.Gelezen;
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
    e.Find(RefnoTekst);
    for (int k = 0; k < i; ++k) e.Next();
    LoadFact();
    Positie = i;
    Refno = static_cast<int16_t>(e.FieldByName("REFNO").AsInteger());
    RefnoTekst = Column(e, "REFNO", 5);
    return i < Aantal ? i : Aantal;
}

}  // namespace data
