/*
 * Builds the relatives menu afresh on each opening: a public Toon method resets the menu, adds one
 * checkable entry per list element and pops it up. An entry keeps its list index, and when
 * triggered it passes that index to the matching data::Kies function and then runs the
 * after-choice callback. Names of children, brothers and sisters come through the separate work
 * person. Spouse names come through the subject itself, which is stepped through its marriages and
 * then put back.
 */
#include "app/relatie_popups.h"

#include <QActionGroup>

#include "data/navigatie.h"
#include "data/subject.h"
#include "ui/ansi_qt.h"

namespace app {

RelatiePopups::RelatiePopups(data::TDataModule1& dm, data::TPersoon& workPerson,
                             std::function<void()> afterChoice, QWidget* parent)
    : QObject(parent),
      m_dm(dm),
      m_workPerson(workPerson),
      m_afterChoice(std::move(afterChoice)),
      m_menu(new QMenu(parent)) {
    m_menu->setObjectName(QStringLiteral("Huwpopup"));
}

void RelatiePopups::ResetMenu() {
    m_menu->clear();
    // clear() removes the actions but not the group, which is a child of the menu under a fixed
    // name. Left in place, the old group could be the one that findChild returns in AddItem. On
    // the first fill nothing is found, and deleting null does nothing.
    delete m_menu->findChild<QActionGroup*>(QStringLiteral("radio"));
    auto* group = new QActionGroup(m_menu);
    group->setObjectName(QStringLiteral("radio"));
}

void RelatiePopups::AddItem(const QString& caption, bool checked, std::function<void()> choice) {
    QAction* item = m_menu->addAction(caption);
    item->setCheckable(true);
    item->setChecked(checked);
    // Each refill makes a new group; the old one goes with the cleared menu's actions.
    if (auto* group = m_menu->findChild<QActionGroup*>(QStringLiteral("radio"))) {
        group->addAction(item);
    }
    // QMenu hides itself before it triggers an item, so the choice runs on a closed menu.
    connect(item, &QAction::triggered, this, [this, choice = std::move(choice)] {
        // The choice changes the subject first, so the callback already sees the new state. An
        // empty callback is skipped, because calling an empty std::function throws.
        choice();
        if (m_afterChoice) m_afterChoice();
    });
}

// Children come from the subject's current marriage, brothers and sisters from the marriage of its
// parents. An empty list still opens the menu, without entries.
void RelatiePopups::ToonPersonenLijst(data::TSubject& subject, Lijst lijst, const QPoint& pos) {
    ResetMenu();
    data::TPLyst& list =
        lijst == Lijst::Kinderen ? subject.Huwelijk->Kinderen : subject.Relatie->Ouders->Kinderen;
    for (int i = 0; i < list.Aantal; ++i) {
        const int16_t n = list.Getnr(i);
        m_workPerson.Lees(n);
        const QString caption = ui::FromAnsi(m_workPerson.RefnoTekst) + QLatin1Char(' ') +
                                ui::FromAnsi(m_workPerson.Voornaam);
        // The entry holds a pointer to the subject and an index, not copies of the person. The
        // subject must therefore live, and its list keep its order, until the user has chosen.
        data::TSubject* s = &subject;
        if (lijst == Lijst::Kinderen) {
            AddItem(caption, m_workPerson.Refno == subject.Refno,
                    [this, s, i] { data::KiesKind(*s, m_dm, i); });
        } else {
            AddItem(caption, m_workPerson.Refno == subject.Refno,
                    [this, s, i] { data::KiesBroerZus(*s, m_dm, i); });
        }
    }
    Open(pos);
}

void RelatiePopups::ToonKinderenLijst(data::TSubject& subject, const QPoint& pos) {
    ToonPersonenLijst(subject, Lijst::Kinderen, pos);
}

void RelatiePopups::ToonBroersZustersLijst(data::TSubject& subject, const QPoint& pos) {
    ToonPersonenLijst(subject, Lijst::BroersZusters, pos);
}

// Huwnr(i) makes marriage i current, after which Partner is the spouse to name. With three
// marriages and position 1 current, the loop visits 0, 1 and 2, ticks entry 1, and Huwnr(1)
// restores the start.
void RelatiePopups::ToonEchtgenotenLijst(data::TSubject& subject, const QPoint& pos) {
    ResetMenu();
    data::TPLyst& huwelijken = subject.Relatie->Huwelijken;
    // Taken before the loop, because the calls to Huwnr move the subject away from this marriage.
    const int current = huwelijken.Positie;
    const int count = huwelijken.Aantal;
    data::TSubject* s = &subject;
    for (int i = 0; i < count; ++i) {
        subject.Huwnr(i);
        const QString caption = ui::FromAnsi(subject.Partner->Voornaam) + QLatin1Char(' ') +
                                ui::FromAnsi(subject.Partner->Naam);
        AddItem(caption, i == current, [this, s, i] { data::KiesEchtgenoot(*s, m_dm, i); });
    }
    // Building the list leaves the current marriage as it was.
    if (count > 0) subject.Huwnr(current);
    Open(pos);
}

// popup() returns at once, unlike exec(), so a choice arrives after the Toon method has ended.
void RelatiePopups::Open(const QPoint& pos) { m_menu->popup(pos); }

}  // namespace app
