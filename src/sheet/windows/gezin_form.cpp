/*
 * Shows one subject's sheet in a scrolling window. Rebuild() draws a strip of the sheet into a
 * pixmap through the builder, which shares the hit list with the mouse handlers; BoxPaint() copies
 * that strip and has it rebuilt when it no longer covers the exposed part or the subject has
 * moved. The mouse handlers look the pointer up in the hit list to place the highlight, set the
 * hint text or go to another person. Sheet options live in the checkable actions, fonts and
 * colours in m_settings. Printing, printer set-up and capture leave as signals.
 */
#include "sheet/windows/gezin_form.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "data/gezin.h"
#include "data/persoon.h"
#include "data/relatie.h"
#include "data/subject.h"
#include "sheet/draw/screen_build.h"
#include "sheet/draw/sheet_settings_storage.h"
#include "sheet/windows/instel_form.h"
#include "sheet/windows/sheet_box.h"
#include "sheet/windows/sheet_host.h"
#include "ui/ansi_qt.h"
#include "ui/hints.h"
#include "ui/screen_drawing.h"

namespace sheet {
namespace {

// Right and Bottom lie just outside the rectangle: Left 10 and Right 30 give a width of 20.
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// The pixels of a focus frame around `r` (what changes when the highlight moves).
QRegion FrameRegion(const TRect& r) {
    if (r.IsEmpty()) return QRegion();
    const QRect outer = ToQRect(r);
    // Taking the inside away leaves a ring one pixel wide, so moving the highlight does not
    // repaint the box's contents.
    return QRegion(outer).subtracted(QRegion(outer.adjusted(1, 1, -1, -1)));
}

// The focus frame: a dotted outline that inverts what lies under it.
void DrawFocusFrame(QPainter& p, const TRect& r) {
    if (r.IsEmpty()) return;
    p.save();
    // XOR with a white pen flips the colour bits of each pixel it touches, so the frame needs no
    // colour of its own.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 0, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's size. The
    // -1 keeps it inside `r`, and so inside the ring that FrameRegion() repaints.
    p.drawRect(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
    p.restore();
}

// Hint texts break lines with CR; Qt's tool tips and the status bar with '\n'.
QString HintFromAnsi(const std::string& ansi) {
    QString text = ui::FromAnsi(ansi);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Tells for which kinds of box the number in the hit list is a person a click may go to. The
// subject's own box is left out because a click there leads to the father.
bool CarriesPerson(int kind) {
    switch (kind) {
        case hkSpouse:
        case hkChild:
        case hkChildSpouse:
        case hkPersonDetails:
        case hkTombstone:
        case hkSibling:
            return true;
        default:
            return false;
    }
}

}  // namespace

TGezinForm::TGezinForm(data::TDataModule1& dm, const QString& settingsFile, SheetHost* host,
                       QWidget* parent)
    : QWidget(parent),
      m_dm(dm),
      m_host(host),
      m_storage(settingsFile, QStringLiteral("GezinForm")),
      m_hits(dm),
      m_builder(dm, m_hits) {
    setObjectName(QStringLiteral("GezinForm"));
    setWindowTitle(QStringLiteral("GezinForm"));
    resize(721, 480);
    // Ties the storage to m_settings, which LoadSettings() and SaveSettings() then use as the
    // place values arrive in and leave from.
    DeclareStoredProperties(m_storage, m_settings);

    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box is sized by UpdateBoxSize(), so the scroll area must not stretch it to the viewport
    // itself.
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->verticalScrollBar()->setSingleStep(10);
    m_box = new TSheetBox(*this, nullptr);
    m_scrollBox->setWidget(m_box);
    m_scrollBox->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollBox);

    // The menus are filled with the actions, so the actions have to exist first.
    CreateActions();
    CreateMenus();
    m_instel = new TInstelForm(this);
    connect(m_instel, &TInstelForm::Changed, this, &TGezinForm::ApplySettings);
    ApplyColors();
    UpdateBoxSize();
}

TGezinForm::~TGezinForm() = default;

QWidget* TGezinForm::Box() const { return m_box; }

void TGezinForm::CreateActions() {
    // Until LoadSettings() runs, the actions show the defaults of a fresh SheetOptions.
    const SheetOptions initially;
    for (std::size_t i = 0; i < kOptionInfo.size(); ++i) {
        const OptionInfo& info = kOptionInfo[i];
        auto* a = new QAction(QString::fromUtf8(info.caption), this);
        a->setObjectName(QString::fromLatin1(info.name));
        a->setCheckable(true);
        a->setChecked(initially.*info.member);
        a->setProperty("category", QStringLiteral("Gez"));
        if (*info.hint) {
            a->setStatusTip(QString::fromUtf8(info.hint));
            a->setToolTip(QString::fromUtf8(info.hint));
        }
        // The signal is triggered, not toggled: setChecked() in code does not emit it, so loading
        // the settings does not rebuild the sheet for each option.
        connect(a, &QAction::triggered, this, &TGezinForm::ShowPersDetailsExecute);
        m_options[i] = a;
    }
    auto make = [this](const char* name, const QString& caption, const QKeySequence& keys,
                       const char* category) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setProperty("category", QString::fromLatin1(category));
        // The shortcut context is this widget and its children, so the action must belong to the
        // widget for its keys to work.
        addAction(a);
        return a;
    };
    m_tacinstel = make("tacinstel", QStringLiteral("&Instellingen"),
                       QKeySequence(Qt::CTRL | Qt::Key_I), "Gez");
    m_toPrinter =
        make("toPrinter", QStringLiteral("&Printer"), QKeySequence(Qt::CTRL | Qt::Key_P), "Gez");
    m_printerSetup = make("PrinterSetup", QStringLiteral("Printer Setup"), QKeySequence(), "Gez");
    m_actBmp = make("ActBmp", QStringLiteral("Maak Scherm afdruk"), QKeySequence(), "Bitmap");
    connect(m_tacinstel, &QAction::triggered, this, &TGezinForm::tacinstelExecute);
    connect(m_toPrinter, &QAction::triggered, this, &TGezinForm::PrintRequested);
    connect(m_printerSetup, &QAction::triggered, this, &TGezinForm::PrinterSetupRequested);
    connect(m_actBmp, &QAction::triggered, this, &TGezinForm::CaptureRequested);
}

void TGezinForm::CreateMenus() {
    // A menu entry that is present but hidden; it stands for `action`, which itself stays
    // visible and keeps its own enabled state.
    auto hidden = [](QMenu* menu, QAction* action) {
        auto* entry = new QAction(action->text(), menu);
        entry->setObjectName(action->objectName() + QStringLiteral("1"));
        entry->setCheckable(action->isCheckable());
        entry->setChecked(action->isChecked());
        entry->setVisible(false);
        QObject::connect(action, &QAction::toggled, entry, &QAction::setChecked);
        // Triggering the real action runs its normal handling; its toggled signal then sets this
        // entry to the same state.
        QObject::connect(entry, &QAction::triggered, action, [action] { action->trigger(); });
        menu->addAction(entry);
    };
    m_gezinMenu = new QMenu(QStringLiteral("&Gezin"), this);
    m_gezinMenu->setObjectName(QStringLiteral("Gezin1"));
    QMenu* m = m_gezinMenu;
    m->addAction(Option(OptionId::showRefno));
    m->addAction(Option(OptionId::ShowPersDetails));
    m->addAction(Option(OptionId::showOuders));
    m->addAction(Option(OptionId::showKids));
    m->addAction(Option(OptionId::ShowHuwDetails));
    QMenu* tombstone = m->addMenu(QStringLiteral("Grafsteen tekst"));
    tombstone->addAction(Option(OptionId::showGrafTekst));
    tombstone->addAction(Option(OptionId::actgrfBegraafPlaats));
    m->addAction(Option(OptionId::ShowAkteNr));
    m->addAction(Option(OptionId::tacShowExtra));
    hidden(m, Option(OptionId::tacShowFoto));
    m->addSeparator();
    m->addAction(Option(OptionId::tacStatusTip));
    m->addAction(Option(OptionId::showHint));
    m->addSeparator();
    m->addAction(m_tacinstel);
    // The page set-up is where a person looks for it, beside the print command.
    m->addAction(m_printerSetup);
    m->addAction(m_toPrinter);
    m->addAction(m_actBmp);

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupMenu->addAction(m_tacinstel);
    m_popupMenu->addAction(m_printerSetup);
    m_popupMenu->addAction(m_toPrinter);
}

// The actions hold the truth about the options; m_settings.options is only brought up to date when
// settings are loaded or saved.
SheetOptions TGezinForm::CurrentOptions() const {
    SheetOptions o;
    for (std::size_t i = 0; i < kOptionInfo.size(); ++i) {
        o.*kOptionInfo[i].member = m_options[i]->isChecked();
    }
    return o;
}

void TGezinForm::ShowPersDetailsExecute() {
    ShowPersDetailsUpdate();
    Repaint();
}

void TGezinForm::ShowPersDetailsUpdate() {
    QAction* cemetery = Option(OptionId::actgrfBegraafPlaats);
    // The cemetery option depends on the tombstone text: with that off it is cleared too, and it
    // does not come back by itself when the text is switched on again.
    cemetery->setChecked(Option(OptionId::showGrafTekst)->isChecked() && cemetery->isChecked());
}

bool TGezinForm::HintsAllowed() const { return Option(OptionId::showHint)->isChecked(); }

QRect TGezinForm::HintArea() const { return ToQRect(m_highlight); }

// ---- building and painting ----

void TGezinForm::ShowSubject(data::TSubject* subject) {
    // The old highlight belongs to the boxes of the previous build and would frame the wrong place
    // on the new one.
    m_highlight = TRect{};
    m_subject = subject;
    Rebuild();
    // Comes after Rebuild(), because the box's height follows the ScrollRange of the builder.
    UpdateBoxSize();
    m_box->update();
}

void TGezinForm::Rebuild() {
    // Errors met while drawing on screen are swallowed, and no box opens before the build ends.
    const ui::ScreenDrawingScope drawing;
    const QSize view = m_scrollBox->viewport()->size();
    // At least 1, so that the pixmap is not empty while the viewport has no height.
    const int viewHeight = std::max(1, view.height());
    // With a view 480 high scrolled to 1000, the strip runs from 520 to 1960, one screen to either
    // side of the visible part. At the top it starts at 0 and so reaches two screens below.
    const int top = m_scrollBox->verticalScrollBar()->value();
    // The visible part and one screen above and below it, so small scrolls replay the picture.
    const QRect area(0, std::max(0, top - viewHeight), std::max(1, view.width()), 3 * viewHeight);
    const qreal ratio = m_box->devicePixelRatioF();
    // The picture of the last build is drawn over again when its size stays.
    if (m_picture.size() != area.size() * ratio || m_picture.devicePixelRatio() != ratio) {
        // The pixmap is allocated in device pixels: at a ratio of 1.5, an area 600 wide takes 900.
        // Setting the ratio on it lets the painter keep working in the sheet's own coordinates.
        m_picture = QPixmap(area.size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
    }
    // Also wipes the previous picture when the pixmap is used again.
    m_picture.fill(m_settings.boxColor);
    if (m_subject != nullptr) {
        // The photo and extra-facts options can only be chosen for a person with the extended
        // fields; their check marks stay as they are.
        const bool extended = m_subject->Persoon->DokuVelden;
        Option(OptionId::tacShowFoto)->setEnabled(extended);
        Option(OptionId::tacShowExtra)->setEnabled(extended);
    }
    {
        QPainter p(&m_picture);
        // Moves the strip's top to row 0 of the pixmap, so the builder can draw in whole-sheet
        // coordinates: with the strip at 520, sheet row 530 lands on row 10.
        p.translate(-area.topLeft());
        m_builder.Options = CurrentOptions();
        m_builder.DataFont = m_settings.TktFont;
        m_builder.TextFont = m_settings.eFont;
        BuildScreenSheet(m_builder, m_subject, p, {width(), height(), m_settings.boxColor});
    }
    ++m_buildCount;
    m_pictureRect = area;
    m_pictureValid = true;
    m_pictureSignature = SubjectSignature();
    // The same index may now mean another box, so the next mouse move has to fetch the hint text
    // anew.
    m_hintIndex = kNoHintYet;
}

// Gathers the record numbers and the marriage position that identify what is shown. Comparing them
// lets BoxPaint() notice that the subject object was moved elsewhere without a call to
// ShowSubject().
TGezinForm::Signature TGezinForm::SubjectSignature() const {
    if (m_subject == nullptr) return {};
    const data::TSubject& s = *m_subject;
    return {s.Refno,
            s.Persoon->Refno,
            s.Partner->Refno,
            s.Huwelijk->Refno,
            s.Relatie->Huwelijken.Positie,
            s.Relatie->Ouders->Refno};
}

void TGezinForm::UpdateBoxSize() {
    const QSize view = m_scrollBox->viewport()->size();
    // Never lower than the viewport, so a short sheet still fills the window and receives the
    // mouse everywhere in it.
    const QSize size(view.width(), std::max(view.height(), m_builder.ScrollRange));
    if (m_box->size() != size) m_box->resize(size);
}

void TGezinForm::BoxPaint(QPaintEvent* e) {
    QPainter p(m_box);
    if (m_subject == nullptr) {
        p.fillRect(e->rect(), m_settings.boxColor);
        return;
    }
    // Scrolling within the strip passes this test and costs one copy; going beyond its edge, or a
    // moved subject, costs a build.
    if (!m_pictureValid || !m_pictureRect.contains(e->rect()) ||
        SubjectSignature() != m_pictureSignature) {
        Rebuild();
        // The range may have changed; the box is resized outside its own paint.
        QMetaObject::invokeMethod(this, &TGezinForm::UpdateBoxSize, Qt::QueuedConnection);
    }
    p.drawPixmap(m_pictureRect.topLeft(), m_picture);
    // The frame is drawn over the copy and not into the picture, so moving the highlight needs no
    // rebuild.
    DrawFocusFrame(p, m_highlight);
}

// Makes changed options, fonts or colours visible. A plain update() would not do with a subject
// shown, since BoxPaint() would copy the old picture again.
void TGezinForm::Repaint() {
    if (m_subject != nullptr) {
        ShowSubject(m_subject);
    } else {
        m_pictureValid = false;
        m_box->update();
    }
}

void TGezinForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The window's width and height go into the build, so a new size needs a new sheet.
    if (m_subject != nullptr) ShowSubject(m_subject);
}

bool TGezinForm::eventFilter(QObject* watched, QEvent* e) {
    // The viewport can change size without the window, for instance when the scroll bar appears;
    // the box then only has to follow. The event is passed on either way.
    if (watched == m_scrollBox->viewport() && e->type() == QEvent::Resize) UpdateBoxSize();
    return QWidget::eventFilter(watched, e);
}

// ---- highlight, hints and clicks ----

void TGezinForm::SetHighlight(const TRect& rect) {
    // Mouse moves inside one box give the same rectangle and stop here, without any painting.
    if (rect == m_highlight) return;
    // Both rings are repainted, the old one to erase it and the new one to draw it, so this must
    // precede the assignment.
    m_box->update(FrameRegion(m_highlight).united(FrameRegion(rect)));
    m_highlight = rect;
}

void TGezinForm::ClearHighlight() { SetHighlight(TRect{}); }

void TGezinForm::SetHintText(const QString& text) {
    if (text == m_hintText) return;
    m_hintText = text;
    emit HintTextChanged(m_hintText);
}

void TGezinForm::BoxMouseMove(QMouseEvent* e) {
    // While the left button is down the highlight stays put, also after the press has brought up
    // another person's sheet.
    if (m_buttonHeld) return;
    const QPoint pt = e->position().toPoint();
    const int i = m_hits.MuisOpVeld(pt.x(), pt.y());
    TRect highlight{};
    m_hits.VeldRec(i, highlight);
    if (Option(OptionId::tacStatusTip)->isChecked() && i != m_hintIndex) {
        // Only entering another box sets the text; the hit list reads each box's text from the
        // tables once per build and keeps it.
        m_hintIndex = i;
        // A box without a positive number, or a spot outside the boxes, clears the text.
        SetHintText(m_hits.VeldRefno(i) > 0 ? HintFromAnsi(m_hits.GetInfo(i)) : QString());
    }
    SetHighlight(highlight);
}

void TGezinForm::BoxMouseDown(QMouseEvent* e) {
    m_listOpened = false;
    const QPoint pt = e->position().toPoint();
    const int i = m_hits.MuisOpVeld(pt.x(), pt.y());
    const int16_t n = m_hits.VeldRefno(i);
    // Going through uint8_t puts the kind between 0 and 255, so a high one cannot turn negative
    // and miss its constant.
    const int k = static_cast<uint8_t>(m_hits.VeldInfo(i));
    TRect highlight{};
    m_hits.VeldRec(i, highlight);
    SetHighlight(highlight);
    // Cleared for each press and set again only for the left button with a subject shown, so a
    // missed release cannot block the mouse moves for good.
    m_buttonHeld = false;
    if (m_subject == nullptr) return;
    data::TSubject& s = *m_subject;
    if (e->button() == Qt::LeftButton) {
        m_buttonHeld = true;
        if (e->modifiers() & Qt::ControlModifier) {
            // To the mother, wherever the press lands, except on a marriage connector.
            const int16_t mother = s.Relatie->Ouders->Ma->Refno;
            if (k != hkMarriage && mother > 0) Navigate(mother);
            return;
        }
        // Nothing below applies to a spot without a number. The Ctrl case stands above this test
        // because it works from empty places too.
        if (n == 0) return;
        if (k == hkSubject) {
            const int16_t father = s.Relatie->Ouders->Pa->Refno;
            if (father > 0) Navigate(father);
        } else if (CarriesPerson(k) && n > 0) {
            Navigate(n);
        }
    } else if (e->button() == Qt::RightButton && m_host != nullptr) {
        const QPoint global = m_box->mapToGlobal(pt);
        if (k == hkMarriageCount) {
            // Set before the host opens its list, so that BoxContextMenu() leaves out the popup
            // menu belonging to the same right click.
            m_listOpened = true;
            m_host->ToonEchtgenotenLijst(s, global);
        } else if (k == hkParents) {
            m_listOpened = true;
            m_host->ToonKinderenLijst(s, global);
        }
    }
}

void TGezinForm::BoxMouseUp(QMouseEvent*) { m_buttonHeld = false; }

// Reads person `n` into the existing subject object, so the pointer stays the same while its
// contents change. The host hears of it last, when the window already shows the new person. The
// callers pass only numbers above 0.
void TGezinForm::Navigate(int16_t n) {
    m_subject->Lees(n);
    ShowSubject(m_subject);
    if (m_host != nullptr) m_host->SubjectMoved();
}

void TGezinForm::BoxHint(QHelpEvent* e) {
    if (!m_hintText.isEmpty() && HintsAllowed() && ui::ApplicationShowHint()) {
        // The highlight's rectangle goes along so that the tip disappears when the pointer leaves
        // that box.
        QToolTip::showText(e->globalPos(), m_hintText, m_box, ToQRect(m_highlight));
    } else {
        QToolTip::hideText();
        e->ignore();
    }
}

void TGezinForm::BoxContextMenu(QContextMenuEvent* e) {
    // The flag serves one menu event: after a right click that opened a list the popup is skipped
    // once, and the next request shows it again.
    if (m_listOpened) {
        m_listOpened = false;
        return;
    }
    m_popupMenu->popup(e->globalPos());
}

// ---- settings ----

bool TGezinForm::LoadSettings() {
    // Filled from the actions first, so an option that Restore() leaves alone keeps its present
    // state.
    m_settings.options = CurrentOptions();
    const bool ok = m_storage.Restore();
    // Needed here because setChecked() below does not run ShowPersDetailsUpdate(), which keeps
    // this rule for the user's own clicks.
    ApplyCemeteryRule(m_settings.options);
    for (std::size_t i = 0; i < kOptionInfo.size(); ++i) {
        // "Toon Ouders" is not stored: on at every start.
        if (kOptionInfo[i].member == &SheetOptions::showOuders) continue;
        m_options[i]->setChecked(m_settings.options.*kOptionInfo[i].member);
    }
    ApplyColors();
    Repaint();
    // The settings are applied whatever the outcome; the result only tells the caller how the
    // restore went.
    return ok;
}

bool TGezinForm::SaveSettings() {
    m_settings.options = CurrentOptions();
    return m_storage.Save();
}

void TGezinForm::SetDataFont(const ui::FontSetting& font) {
    m_settings.TktFont = font;
    Repaint();
}

void TGezinForm::SetTextFont(const ui::FontSetting& font) {
    m_settings.eFont = font;
    Repaint();
}

void TGezinForm::SetBackgroundColor(const QColor& color) {
    m_settings.boxColor = color;
    // The scroll area gets the same colour as the sheet, so no edge shows between them.
    m_settings.scrollBoxColor = color;
    ApplyColors();
    Repaint();
}

void TGezinForm::ApplyColors() {
    QWidget* viewport = m_scrollBox->viewport();
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Window, m_settings.scrollBoxColor);
    viewport->setPalette(palette);
    // Without this Qt would not paint the palette's window colour on the viewport by itself.
    viewport->setAutoFillBackground(true);
}

