/*
 * Keeps the boxes of a drawn sheet and answers mouse queries about them by index. MuisOpVeld turns
 * a point into an index, which the other lookups take; indexes hold until Clear. GetInfo has
 * ReadInfo load the entry's record and keeps the text in the entry. All entries share m_subject,
 * so each read may replace what the one before left there.
 */
#include "sheet/draw/hok_lyst.h"

#include "data/gezin.h"
#include "data/persoon.h"
#include "data/relatie.h"
#include "data/subject.h"

namespace sheet {

THokLyst::THokLyst(data::TDataModule1& dm) : m_subject(std::make_unique<data::TSubject>(dm)) {}

THokLyst::~THokLyst() = default;

// For example, number 40000 is kept as -25536 and kind 260 as 4.
void THokLyst::Add(const TRect& rect, int kind, int number) {
    m_entries.push_back(
        Entry{rect, static_cast<int16_t>(number), static_cast<uint8_t>(kind & 0xFF), std::nullopt});
}

int THokLyst::MuisOpVeld(int x, int y) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].rect.Contains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

// The top bit of the kind is returned as stored, though ReadInfo ignores it: 0x84 gives 132 here
// but the text of hkChild there.
int THokLyst::VeldInfo(int i) const {
    return InRange(i) ? m_entries[static_cast<std::size_t>(i)].kind : -1;
}

// An empty person box is also registered with number 0, so 0 alone does not mean out of range.
int16_t THokLyst::VeldRefno(int i) const {
    return InRange(i) ? m_entries[static_cast<std::size_t>(i)].number : 0;
}

void THokLyst::VeldRec(int i, TRect& rect) const {
    if (InRange(i)) rect = m_entries[static_cast<std::size_t>(i)].rect;
}

std::string THokLyst::GetInfo(int i) {
    if (!InRange(i)) return "??";
    Entry& e = m_entries[static_cast<std::size_t>(i)];
    // If ReadInfo throws, info stays unset and the next call reads again.
    if (!e.info) e.info = ReadInfo(e);
    return *e.info;
}

std::string THokLyst::ReadInfo(const Entry& e) {
    const int16_t n = e.number;
    data::TSubject& s = *m_subject;
    // "By subject": the private subject becomes that person; "direct": one of its readers
    // reads the record straight.
    switch (e.kind & 0x7F) {
        case hkSubject:
            s.Lees(n);
            return "Ouders: " + s.Relatie->Ouders->InfoTekst();
        case hkPerson:
            s.Lees(n);
            return "Persoon: " + s.Persoon->InfoTekst();
        case hkSpouse:
            s.Persoon->Lees(n);
            return "Echtgeno(o)t(e) " + s.Persoon->InfoTekst();
        case hkParents:
            // The number is that of a marriage record, so s.Lees, which takes a person's number,
            // would load the wrong record.
            s.Huwelijk->Lees(n);
            return "Ouders " + s.Huwelijk->InfoTekst();
        case hkChild:
            s.Lees(n);
            return "Kind: " + s.Persoon->InfoTekst();
        case hkMarriage:
            s.Huwelijk->Lees(n);
            return "Huwelijk: " + s.Huwelijk->InfoTekst();
        case hkChildSpouse:
            s.Lees(n);
            return "Aangetrouwd Kind: " + s.Persoon->InfoTekst();
        case hkPersonDetails:
            return "Persoonlijke Details";
        case hkTombstone:
            return "GrafSteenTekst";
        case hkMarriageDetails:
            return "Huwelijks details";
        case hkSibling:
            s.Lees(n);
            return "Broer en/of Zus: " + s.Persoon->InfoTekst();
        // The number here is a position in the marriage list, not a record number, so nothing is
        // read.
        case hkMarriageCount:
            return "Nr/Aantal huwelijken";
        default:
            return "??";
    }
}

}  // namespace sheet
