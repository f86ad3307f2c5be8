// The main window's commands: every action with its object name, caption, hint, shortcut and
// picture, created in one place.
#pragma once

#include <array>

#include <QAction>

#include "data/navigatie.h"

namespace app {

struct HoofdActions {
    QAction* Sluiten = nullptr;
    QAction* ToonInfo = nullptr;
    QAction* TaFoto = nullptr;
    QAction* Action1 = nullptr;
    QAction* Tekstlabels1 = nullptr;
    QAction* ApplicationShowHint1 = nullptr;
    // The navigation actions in tag order (see Relatie).
    std::array<QAction*, data::kCommandos.size()> Relaties{};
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
    // "Verwantschap..." (Ctrl+R) and "Maak startpersoon" of "Relatie".
    QAction* Verwantschap = nullptr;
    QAction* MaakStartpersoon = nullptr;
    QAction* ExporteerGedzip = nullptr;   // "Exporteer voor familie (GEDZIP)..."
    QAction* PubliceerWebsite = nullptr;  // "Publiceer als website..."
    // "Kwartierstaat" of "Window": the ancestor chart's child window.
    QAction* Kwartierstaat = nullptr;

    QAction* Relatie(data::Commando c) const {
        return Relaties.at(static_cast<std::size_t>(data::Tag(c) - 1));
    }
};

// Creates the actions as children of `owner`. The navigation actions carry their command's tag
// in QAction::data().
HoofdActions CreateHoofdActions(QObject* owner);

// The shortcuts of Volgende and Vorige (Page Down, Page Up) go to the slide show while it is the
// active window; `on` gives them back to the navigation.
void SetRecordKeys(const HoofdActions& actions, bool on);

}  // namespace app