// ---- the settings window ----

void TGezinForm::tacinstelExecute() {
    OpenSettings();
    // The dialog is modal, so its Changed signals arrive between OpenSettings() and
    // CloseSettings(), the only time ApplySettings() acts on them.
    m_instel->exec();
    CloseSettings();
}

void TGezinForm::OpenSettings() {
    m_settingsOpen = true;
    // Has to be read before ShowValues() replaces it.
    const QColor shownBefore = m_instel->Values().background;
    m_instel->ShowValues(m_settings.TktFont, m_settings.eFont, m_settings.boxColor);
    // Showing another background colour counts as a change of it (the colour edit reports
    // every change), so everything the window now shows applies at once, sizes within 4 to 20.
    if (m_instel->Values().background != shownBefore) ApplySettings();
}

void TGezinForm::CloseSettings() { m_settingsOpen = false; }

void TGezinForm::ApplySettings() {
    if (!m_settingsOpen) return;
    const InstelValues shown = m_instel->Values();
    // Takes over family, size and colour only; other traits of the font, such as bold or italic,
    // stay as they were.
    auto take = [](ui::FontSetting& font, const InstelFont& from) {
        font.font.setFamily(from.family);
        font.font.setPointSize(from.points);
        font.color = from.color;
    };
    take(m_settings.TktFont, shown.data);
    take(m_settings.eFont, shown.text);
    m_settings.boxColor = shown.background;
    m_settings.scrollBoxColor = shown.background;
    ApplyColors();
    Repaint();
}

}  // namespace sheet
