/*
 * Turns typed text into a list of matching persons and reports the one chosen. Each change of the
 * text runs Refresh, which searches again and stores the person's number in each row under
 * kRefnoRole. Enter and a double click both end in ChooseCurrent, which reads that number back,
 * closes the dialog and then emits PersonChosen. An event filter on the field and the list lets
 * the user type and move through the rows without changing focus.
 */
#include "app/zoek_persoon_dialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/ansi_qt.h"

namespace app {
namespace {

// The person number of a list row; the closing lines carry none.
constexpr int kRefnoRole = Qt::UserRole;

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The list's closing line that says how many more persons match than it shows.
QString MoreLine(std::size_t more) {
    // Called only when at least one person is left over, so 1 is the only case that needs the
    // singular.
    return more == 1 ? QStringLiteral("\u2026 en nog 1 andere persoon")
                     : QStringLiteral("\u2026 en nog %1 andere personen").arg(more);
}

}  // namespace

ZoekPersoonDialog::ZoekPersoonDialog(family::FamilyCache& family, QWidget* parent)
    : QDialog(parent),
      m_finder(family),
      m_text(new QLineEdit(this)),
      m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("ZoekPersoonForm"));
    setWindowTitle(QStringLiteral("Zoek persoon"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Naam of nummer:"), this);
    label->setBuddy(m_text);
    layout->addWidget(label);
    m_text->setObjectName(QStringLiteral("ZoekTekst"));
    m_text->setPlaceholderText(QStringLiteral("Achternaam, voornamen of nummer"));
    layout->addWidget(m_text);
    m_list->setObjectName(QStringLiteral("ZoekLijst"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(420, 260);
    layout->addWidget(m_list);

    // textChanged also fires when the text is set from code, not only when the user types.
    connect(m_text, &QLineEdit::textChanged, this, &ZoekPersoonDialog::Refresh);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // ChooseCurrent looks at the current row, so the clicked row is made current first.
        m_list->setCurrentItem(item);
        ChooseCurrent();
    });
    // The arrow keys move through the list while the text keeps the focus; Enter chooses in the
    // field and in the list alike.
    m_text->installEventFilter(this);
    m_list->installEventFilter(this);
}

void ZoekPersoonDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Text kept from the last time sends no textChanged, so the list is refilled here at every
    // showing.
    Refresh();
    m_text->setFocus();
    // The last text stays, selected so that typing replaces it; selected once the window has
    // the focus, which would otherwise clear the selection.
    QMetaObject::invokeMethod(m_text, &QLineEdit::selectAll, Qt::QueuedConnection);
}

bool ZoekPersoonDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(*key)) {
        ChooseCurrent();
        // Enter goes no further, even when there was nothing to choose; the dialog then simply
        // stays open.
        return true;
    }
    if (watched == m_text) {
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // The event passes this filter a second time with the list as `watched`; it then
                // skips this block and reaches the list's own handling. Other keys stay with the
                // field.
                QCoreApplication::sendEvent(m_list, event);
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ZoekPersoonDialog::Refresh() {
    m_list->clear();
    const QString text = m_text->text();
    // Blank text leaves the list empty, without the line that nobody was found. The trimming
    // serves only this test; the search gets the text as typed.
    if (text.trimmed().isEmpty()) return;
    const family::FindResult found = m_finder.Find(ui::ToAnsi(text));
    for (const family::FoundPerson& p : found.Personen) {
        auto* item = new QListWidgetItem(ui::FromAnsi(p.Regel()), m_list);
        item->setData(kRefnoRole, static_cast<int>(p.Refno));
    }
    QString closing;
    // Aantal counts the matches and Personen holds those to show, which may be fewer: 103 matches
    // with 100 shown give a closing line for 3 more.
    if (found.Aantal == 0) {
        closing = QStringLiteral("Geen persoon gevonden");
    } else if (found.Aantal > found.Personen.size()) {
        closing = MoreLine(found.Aantal - found.Personen.size());
    }
    if (!closing.isEmpty()) {
        auto* item = new QListWidgetItem(closing, m_list);
        // Without flags the closing line can't be selected or chosen.
        item->setFlags(Qt::NoItemFlags);
        QFont italic = item->font();
        italic.setItalic(true);
        item->setFont(italic);
    }
    // The first match is made current, so that Enter straight after typing chooses it.
    if (!found.Personen.empty()) m_list->setCurrentRow(0);
}

void ZoekPersoonDialog::ChooseCurrent() {
    const QListWidgetItem* item = m_list->currentItem();
    // An empty list has no current row, and a closing line has no number; both are ignored and the
    // dialog stays open.
    if (item == nullptr || !item->data(kRefnoRole).isValid()) return;
    // The number is copied out of the row before the dialog closes, so that the signal doesn't
    // depend on the list any more.
    const auto refno = static_cast<int16_t>(item->data(kRefnoRole).toInt());
    accept();
    emit PersonChosen(refno);
}

}  // namespace app
