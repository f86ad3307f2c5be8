/*
 * Fills one person from the persons, tombstone and extra tables, or copies it from a record
 * already read in the same move. Lees hands the choice to LeesViaMemo, which calls back Neem for a
 * kept record, or LeesUitTabellen followed by Kopie for a new one. Errors in the main columns
 * reach the caller, while a failing memo, document or prefix column is replaced by a fixed text or
 * emptied and the rest stays usable.
 */
#include "data/persoon.h"

#include <exception>
#include <utility>

#include "data/family_database.h"
#include "data/move_memo.h"
#include "data/text_fields.h"

namespace data {

TPersoon::TPersoon(TDataModule1& dm, int16_t refno)
    : Extra(std::make_unique<TExtra>(dm, refno)), m_dm(dm) {
    Refno = refno;
    RefnoTekst = std::to_string(refno).substr(0, 5);
}

void TPersoon::Wis() {
    // Copied from one empty record: every member is emptied, a member added included, and the
    // texts keep their buffers for the next read.
    static const PersoonVelden kLeeg;
    const int16_t refno = Refno;
    const uint16_t status = Status;
    std::string refnoTekst = std::move(RefnoTekst);
    // The assignment covers the PersoonVelden part alone, so Extra stays, and the three members
    // saved above have to be put back. kLeeg is the local empty record here and hides the status
    // bit of that name.
    static_cast<PersoonVelden&>(*this) = kLeeg;
    Refno = refno;
    Status = status;
    RefnoTekst = std::move(refnoTekst);
}

TPersoon::Waarden TPersoon::Kopie() const { return {*this, *Extra}; }

void TPersoon::Neem(const Waarden& w) {
    static_cast<PersoonVelden&>(*this) = w.Velden;
    static_cast<ExtraVelden&>(*Extra) = w.Extra;
}

void TPersoon::Lees(int16_t n) { LeesViaMemo(m_dm.Memo(), *this, n); }

void TPersoon::LeesUitTabellen(int16_t n) {
    dbf::TTzDbf& p = m_dm.DBPersoon;
    const std::string key = std::to_string(n);
    if (n == 0 || !p.Find(key)) {
        Wis();
        // Zero keeps the empty record out of the memo: Bewaarbaar fails for a missing n, and
        // Remember drops number 0.
        Refno = 0;
        RefnoTekst = "0";
        Status |= kLeeg;
        return;
    }
    RefnoTekst = Column(p, "REFNO", 5);
    Refno = ColumnNumber(p, "REFNO");
    // Drops the bits of the previous read; the steps below add theirs to it.
    Status = kGelezen;
    Voornaam = Column(p, "VOORNAAM", 25);
    Naam = Column(p, "NAAM", 35);
    MV = Column(p, "MV", 1);
    GDatum = Column(p, "G_DATUM", 10);
    GPlaats = Column(p, "G_PLAATS", 25);
    GebAkte = Column(p, "GEB_AKTE", 5);
    SDatum = Column(p, "S_DATUM", 10);
    SPlaats = Column(p, "S_PLAATS", 25);
    OverlAkte = Column(p, "OVERL_AKTE", 5);
    // Cleared first because the tombstone search below may find nothing, and the previous person's
    // texts would remain.
    GrafTekst.clear();
    Kerkhof.clear();
    GrafDatum.clear();

    try {
        Div = Column(p, "DIV");
    } catch (const std::exception&) {
        Div = "Persoonlijk Memoveld is Corrupt";
        Status |= kMemoCorrupt;
    }

    dbf::TTzDbf& t = m_dm.DBGrafTekst;
    if (t.Find(key)) {
        Kerkhof = Column(t, "KERKHOF", 40);
        try {
            GrafDatum = Column(t, "DATUM", 10);
        } catch (const std::exception&) {
            GrafDatum.clear();
        }
        try {
            GrafTekst = Column(t, "TEKST");
        } catch (const std::exception&) {
            GrafTekst = "Grafsteen Memoveld is Corrupt";
            Status |= kGrafMemoCorrupt;
        }
    } else {
        Status |= kGeenGrafsteen;
    }

    try {
        Doku = Column(p, "DOKU", 240);
        Foto = Column(p, "FOTO", 240);
        if (!m_dm.PictureExists(Foto)) Foto.clear();
        DokuVelden = true;
    } catch (const std::exception&) {
        Doku.clear();
        Foto.clear();
        DokuVelden = false;
    }

    try {
        Extra->Lees(n);
    } catch (const std::exception&) {
        Extra->Gelezen = false;
    }

    try {
        VV = Cut(" " + Column(p, "VV"), 10);
        // A prefix "van" becomes " van ", so InfoTekst can join first name, prefix and surname
        // without adding spaces; no prefix leaves the single space. At ten characters nothing is
        // added.
        if (VV.size() > 1 && VV.size() < 10) VV += ' ';
        DDatum = Column(p, "D_DATUM", 10);
        DPlaats = Column(p, "D_PLAATS", 25);
        DMemo = Column(p, "D_MEMO", 100);
    } catch (const std::exception&) {
        VV = " ";
        DDatum.clear();
        DPlaats.clear();
        DMemo.clear();
    }
}

std::string TPersoon::InfoTekst() const {
    if (Refno == 0) return "";
    std::string text = RefnoTekst + " " + Voornaam + VV + Naam + " (" + MV + ")" + "\r" + "  * " +
                       GDatum + " te " + GPlaats + "  Akte nr: " + GebAkte + "\r";
    // A deed number alone does not bring up this line.
    if (!SDatum.empty() || !SPlaats.empty()) {
        text += std::string("  \x86 ") + SDatum + " te " + SPlaats + "  Akte nr: " + OverlAkte;
    }
    return text;
}

}  // namespace data
