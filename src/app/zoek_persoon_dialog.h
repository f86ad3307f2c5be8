// The "Zoek persoon" dialog: one text field and the list of the persons that match what is
// typed, refilled on every keystroke. Enter or a double click chooses the current person, Esc
// closes.
#pragma once

#include <cstdint>

#include <QDialog>

#include "family/find_person.h"

class QLineEdit;
class QListWidget;

namespace family {
class FamilyCache;
}

namespace app {

class ZoekPersoonDialog : public QDialog {
    Q_OBJECT
  public:
    // `family` must outlive the dialog. The dialog searches the family read for this opening of
    // the tables (it reads it at the first search when no one has).
    explicit ZoekPersoonDialog(family::FamilyCache& family, QWidget* parent = nullptr);

    QLineEdit* TextField() const { return m_text; }
    QListWidget* List() const { return m_list; }

  signals:
    // The user chose this person; the dialog has closed (accepted).
    void PersonChosen(int16_t refno);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Refresh();
    void ChooseCurrent();

    family::PersonFinder m_finder;
    QLineEdit* m_text;
    QListWidget* m_list;
};

}  // namespace app
