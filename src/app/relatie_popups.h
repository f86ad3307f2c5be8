// Huwpopup: the one pop-up menu of the three lists (children, brothers and sisters, spouses),
// emptied and refilled each time a list opens. Entries are radio items in list order; an
// entry's position in the menu is its position in the list. The choice runs after the menu has
// closed.
#pragma once

#include <functional>

#include <QMenu>
#include <QObject>
#include <QPoint>

namespace data {
class TDataModule1;
class TPersoon;
class TSubject;
}  // namespace data

namespace app {

class RelatiePopups : public QObject {
    Q_OBJECT
  public:
    // `workPerson` reads the names of the entries; `afterChoice` runs after a chosen entry was
    // carried out (the choice includes the common tail; the caller redraws).
    RelatiePopups(data::TDataModule1& dm, data::TPersoon& workPerson,
                  std::function<void()> afterChoice, QWidget* parent);

    QMenu* Huwpopup() const { return m_menu; }

    // Fill the menu for `subject` and open it at the screen point `pos`.
    void ToonKinderenLijst(data::TSubject& subject, const QPoint& pos);
    void ToonBroersZustersLijst(data::TSubject& subject, const QPoint& pos);
    void ToonEchtgenotenLijst(data::TSubject& subject, const QPoint& pos);

  private:
    enum class Lijst { Kinderen, BroersZusters };
    void ToonPersonenLijst(data::TSubject& subject, Lijst lijst, const QPoint& pos);
    // Empties the menu and gives it a new exclusive group for the items to come.
    void ResetMenu();
    void AddItem(const QString& caption, bool checked, std::function<void()> choice);
    void Open(const QPoint& pos);

    data::TDataModule1& m_dm;
    data::TPersoon& m_workPerson;
    std::function<void()> m_afterChoice;
    QMenu* m_menu;
};

}  // namespace app
