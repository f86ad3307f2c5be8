// The small dialog of a publication form: whose form it is, and how many generations (all by
// default).
#pragma once

#include <QDialog>

class QLabel;
class QSpinBox;

namespace app {

class GeneratiesDialog : public QDialog {
    Q_OBJECT
  public:
    // `title`: the form's name ("Kwartierstaat"); `person`: the full name of its subject.
    GeneratiesDialog(const QString& title, const QString& person, QWidget* parent = nullptr);

    // The number of generations chosen, 0 for all.
    int Generations() const;
    QSpinBox* GeneratiesBox() const { return m_generations; }

  private:
    QSpinBox* m_generations = nullptr;
};

}  // namespace app
