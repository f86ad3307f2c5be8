// "Levende personen": what an export that leaves the family folder writes of persons who may be
// living: "volledig", "alleen naam" or "weglaten", the export's own choice proposed.
#pragma once

#include <optional>

#include <QDialog>

#include "family/living.h"

class QComboBox;

namespace app {

class LevendenDialog : public QDialog {
    Q_OBJECT

  public:
    LevendenDialog(family::LivingChoice proposed, QWidget* parent = nullptr);

    family::LivingChoice Choice() const;
    QComboBox* ChoiceBox() const { return m_choice; }

  private:
    QComboBox* m_choice;
};

// Asks with the dialog; nothing when the user cancels.
std::optional<family::LivingChoice> VraagLevenden(QWidget* parent, family::LivingChoice proposed);

}  // namespace app
