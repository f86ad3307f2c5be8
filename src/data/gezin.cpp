/*
 * Reads one marriage with both spouses from the tables and makes texts from it. A read from the
 * tables first empties the record, then finds the marriage by number, has the two person objects
 * read themselves, and fills the other columns. Kopie and Neem carry the values out and in,
 * spouses included. A failed read leaves an emptied record with an error flag in Status.
 */
#include "data/gezin.h"

#include <exception>
#include <utility>

#include "data/family_database.h"
#include "data/move_memo.h"
#include "data/text_fields.h"

namespace data {

std::vector<std::string> KinderenUitTekst(const std::string& text) {
    // Commas separate the numbers; several commas in a row count as one.
    std::vector<std::string> out;
    std::string piece;
    // Runs one step past the end so that the last number, which has no comma after it, is handled
    // too: "12,,15" gives 12 and 15.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            if (!piece.empty() && IsGeheelGetal(piece)) out.push_back(piece);
            piece.clear();
        } else {
            piece += text[i];
        }
    }
    return out;
}

TGezin::TGezin(TDataModule1& dm, int16_t refno)
    : Pa(std::make_unique<TPersoon>(dm, 0)), Ma(std::make_unique<TPersoon>(dm, 0)), m_dm(dm) {
    Refno = refno;
    RefnoTekst = std::to_string(refno).substr(0, 5);
}

void TGezin::Wis() {
    // Copied from one empty record: every member is emptied, a member added included, and the
    // texts keep their buffers for the next read.
    static const GezinVelden kLeeg;
    // The cast assigns only the GezinVelden part; the spouses are separate objects and are emptied
    // by their own calls below.
    static_cast<GezinVelden&>(*this) = kLeeg;
    Status = 0;
    Pa->Lees(0);
    Ma->Lees(0);
}

TGezin::Waarden TGezin::Kopie() const { return {*this, Pa->Kopie(), Ma->Kopie()}; }

void TGezin::Neem(const Waarden& w) {
    static_cast<GezinVelden&>(*this) = w.Velden;
    Pa->Neem(w.Pa);
    Ma->Neem(w.Ma);
}

void TGezin::Lees(int16_t n) { LeesViaMemo(m_dm.Memo(), *this, n); }

void TGezin::LeesUitTabellen(int16_t n) {
    Wis();
    dbf::TTzDbf& g = m_dm.DBGezin;
    // Number 0 or an unknown number is not an error: the record stays emptied, without the flag
    // for a failed read.
    if (n == 0 || !g.Find(std::to_string(n))) return;
    try {
        Refno = ColumnNumber(g, "REFNO");
        RefnoTekst = Column(g, "REFNO", 5);
        Pa->Lees(ColumnNumber(g, "PA"));
        Ma->Lees(ColumnNumber(g, "MA"));
        HDatum = Column(g, "H_DATUM", 10);
        HPlaats = Column(g, "H_PLAATS", 20);
        HuwAkte = Column(g, "HUW_AKTE", 5);
        Ontbonden = Column(g, "ONBONDEN", 25);
        Status = 0;
        try {
            Div = Column(g, "DIV");
        } catch (const std::exception&) {
            Div = " Huwelijk Memoveld is Corrupt";
            Status |= kMemoCorrupt;
        }
        Kinderen.Clear();
        for (const std::string& child : KinderenUitTekst(g.FieldByName("KINDEREN").AsString())) {
            Kinderen.Add(child);
        }
        // A failure here does not cost the marriage: the first column that throws skips the rest
        // of these three, and all read before stays.
        try {
            ODatum = Column(g, "O_DATUM", 10);
            OPlaats = Column(g, "O_PLAATS", 20);
            OMemo = Column(g, "O_MEMO", 50);
        } catch (const std::exception&) {
        }
    } catch (const std::exception&) {
        // Wis sets Status to 0, so the flag has to be set after it.
        Wis();
        Status |= kLeesFout;
    }
}

std::string TGezin::InfoTekst() const {
    if (Refno == 0) return "";
    return "Gezin: " + RefnoTekst + ":  " + Pa->RefnoTekst + "  " + Pa->Voornaam + Pa->VV +
           Pa->Naam + "  MET  " + Ma->RefnoTekst + "  " + Ma->Voornaam + Ma->VV + Ma->Naam + " ~ " +
           HDatum + " te " + HPlaats;
}

std::string TGezin::KinderNamen() {
    dbf::TTzDbf& p = m_dm.DBPersoon;
    if (!p.Active()) return "";
    std::string names;
    for (int i = 0; i < Kinderen.Count(); ++i) {
        Kinderen.GaNaar(i);
        // Children not found are left out, and each name brings its own separator, the last one
        // too: "Jan , Piet , ".
        if (p.Find(std::to_string(Kinderen.Nr))) names += Column(p, "VOORNAAM") + " , ";
    }
    return names;
}

}  // namespace data
