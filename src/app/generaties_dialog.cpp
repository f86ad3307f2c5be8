/*
 * Builds a form that asks for a number of generations, from 0 for all up to a fixed maximum, and
 * hands back the spin box's value after the dialog closes.
 */
#include "app/generaties_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {

namespace {
// More generations than any family holds; 0 stands for all of them.
constexpr int kMostGenerations = 999;
}  // namespace

GeneratiesDialog::GeneratiesDialog(const QString& title, const QString& person, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("GeneratiesDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* who = new QLabel(QStringLiteral("%1 van %2").arg(title, person), this);
    who->setObjectName(QStringLiteral("GeneratiesPersoon"));
    // Plain text keeps Qt from reading characters in a name as rich text.
    who->setTextFormat(Qt::PlainText);
    layout->addWidget(who);
    auto* form = new QFormLayout;
    m_generations = new QSpinBox(this);
    m_generations->setObjectName(QStringLiteral("GeneratiesAantal"));
    m_generations->setRange(0, kMostGenerations);
    // Qt shows this text in place of the minimum, so 0 reads as "alle"; with another minimum the
    // word would stand for that number.
    m_generations->setSpecialValueText(QStringLiteral("alle"));
    m_generations->setValue(0);
    auto* label = new QLabel(QStringLiteral("&Aantal generaties:"), this);
    label->setBuddy(m_generations);
    form->addRow(label, m_generations);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuleren"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_generations->setFocus();
    // With the text selected, the first digit typed replaces "alle".
    m_generations->selectAll();
}

// Cancel does not reset the value, so a caller must first check how the dialog ended.
int GeneratiesDialog::Generations() const { return m_generations->value(); }

}  // namespace app
