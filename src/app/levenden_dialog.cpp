/*
 * Asks in a modal dialog how persons who may still be living are to be written out, and hands back
 * the choice or nothing after a cancel. One table of choices both fills the combo box and turns
 * the selected row back into a value, so row and table index must stay equal. VraagLevenden reads
 * the choice while its local dialog still exists.
 */
#include "app/levenden_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {
namespace {

// Choice() indexes this table with the combo box row; another entry also needs the bound of 3
// there raised.
constexpr family::LivingChoice kChoices[] = {
    family::LivingChoice::kFull, family::LivingChoice::kNameOnly, family::LivingChoice::kLeaveOut};

}  // namespace

LevendenDialog::LevendenDialog(family::LivingChoice proposed, QWidget* parent)
    : QDialog(parent), m_choice(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Levende personen"));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(
        QStringLiteral("Personen die mogelijk nog leven (geen overlijdensdatum en geen grafsteen, "
                       "geboren minder dan 100 jaar geleden):"),
        this);
    question->setWordWrap(true);
    question->setBuddy(m_choice);
    layout->addWidget(question);
    for (const family::LivingChoice choice : kChoices) {
        m_choice->addItem(
            QString::fromUtf8(family::LivingChoiceLabel(choice).data(),
                              static_cast<int>(family::LivingChoiceLabel(choice).size())));
        // The item just added is the last one: with kNameOnly proposed, the second pass selects
        // row 2 - 1 = 1.
        if (choice == proposed) m_choice->setCurrentIndex(m_choice->count() - 1);
    }
    layout->addWidget(m_choice);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuleren"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_choice->setFocus();
}

family::LivingChoice LevendenDialog::Choice() const {
    const int i = m_choice->currentIndex();
    // A combo box without a selection reports -1, which falls back to kFull.
    return i >= 0 && i < 3 ? kChoices[i] : family::LivingChoice::kFull;
}

std::optional<family::LivingChoice> VraagLevenden(QWidget* parent, family::LivingChoice proposed) {
    LevendenDialog dialog(proposed, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

}  // namespace app
