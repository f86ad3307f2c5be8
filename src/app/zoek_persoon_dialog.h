// The "Zoek persoon" dialog: one text field and the list of the persons that match what is
// typed, refilled on every keystroke. Enter or a double click chooses the current person, Esc
// closes.
#pragma once

#include <cstdint>

#include <QDialog>

#include "data/find_person.h"

class QLineEdit;
class QListWidget;

namespace data {
class TDataModule1;
}

namespace app {

class ZoekPersoonDialog : public QDialog {
    Q_OBJECT
  public:
    // `dm` must outlive the dialog. Each time the dialog is shown it reads the persons table
    // afresh (once) and searches that from then on.
    explicit ZoekPersoonDialog(data::TDataModule1& dm, QWidget* parent = nullptr);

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

    data::PersonFinder m_finder;
    QLineEdit* m_text;
    QListWidget* m_list;
};

}  // namespace app
