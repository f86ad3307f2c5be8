/*
 * Builds the whole dialog in the constructor: a coloured band, an icon, two lines of text and an
 * OK button, stacked in one vertical layout. The dialog is the parent of every widget and deletes
 * them with itself, so no pointers are kept.
 */
#include "app/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/drawn_icons.h"

namespace app {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LMDAboutDlg1"));
    setWindowTitle(QStringLiteral("Genealogie van de Familie Korvel"));
    auto* layout = new QVBoxLayout(this);

    // The filled caption band with the program's name.
    auto* band = new QLabel(QStringLiteral("Stamkijker"), this);
    band->setObjectName(QStringLiteral("caption"));
    band->setAlignment(Qt::AlignCenter);
    // A label leaves its background unpainted by default; without this the navy Window colour set
    // below would not show.
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    pal.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(pal);
    QFont big = band->font();
    // Scales the font the label already has, so a 10-point font becomes 16 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    band->setFont(big);
    band->setMinimumHeight(48);
    layout->addWidget(band);

    auto* icon = new QLabel(this);
    icon->setPixmap(ui::DrawnIcon(ui::IconKind::Info).pixmap(32, 32));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    for (const QString& text :
         {QStringLiteral("Programma om de genealogie van de familie Korvel mee te bekijken"),
          QStringLiteral("Versie 1.0")}) {
        auto* label = new QLabel(text, this);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The button box only emits a signal; this connection is what closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace app
