/*
 * Builds the main window's actions and hands them out as a struct of pointers. The navigation
 * commands come from a table and are filed by tag, which the main form later reads back from the
 * action to know what to carry out; the others are made one by one. Make gives both kinds their
 * name and texts, and Key builds the shortcuts. SetRecordKeys works on the finished set, taking
 * two shortcuts away and giving them back as the active window changes.
 */
#include "app/hoofd_actions.h"

#include <iterator>

#include <QKeySequence>

#include "ui/drawn_icons.h"

namespace app {
namespace {

using data::Commando;
using ui::IconKind;

// One row of kNavigatie: what CreateHoofdActions needs to build a navigation action. The texts are
// read as UTF-8, and an ampersand in the caption marks the menu letter.
struct Command {
    Commando command;
    const char* caption;
    const char* hint;
    IconKind icon;
    QList<QKeySequence> keys;
};

// The action becomes a child of owner, which deletes it, so callers keep plain pointers. Without a
// hint, the tool tip is the caption without its ampersand and the status tip stays empty: "&Dia's"
// gives the tool tip "Dia's".
QAction* Make(QObject* owner, const char* name, const QString& caption, const QString& hint) {
    auto* a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
    a->setStatusTip(hint);
    return a;
}

QKeySequence Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

// The virtual keys 0xBB, 0xDD and 0xDB of the design are the "=", "]" and "[" keys; the first
// and last spouse are those keys with Shift. Each command is bound to its key once: one X11 press
// of Shift+"[" matches both "Shift+[" and "{" in Qt's shortcut map, and a press that matches two
// bindings of one action runs none ("Ambiguous shortcut overload").
const QList<QKeySequence> kSwapKeys = {Key(Qt::Key_Equal)};
// The key lists must stand above kNavigatie: objects at namespace level in one source file are
// initialised in the order of their definitions, and the table copies these.
const QList<QKeySequence> kNextSpouseKeys = {Key(Qt::Key_BracketRight)};
const QList<QKeySequence> kPriorSpouseKeys = {Key(Qt::Key_BracketLeft)};
const QList<QKeySequence> kFirstSpouseKeys = {Key(Qt::Key_BracketLeft, Qt::ShiftModifier)};
const QList<QKeySequence> kLastSpouseKeys = {Key(Qt::Key_BracketRight, Qt::ShiftModifier)};

// In tag order, as HoofdActions::Relaties holds them.
const Command kNavigatie[] = {
    {Commando::Vader, "&Vader", "Vader", IconKind::Father, {Key(Qt::Key_Up)}},
    {Commando::Moeder, "&Moeder", "Moeder", IconKind::Mother, {Key(Qt::Key_Up, Qt::ShiftModifier)}},
    {Commando::Kind, "Kind", "Kind", IconKind::Child, {Key(Qt::Key_Down)}},
    {Commando::OudsteBrzs,
     "&OudsteBroer/Zus",
     "Oudste Broer of Zus",
     IconKind::First,
     {Key(Qt::Key_Left, Qt::ShiftModifier)}},
    {Commando::JongsteBroerZus,
     "&Jongste Broer/Zus",
     "Jongste Broer of Zus",
     IconKind::Last,
     {Key(Qt::Key_Right, Qt::ShiftModifier)}},
    {Commando::VolgendeBroerZus,
     "Vo&lgende Broer/Zus",
     "Volgende Broer of Zus",
     IconKind::Next,
     {Key(Qt::Key_Right)}},
    {Commando::VorigeBroerZus,
     "Vo&rige Broer/Zus",
     "Vorige Broer of Zus",
     IconKind::Previous,
     {Key(Qt::Key_Left)}},
    {Commando::NaarBegin, "Naar &Begin", "Eerste Record", IconKind::First, {Key(Qt::Key_Home)}},
    {Commando::NaarEinde, "Naar &Einde", "Laatste Record", IconKind::Last, {Key(Qt::Key_End)}},
    {Commando::Volgende, "Volgende", "Volgend Record", IconKind::Next, {Key(Qt::Key_PageDown)}},
    {Commando::Vorige, "Vorige", "Vorig Record", IconKind::Previous, {Key(Qt::Key_PageUp)}},
    {Commando::WisselEchtgenoot, "Wissel Echtgenoot", "Verwissel Man <-> Vrouw",
     IconKind::SwapSpouse, kSwapKeys},
    {Commando::VolgendEchtgenoot, "Volgend Echtgenoot", "Volgende Echtgeno(o)t(e)", IconKind::Next,
     kNextSpouseKeys},
    {Commando::VorigeEchtgenoot, "Vorige Echtgenoot", "Vorige Echtgeno(o)t(e)", IconKind::Previous,
     kPriorSpouseKeys},
    {Commando::EersteEchtgenoot, "Eerste Echtgenoot", "Eerste Echtgeno(o)t(e)", IconKind::First,
     kFirstSpouseKeys},
    {Commando::LaatsteEchtgenoot, "Laatste Echtgenoot", "Laatste Echtgeno(o)t(e)", IconKind::Last,
     kLastSpouseKeys},
};
// Checks the number of rows, not their tags: a command listed twice in place of another passes,
// and leaves the other's slot in Relaties null.
static_assert(std::size(kNavigatie) == data::kCommandos.size());

}  // namespace

HoofdActions CreateHoofdActions(QObject* owner) {
    HoofdActions a;
    a.Sluiten =
        Make(owner, "Sluiten", QStringLiteral("&Sluiten"), QStringLiteral("Programma afsluiten"));
    a.Sluiten->setShortcut(Key(Qt::Key_X, Qt::ControlModifier));
    // Ctrl+X ends the program also while a text field has the focus.
    a.Sluiten->setShortcutContext(Qt::ApplicationShortcut);
    a.Sluiten->setIcon(ui::DrawnIcon(IconKind::Close));

    a.ToonInfo = Make(owner, "ToonInfo", QStringLiteral("ToonInfo"),
                      QStringLiteral("Extra info over Stamboom programma"));
    a.ToonInfo->setShortcut(Key(Qt::Key_F1));
    a.ToonInfo->setIcon(ui::DrawnIcon(IconKind::Info));

    a.TaFoto = Make(owner, "TaFoto", QStringLiteral("&Dia's"), QString());
    a.TaFoto->setShortcut(Key(Qt::Key_D, Qt::ControlModifier));
    a.Action1 = Make(owner, "Action1", QStringLiteral("Gegevens"), QString());
    a.Action1->setShortcut(Key(Qt::Key_G, Qt::ControlModifier));

    a.Tekstlabels1 = Make(owner, "Tekstlabels1", QStringLiteral("&TekstLabels"),
                          QStringLiteral("Tekstlabels ja/nee"));
    a.Tekstlabels1->setCheckable(true);
    a.ApplicationShowHint1 =
        Make(owner, "ApplicationShowHint1", QStringLiteral("Toon Hint"), QString());
    a.ApplicationShowHint1->setCheckable(true);
    // Set before the form connects to toggled, so this first value runs no handler. When the
    // settings are restored, a stored true changes nothing and sends no signal, while a stored
    // false does.
    a.ApplicationShowHint1->setChecked(true);

    for (const Command& s : kNavigatie) {
        QAction* action = Make(owner, data::ActieNaam(s.command), QString::fromUtf8(s.caption),
                               QString::fromUtf8(s.hint));
        // THoofdForm::ToRelaties turns this number back into the command, so one handler serves
        // the whole table.
        action->setData(data::Tag(s.command));
        action->setShortcuts(s.keys);
        action->setIcon(ui::DrawnIcon(s.icon));
        // The tag decides the slot, not the row's place in the table. Tags count from 1, so tag 5
        // goes to slot 4; HoofdActions::Relatie subtracts the same 1 when it looks an action up.
        a.Relaties[static_cast<std::size_t>(data::Tag(s.command) - 1)] = action;
    }

    // The object name is that of the form's handler, not of the list: the children list is found
    // as "ToBrsZusPopup".
    a.KinderenLijst = Make(owner, "ToBrsZusPopup", QStringLiteral("Kinderen"),
                           QStringLiteral("Lijst met kinderen"));
    a.BroersZustersLijst = Make(owner, "KindpopupExecute", QStringLiteral("Broers/Zusters"),
                                QStringLiteral("Lijst met broers/zusters"));
    a.EchtgenotenLijst = Make(owner, "ToHuwPopup", QStringLiteral("Echtgenoten"),
                              QStringLiteral("Lijst met Echtgeno(o)t(es/n)"));
    for (QAction* list : {a.KinderenLijst, a.BroersZustersLijst, a.EchtgenotenLijst}) {
        list->setIcon(ui::DrawnIcon(IconKind::ListPopup));
    }
    a.Kindpopup = Make(owner, "Kindpopup", QStringLiteral("Kindpopup"), QString());

    a.Terug = Make(owner, "Terug", QStringLiteral("&Terug"),
                   QStringLiteral("Terug naar de vorige persoon"));
    // The modifier separates three commands on one key: Left alone is the previous brother or
    // sister, Shift+Left the oldest, and Alt+Left goes back in the history.
    a.Terug->setShortcut(Key(Qt::Key_Left, Qt::AltModifier));
    a.Terug->setIcon(ui::DrawnIcon(IconKind::Back));
    a.Vooruit = Make(owner, "Vooruit", QStringLiteral("Voor&uit"),
                     QStringLiteral("Vooruit naar de volgende persoon"));
    a.Vooruit->setShortcut(Key(Qt::Key_Right, Qt::AltModifier));
    a.Vooruit->setIcon(ui::DrawnIcon(IconKind::Forward));
    a.ZoekPersoon = Make(owner, "ZoekPersoon", QStringLiteral("&Zoek persoon..."),
                         QStringLiteral("Zoek een persoon op naam of nummer"));
    a.ZoekPersoon->setShortcut(Key(Qt::Key_F, Qt::ControlModifier));
    a.ZoekPersoon->setIcon(ui::DrawnIcon(IconKind::Find));
    a.ExporteerGedcom = Make(owner, "ExporteerGedcom", QStringLiteral("&Exporteer GEDCOM..."),
                             QStringLiteral("De hele familie als GEDCOM-bestand bewaren"));
    // In the Relatie menu V already belongs to "&Vader", so W is the letter here; with two entries
    // on one letter, Qt steps between them instead of running one.
    a.Verwantschap = Make(owner, "Verwantschap", QStringLiteral("Ver&wantschap..."),
                          QStringLiteral("Hoe is een andere persoon verwant aan deze persoon"));
    a.Verwantschap->setShortcut(Key(Qt::Key_R, Qt::ControlModifier));
    a.Verwantschap->setIcon(ui::DrawnIcon(IconKind::Program));
    a.MaakStartpersoon =
        Make(owner, "MaakStartpersoon", QStringLiteral("Maak &startpersoon"),
             QStringLiteral("Deze persoon wordt de startpersoon; de statusregel noemt de "
                            "verwantschap met hem of haar"));
    a.ExporteerGedzip =
        Make(owner, "ExporteerGedzip", QStringLiteral("Exporteer voor &familie (GEDZIP)..."),
             QStringLiteral("De hele familie met de foto's als GEDZIP-bestand bewaren"));
    a.PubliceerWebsite =
        Make(owner, "PubliceerWebsite", QStringLiteral("Publiceer als &website..."),
             QStringLiteral("De hele familie als website in een map, te openen in elke browser"));
    a.Kwartierstaat = Make(owner, "Kwartierstaat", QStringLiteral("&Kwartierstaat"),
                           QStringLiteral("De voorouders van deze persoon als kwartierstaat"));
    return a;
}

// The form calls this whenever the active child window changes, often with the same value as
// before, so repeating a call must stay harmless. The actions stay enabled: with on false, their
// menu entries still work without the keys.
void SetRecordKeys(const HoofdActions& actions, bool on) {
    // An empty key sequence removes the shortcut. The keys repeat those in kNavigatie, so a change
    // there must be made here too, or the next call with on true brings the old key back.
    actions.Relatie(Commando::Volgende)->setShortcut(on ? Key(Qt::Key_PageDown) : QKeySequence());
    actions.Relatie(Commando::Vorige)->setShortcut(on ? Key(Qt::Key_PageUp) : QKeySequence());
}

}  // namespace app
