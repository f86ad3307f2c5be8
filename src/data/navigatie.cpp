#include "data/navigatie.h"

#include "data/family_database.h"
#include "data/subject.h"

namespace data {
namespace {

const char* const kActions[] = {"Vader",
                                "Moeder",
                                "Kind",
                                "OudsteBrzs",
                                "JongsteBroerZus",
                                "VolgendeBroerZus",
                                "VorigeBroerZus",
                                "NaarBegin",
                                "NaarEinde",
                                "Volgende",
                                "Vorige",
                                "WisselEchtgenoot",
                                "VolgendEchtgenoot",
                                "VorigeEchtgenoot",
                                "EersteEchtgenoot",
                                "LaatsteEchtgenoot"};

}  // namespace

int CommandoNummer(const std::string& actionName) {
    for (int i = 0; i < 16; ++i) {
        if (actionName == kActions[i]) return i + 1;
    }
    return 0;
}

void GemeenschappelijkeStaart(TSubject& subject, TDataModule1& dm) {
    dm.ZoekSubject(subject.Persoon->Refno);
}

void VoerCommandoUit(TSubject& s, TDataModule1& dm, int tag) {
    // One read section per table for the whole command, its tail included: the moves inside
    // nest in it. The marriage moves read neither relations nor photos.
    const unsigned tables =
        (tag >= 13 && tag <= 16 ? ReadSections::kHuwelijk : ReadSections::kLees) |
        ReadSections::kSubjectCursor;
    InReadSections(dm, tables, [&] {
        switch (tag) {
            case 1:
                s.Lees(s.VaderNr());
                break;
            case 2:
                s.Lees(s.MoederNr());
                break;
            case 3:
                s.Lees(s.KindNr(1));
                break;
            case 4:
                s.Lees(s.BroerZusNr(1));
                break;
            case 5:
                s.Lees(s.BroerZusNr(2));
                break;
            case 6:
                s.Lees(s.BroerZusNr(3));
                break;
            case 7:
                s.Lees(s.BroerZusNr(4));
                break;
            case 8:
                s.First();
                break;
            case 9:
                s.Last();
                break;
            case 10:
                s.Next();
                break;
            case 11:
                s.Prior();
                break;
            case 12:
                s.HuwWissel();
                break;
            case 13:
                s.HuwNext();
                break;
            case 14:
                s.HuwPrior();
                break;
            case 15:
                s.HuwFirst();
                break;
            case 16:
                s.HuwLast();
                break;
            default:
                break;
        }
        GemeenschappelijkeStaart(s, dm);
    });
}

void KiesPersoon(TSubject& s, TDataModule1& dm, int16_t refno) {
    s.Lees(refno);
    GemeenschappelijkeStaart(s, dm);
}

void KiesKind(TSubject& s, TDataModule1& dm, int position) {
    s.Lees(s.Huwelijk->Kinderen.Getnr(position));
    GemeenschappelijkeStaart(s, dm);
}

void KiesBroerZus(TSubject& s, TDataModule1& dm, int position) {
    s.Lees(s.Relatie->Ouders->Kinderen.Getnr(position));
    GemeenschappelijkeStaart(s, dm);
}

void KiesEchtgenoot(TSubject& s, TDataModule1& dm, int position) {
    s.Huwnr(position);
    GemeenschappelijkeStaart(s, dm);
}

}  // namespace data
