// The main window's commands: every action with its object name, caption, hint, shortcut and
// picture, created in one place.
#pragma once

#include <array>

#include <QAction>

namespace app {

// The sixteen navigation commands, by tag (index 0 holds tag 1).
constexpr int kNavigatieCommandos = 16;

struct HoofdActions {
    QAction* Sluiten = nullptr;
    QAction* ToonInfo = nullptr;
    QAction* TaFoto = nullptr;
    QAction* Action1 = nullptr;
    QAction* Tekstlabels1 = nullptr;
    QAction* ApplicationShowHint1 = nullptr;
    // Tag n at index n - 1: Vader, Moeder, Kind, OudsteBrzs, ..., LaatsteEchtgenoot.
    std::array<QAction*, kNavigatieCommandos> Relaties{};
    // The list buttons of the navigation tool bar and the unbound Kindpopup action.
    QAction* KinderenLijst = nullptr;       // hint "Lijst met kinderen", handler ToBrsZusPopup
    QAction* BroersZustersLijst = nullptr;  // hint "Lijst met broers/zusters", KindpopupExecute
    QAction* EchtgenotenLijst = nullptr;    // hint "Lijst met Echtgeno(o)t(es/n)", ToHuwPopup
    QAction* Kindpopup = nullptr;
    // The persons this session made the subject, back and forward (Alt+Left, Alt+Right).
    QAction* Terug = nullptr;
    QAction* Vooruit = nullptr;
    // "Zoek persoon" (Ctrl+F) and the GEDCOM export of "Bestand".
    QAction* ZoekPersoon = nullptr;
    QAction* ExporteerGedcom = nullptr;

    QAction* Relatie(int tag) const { return Relaties.at(static_cast<std::size_t>(tag - 1)); }
};

// Creates the actions as children of `owner`. The navigation actions carry their tag in
// QAction::data().
HoofdActions CreateHoofdActions(QObject* owner);

// The shortcuts of Volgende and Vorige (Page Down, Page Up) go to the slide show while it is the
// active window; `on` gives them back to the navigation.
void SetRecordKeys(const HoofdActions& actions, bool on);

}  // namespace app
