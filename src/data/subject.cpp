/*
 * Moves the subject through the family tables and keeps person, partner, marriage and relations in
 * step. A move works out a person or marriage number and ends in LeesInSections or LaadHuwelijk.
 * Read sections are opened around it, and nested moves open them again inside; a MoveMemo on the
 * stack lets repeated reads of the same person or marriage be copied. Persoon has to be loaded
 * before LaadHuwelijk, which compares against it to tell the partner.
 */
#include "data/subject.h"

#include <array>

#include "data/family_database.h"
#include "data/move_memo.h"
#include "data/text_fields.h"
#include "dbf/engine_error.h"

namespace data {
namespace {

// The index in this array is the bit number in the table masks: DBPersoon is 1, DBSubject 16,
// DbFoto 64. Reordering it would open sections on the wrong tables.
const std::array<dbf::TTzDbf TDataModule1::*, 7> kTables = {
    &TDataModule1::DBPersoon,   &TDataModule1::DBGezin,   &TDataModule1::DBRelatie,
    &TDataModule1::DBGrafTekst, &TDataModule1::DBSubject, &TDataModule1::DBExtra,
    &TDataModule1::DbFoto};

}  // namespace

ReadSections::ReadSections(TDataModule1& dm, bool subjectCursor)
    : ReadSections(dm, subjectCursor ? kLees | kSubjectCursor : kLees) {}

ReadSections::ReadSections(TDataModule1& dm, unsigned tables) {
    for (std::size_t i = 0; i < kTables.size(); ++i) {
        if ((tables & (1u << i)) == 0) continue;
        dbf::Report((dm.*kTables[i]).OpenReadSection(m_sections[i]));
    }
}

void ReadSections::End() {
    dbf::Status first;
    for (dbf::ReadSection& section : m_sections) {
        dbf::Status st = section.End();
        // Keeps the first failure and goes on, so the remaining sections are ended before Report
        // sees it.
        if (first.ok()) first = std::move(st);
    }
    dbf::Report(first);
}

TSubject::TSubject(TDataModule1& dm, int16_t refno)
    : Refno(refno),
      RefnoTekst(std::to_string(refno).substr(0, 5)),
      Persoon(std::make_unique<TPersoon>(dm, 0)),
      Partner(std::make_unique<TPersoon>(dm, 0)),
      Huwelijk(std::make_unique<TGezin>(dm, 0)),
      Relatie(std::make_unique<TRelatie>(dm)),
      Album(std::make_unique<photo::TFotoAlbum>(dm.DbFoto, 0)),
      m_dm(dm) {}

void TSubject::LaadHuwelijk(int16_t number) {
    Huwelijk->Lees(number);
    // For person 30 in the marriage of 12 and 30 the husband differs, so the partner is 12; for
    // person 12 it is 30.
    if (Huwelijk->Pa->Refno == Persoon->Refno) {
        Partner->Lees(Huwelijk->Ma->Refno);
    } else {
        Partner->Lees(Huwelijk->Pa->Refno);
    }
}

void TSubject::Lees(int16_t n) {
    InReadSections(m_dm, ReadSections::kLees, [&] { LeesInSections(n); });
}

void TSubject::LeesInSections(int16_t n) {
    MoveMemo memo(m_dm);
    dbf::TTzDbf& r = m_dm.DBRelatie;
    if (!r.Find(std::to_string(n))) {
        Refno = 0;
        RefnoTekst = "0";
        Persoon->Lees(0);
        Relatie->Lees(0);
        Huwelijk->Lees(0);
        Partner->Lees(0);
        Status |= kGeenRelatie;
        return;
    }
    Refno = ColumnNumber(r, "REFNO");
    RefnoTekst = Column(r, "REFNO", 5);
    Persoon->Lees(Refno);
    Album->SetRefno(Refno);
    // The person's and the album's reads leave the relations table where the search put it.
    Relatie->LeesHier();
    if (Relatie->Huwelijken.Count() == 0) {
        Huwelijk->Lees(0);
        Partner->Lees(0);
        Status |= kGeenHuwelijk;
        return;
    }
    // Huidig also sets Nr and NrTekst, which HuwWissel later uses to recognise the marriage.
    LaadHuwelijk(Relatie->Huwelijken.Huidig());
}

void TSubject::First() {
    InReadSections(m_dm, true, [&] {
        m_dm.DBSubject.First();
        Lees(ColumnNumber(m_dm.DBSubject, "REFNO"));
    });
}

void TSubject::Last() {
    InReadSections(m_dm, true, [&] {
        m_dm.DBSubject.Last();
        Lees(ColumnNumber(m_dm.DBSubject, "REFNO"));
    });
}

void TSubject::StepRecordOrder(bool forward) {
    InReadSections(m_dm, true, [&] {
        dbf::TTzDbf& s = m_dm.DBSubject;
        if (!s.Find(std::to_string(Refno))) return;
        if (forward) {
            s.Next();
        } else {
            s.Prior();
        }
        Lees(ColumnNumber(s, "REFNO"));
    });
}

void TSubject::Next() { StepRecordOrder(true); }

void TSubject::Prior() { StepRecordOrder(false); }

// Without a known father the subject's own number comes back, so the move reloads the same person
// instead of emptying the subject. MoederNr, KindNr and BroerZusNr fall back in the same way.
int16_t TSubject::VaderNr() const {
    const int16_t n = Relatie->Ouders->Pa->Refno;
    return n != 0 ? n : Refno;
}

int16_t TSubject::MoederNr() const {
    const int16_t n = Relatie->Ouders->Ma->Refno;
    return n != 0 ? n : Refno;
}

int16_t TSubject::KindNr(int k) {
    const TPLyst& kinderen = Huwelijk->Kinderen;
    if (kinderen.Count() == 0) return Refno;
    const auto& e = kinderen.Elements();
    return ListNumber(k == 1 ? e.front() : e.back());
}

int16_t TSubject::BroerZusNr(int k) {
    const TPLyst& l = Relatie->Ouders->Kinderen;
    if (l.Count() == 0) return Refno;
    const auto& e = l.Elements();
    // With children 7, 9, 12 and subject 9, i is 1: next gives 12, previous 7. Subject 12 has no
    // next one and keeps its own number.
    const int i = l.IndexOf(RefnoTekst);
    switch (k) {
        case 1:
            return ListNumber(e.front());
        case 2:
            return ListNumber(e.back());
        case 3:
            return i + 1 < l.Count() ? ListNumber(e[static_cast<std::size_t>(i + 1)]) : Refno;
        default:
            return i >= 1 ? ListNumber(e[static_cast<std::size_t>(i - 1)]) : Refno;
    }
}

void TSubject::HuwMove(void (TPLyst::*move)()) {
    if (Refno == 0) return;
    InReadSections(m_dm, ReadSections::kHuwelijk, [&] {
        MoveMemo memo(m_dm);
        (Relatie->Huwelijken.*move)();
        // The move has already clamped the position and set Nr, so stepping past the last marriage
        // loads the last one again.
        LaadHuwelijk(Relatie->Huwelijken.Nr);
    });
}

void TSubject::HuwFirst() { HuwMove(&TPLyst::First); }

void TSubject::HuwLast() { HuwMove(&TPLyst::Last); }

void TSubject::HuwNext() { HuwMove(&TPLyst::Next); }

void TSubject::HuwPrior() { HuwMove(&TPLyst::Prior); }

int16_t TSubject::Huwnr(int p) {
    if (Refno == 0 || p < 0 || p > Relatie->Huwelijken.Count() - 1) return 0;
    InReadSections(m_dm, ReadSections::kHuwelijk, [&] {
        MoveMemo memo(m_dm);
        Relatie->Huwelijken.GaNaar(p);
        // LeesHuwelijk brings Relatie->Gezin along; LaadHuwelijk then reads the same marriage,
        // which the memo can supply.
        const int16_t number = Relatie->LeesHuwelijk(p);
        LaadHuwelijk(number);
    });
    return Huwelijk->Refno;
}

void TSubject::HuwWissel() {
    const int16_t a = Partner->Refno;
    if (a <= 0) return;
    InReadSections(m_dm, ReadSections::kLees, [&] {
        MoveMemo memo(m_dm);
        // Copied before Lees, which refills Huwelijken for the partner. With marriage 21 current
        // and a partner's list of 14, 21, Lees loads 14 and the search then moves on to 21.
        const std::string marriage = Relatie->Huwelijken.NrTekst;
        Lees(a);
        const int at = Relatie->Huwelijken.IndexOf(marriage);
        Relatie->Huwelijken.GaNaar(at >= 0 ? at : 0);
        LaadHuwelijk(Relatie->Huwelijken.Nr);
    });
}

}  // namespace data
