// The viewer's kinship commands: "Verwantschap..." (the second person chosen from the "Zoek
// persoon" list, the answer in the Verwantschap window) and "Maak startpersoon", with the
// start person's word for the subject that the status bar shows at every move.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/verwantschap_window.h"
#include "app/zoek_persoon_dialog.h"
#include "family/kinship.h"
#include "family/kinship_graph.h"

class QWidget;

namespace family {
class FamilyCache;
}
namespace ui {
class FormStorage;
}

namespace app {

class VerwantschapCommands : public QObject {
    Q_OBJECT
  public:
    // `family` and `storage` (the main window's section) must outlive the commands; `subject`
    // gives the subject's number, `makeSubject` makes a person the subject.
    VerwantschapCommands(QWidget* window, family::FamilyCache& family, ui::FormStorage& storage,
                         std::function<int()> subject, std::function<void(int16_t)> makeSubject);
    ~VerwantschapCommands() override;

    // Opens the list to choose the second person.
    void VerwantschapExecute();
    // The subject becomes the start person, stored as "Startpersoon_Refno".
    void MaakStartpersoonExecute();
    // Shows how person `b` is related to person `a` in the Verwantschap window.
    void ShowKinship(int a, int b);

    // The stored start person, 0 for none.
    int StartPersoon() const { return m_start; }
    // The status line for the subject: "Achterneef van Jan Korvel"; "" without a start person.
    QString StartWord(int subject);

    ZoekPersoonDialog* Chooser() const { return m_chooser; }
    VerwantschapWindow* Window() const { return m_window; }

  private:
    // The graph of the family read for this opening of the tables, built at its first use.
    const family::KinshipGraph& Graph();

    QWidget* m_parent;
    family::FamilyCache& m_family;
    ui::FormStorage& m_storage;
    std::function<int()> m_subject;
    std::function<void(int16_t)> m_makeSubject;
    int m_start = 0;
    uint64_t m_generation = 0;
    std::unique_ptr<family::KinshipGraph> m_graph;
    std::unique_ptr<family::KinshipFinder> m_finder;
    QPointer<ZoekPersoonDialog> m_chooser;
    QPointer<VerwantschapWindow> m_window;
};

}  // namespace app
