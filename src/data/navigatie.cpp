/*
 * Turns a navigation command or a pop-up choice into reads on a TSubject, then puts the subject
 * table on the person that came out. A command arrives as a tag or an action name, is translated
 * to a Commando, and VoerCommandoUit runs Effect and GemeenschappelijkeStaart inside shared read
 * sections. The Kies functions do the same for a person number or a list position, without opening
 * sections of their own. The tail has to come last, because it takes its number from the person
 * the move has just loaded.
 */
#include "data/navigatie.h"

#include "data/family_database.h"
#include "data/subject.h"

namespace data {
namespace {

// WisselEchtgenoot falls under default: HuwWissel reads a whole new subject through Lees and so
// needs the kLees tables, while these four stay with the same person.
bool IsHuwelijkCommando(Commando c) {
    switch (c) {
        case Commando::VolgendEchtgenoot:
        case Commando::VorigeEchtgenoot:
        case Commando::EersteEchtgenoot:
        case Commando::LaatsteEchtgenoot:
            return true;
        default:
            return false;
    }
}

// The command's effect on the subject, without the common tail.
void Effect(TSubject& s, Commando c) {
    switch (c) {
        case Commando::Vader:
            s.Lees(s.VaderNr());
            break;
        case Commando::Moeder:
            s.Lees(s.MoederNr());
            break;
        case Commando::Kind:
            s.Lees(s.KindNr(1));
            break;
        case Commando::OudsteBrzs:
            s.Lees(s.BroerZusNr(1));
            break;
        case Commando::JongsteBroerZus:
            s.Lees(s.BroerZusNr(2));
            break;
        case Commando::VolgendeBroerZus:
            s.Lees(s.BroerZusNr(3));
            break;
        case Commando::VorigeBroerZus:
            s.Lees(s.BroerZusNr(4));
            break;
        case Commando::NaarBegin:
            s.First();
            break;
        case Commando::NaarEinde:
            s.Last();
            break;
        case Commando::Volgende:
            s.Next();
            break;
        case Commando::Vorige:
            s.Prior();
            break;
        case Commando::WisselEchtgenoot:
            s.HuwWissel();
            break;
        case Commando::VolgendEchtgenoot:
            s.HuwNext();
            break;
        case Commando::VorigeEchtgenoot:
            s.HuwPrior();
            break;
        case Commando::EersteEchtgenoot:
            s.HuwFirst();
            break;
        case Commando::LaatsteEchtgenoot:
            s.HuwLast();
            break;
    }
}

}  // namespace

// The range test and the cast hold only while kCommandos is in tag order and the tags have no
// gaps: 0 and 17 give none, 12 gives WisselEchtgenoot.
std::optional<Commando> CommandoVoorTag(int tag) {
    if (tag < Tag(kCommandos.front()) || tag > Tag(kCommandos.back())) return std::nullopt;
    return static_cast<Commando>(tag);
}

const char* ActieNaam(Commando c) {
    switch (c) {
        case Commando::Vader:
            return "Vader";
        case Commando::Moeder:
            return "Moeder";
        case Commando::Kind:
            return "Kind";
        case Commando::OudsteBrzs:
            return "OudsteBrzs";
        case Commando::JongsteBroerZus:
            return "JongsteBroerZus";
        case Commando::VolgendeBroerZus:
            return "VolgendeBroerZus";
        case Commando::VorigeBroerZus:
            return "VorigeBroerZus";
        case Commando::NaarBegin:
            return "NaarBegin";
        case Commando::NaarEinde:
            return "NaarEinde";
        case Commando::Volgende:
            return "Volgende";
        case Commando::Vorige:
            return "Vorige";
        case Commando::WisselEchtgenoot:
            return "WisselEchtgenoot";
        case Commando::VolgendEchtgenoot:
            return "VolgendEchtgenoot";
        case Commando::VorigeEchtgenoot:
            return "VorigeEchtgenoot";
        case Commando::EersteEchtgenoot:
            return "EersteEchtgenoot";
        case Commando::LaatsteEchtgenoot:
            return "LaatsteEchtgenoot";
    }
    return "";
}

// The comparison is exact, capitals included, so "vader" finds nothing.
std::optional<Commando> CommandoNummer(const std::string& actionName) {
    for (Commando c : kCommandos) {
        if (actionName == ActieNaam(c)) return c;
    }
    return std::nullopt;
}

void GemeenschappelijkeStaart(TSubject& subject, TDataModule1& dm) {
    dm.ZoekSubject(subject.Persoon->Refno);
}

void VoerCommandoUit(TSubject& s, TDataModule1& dm, Commando c) {
    // One read section per table for the whole command, its tail included: the moves inside
    // nest in it. The marriage moves read neither relations nor photos.
    const unsigned tables =
        (IsHuwelijkCommando(c) ? ReadSections::kHuwelijk : ReadSections::kLees) |
        ReadSections::kSubjectCursor;
    InReadSections(dm, tables, [&] {
        Effect(s, c);
        GemeenschappelijkeStaart(s, dm);
    });
}

void KiesPersoon(TSubject& s, TDataModule1& dm, int16_t refno) {
    s.Lees(refno);
    GemeenschappelijkeStaart(s, dm);
}

// Getnr turns a negative position into 0 and ignores one past the end: 7 in a list of three leaves
// the list where it stood and returns that child. An empty list returns 0, where the Kind command
// falls back on the subject's own number.
void KiesKind(TSubject& s, TDataModule1& dm, int position) {
    s.Lees(s.Huwelijk->Kinderen.Getnr(position));
    GemeenschappelijkeStaart(s, dm);
}

void KiesBroerZus(TSubject& s, TDataModule1& dm, int position) {
    s.Lees(s.Relatie->Ouders->Kinderen.Getnr(position));
    GemeenschappelijkeStaart(s, dm);
}

// A position outside the list leaves the marriage as it was, and the tail still runs.
void KiesEchtgenoot(TSubject& s, TDataModule1& dm, int position) {
    s.Huwnr(position);
    GemeenschappelijkeStaart(s, dm);
}

}  // namespace data
