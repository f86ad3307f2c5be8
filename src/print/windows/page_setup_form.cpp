/*
 * Builds a tabbed dialog whose controls are filled from a printer's settings when it is shown and
 * written back when OK is pressed. SetPrinter has to come first, because loading and storing both
 * return at once without a printer. Radio buttons hold setting values as their ids, so SelectByTag
 * and CheckedTag translate between a group and a setting in the two directions. Storing throws on
 * a margin that cannot be read; OKClick catches that and leaves the dialog open. ShowPageSetup
 * puts these steps in order for a caller and makes a temporary dialog when it is given none.
 */
#include "print/windows/page_setup_form.h"

#include <exception>
#include <stdexcept>
#include <type_traits>

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "dbf/date_format.h"
#include "print/pages/page_setup_pass.h"
#include "print/windows/preview_printer.h"
#include "ui/error_box.h"
#include "ui/font_families.h"
#include "ui/widget_factories.h"

namespace print {
namespace {

// A page outline standing for an orientation.
QWidget* OrientationShape(QWidget* parent, const char* name, QSize size) {
    QFrame* shape = ui::PaperFrame(parent, name);
    // A fixed size keeps the layout from stretching the sheet out of its proportions.
    shape->setFixedSize(size);
    return shape;
}

// The outlines are a small sheet of paper upright and on its side.
constexpr QSize kPortraitShapeSize(30, 42);
constexpr QSize kLandscapeShapeSize(42, 30);

// The dialog's size when it first opens.
constexpr QSize kInitialSize(510, 347);

// The tab that is up when the dialog first opens: "&Nummer + Datum".
constexpr int kInitialTab = 1;

// A font button named `name`, "&Font..." unless another letter is needed beside another one.
FontButton* NamedFontButton(QWidget* parent, const char* name,
                            const QString& caption = QStringLiteral("&Font...")) {
    auto* button = new FontButton(parent, caption);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The left / right / centre choice of a text line, tagged with its TAlignment.
QWidget* AlignmentRow(QWidget* parent, QButtonGroup* group) {
    // The second value of each pair is the button's id, which CheckedTag returns and
    // StoreToOptions casts back to the setting's type.
    return ui::RadioRow(
        parent, group,
        {{"Links", taLeftJustify}, {"Rechts", taRightJustify}, {"Midden", taCenter}});
}

// Any tag other than right and centre gives left, including the -1 of a group with nothing
// checked.
Qt::Alignment MemoAlignment(int tag) {
    switch (tag) {
        case taRightJustify:
            return Qt::AlignRight;
        case taCenter:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

// Changes the document's default option, so the alignment applies to the whole memo and its text
// stays untouched. The option is copied, altered and set back, which keeps its other settings,
// such as the wrapping.
void SetMemoAlignment(QTextEdit* memo, int tag) {
    QTextOption option = memo->document()->defaultTextOption();
    option.setAlignment(MemoAlignment(tag));
    memo->document()->setDefaultTextOption(option);
}

// The date field's format: the program's short date format with four-digit years.
QString DateFieldFormat() {
    QString format = QString::fromStdString(dbf::EngineDates().shortDateFormat);
    // "dd-MM-yy" becomes "dd-MM-yyyy". A format that already has four digits must be skipped: it
    // contains "yy" twice, and replacing both would give eight.
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

// The date field's calendar pop-up; the chosen day replaces the field's text.
void PickDate(QLineEdit* field) {
    QDialog popup(field);
    popup.setWindowTitle(QStringLiteral("Kies een datum"));
    auto* calendar = new QCalendarWidget(&popup);
    calendar->setGridVisible(true);
    // The text is read in the same format in which a chosen day is written below. An empty field,
    // or text that is no date in that format, opens the calendar on today.
    const QDate shown = QDate::fromString(field->text(), DateFieldFormat());
    calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    auto* layout = new QVBoxLayout(&popup);
    layout->addWidget(calendar);
    // Enter or a double click activates a day and a single click only reports clicked; with both
    // connected, either way of choosing closes the pop-up.
    QObject::connect(calendar, &QCalendarWidget::activated, &popup, &QDialog::accept);
    QObject::connect(calendar, &QCalendarWidget::clicked, &popup, &QDialog::accept);
    // Closing the pop-up without choosing a day leaves the field's text as it was.
    if (popup.exec() == QDialog::Accepted) {
        field->setText(calendar->selectedDate().toString(DateFieldFormat()));
    }
}

}  // namespace

FontButton::FontButton(QWidget* parent, const QString& caption) : QPushButton(caption, parent) {
    // An auto-default button takes Enter while it has the focus; with this off, Enter goes to the
    // dialog's default button, OK.
    setAutoDefault(false);
}

void FontButton::ShowFont(const ui::FontSetting& font) {
    m_font = font;
    // Only the caption rounds the size: a font of 9.5 pt reads "10 pt", while m_font keeps 9.5 and
    // that is what gets stored.
    setText(QStringLiteral("%1 %2 pt").arg(font.font.family()).arg(qRound(font.font.pointSizeF())));
    setFont(font.font);
}

void FontButton::SetChosenFont(const QFont& font) {
    // Replaces just the font inside the setting; anything else the setting holds stays as ShowFont
    // left it.
    m_font.font = font;
    // Settings keep sizes in points; a font given in pixels is taken at 96 per inch.
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0) {
        // pointSizeF() is -1 for a font sized in pixels. A font of 16 pixels becomes 16 * 72 / 96
        // = 12 pt.
        m_font.font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    }
    // Uses the converted copy and not the argument, so the button shows exactly the font that
    // Font() returns.
    setFont(m_font.font);
}

// No settings are read here; the controls get their values from LoadFromOptions, which showEvent
// calls.
TPageSetupForm::TPageSetupForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PageSetupForm"));
    setWindowTitle(QStringLiteral("Page Setup"));
    BuildControls();
    resize(kInitialSize);
}

void TPageSetupForm::BuildControls() {
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(BuildMarginsTab(), QStringLiteral("Blz Marges"));
    m_pages->addTab(BuildNumberAndDateTab(), QStringLiteral("&Nummer + Datum"));
    m_pages->addTab(BuildTitleTab(), QStringLiteral("&Titel "));
    m_pages->addTab(BuildFooterAndBodyTab(), QStringLiteral("&Voetnote / Body"));
    // Chosen once at construction and not at each showing, so a dialog that is kept and shown
    // again comes up on the tab that was last in use.
    m_pages->setCurrentIndex(kInitialTab);

    // The four buttons are made by the tab builders above, and their pointers are null until those
    // have run. The lambda copies `b`, so each connection remembers its own button.
    for (FontButton* b : {m_pageNumFont, m_headerFont, m_bodyFont, m_footerFont}) {
        connect(b, &QPushButton::clicked, this, [this, b] { ChooseFont(b); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(BuildButtonRow());
}

QWidget* TPageSetupForm::BuildMarginsTab() {
    // Made without a parent: addTab in BuildControls takes ownership of the page.
    auto* tab = new QWidget;
    auto* margins = new QGroupBox(QStringLiteral("Blz Marges"), tab);
    m_units = ui::NamedButtonGroup(this, "UnitsGroup");
    auto* unitRow =
        ui::RadioRow(margins, m_units, {{"&Inches", unInches}, {"&Centimeters", unCentimeters}});
    m_leftEdit = ui::NamedLineEdit(margins, "LeftEdit");
    m_rightEdit = ui::NamedLineEdit(margins, "RightEdit");
    m_topEdit = ui::NamedLineEdit(margins, "TopEdit");
    m_botEdit = ui::NamedLineEdit(margins, "BotEdit");
    auto* marginsLayout = new QFormLayout(margins);
    marginsLayout->addRow(unitRow);
    // The form layout makes the field the buddy of its label, so Alt with the marked letter moves
    // the focus into the field.
    marginsLayout->addRow(QStringLiteral("&Links"), m_leftEdit);
    marginsLayout->addRow(QStringLiteral("&Rechts"), m_rightEdit);
    marginsLayout->addRow(QStringLiteral("&Boven"), m_topEdit);
    marginsLayout->addRow(QStringLiteral("&Onder"), m_botEdit);

    auto* orientation = new QGroupBox(QStringLiteral("Blz Orientatie"), tab);
    m_orientation = ui::NamedButtonGroup(this, "OrientationGroup");
    auto* orientationColumn = ui::RadioRow(
        orientation, m_orientation, {{"&Portret", poPortrait}, {"L&andschap", poLandscape}}, true);
    m_portraitShape = OrientationShape(orientation, "PortraitShape", kPortraitShapeSize);
    m_landscapeShape = OrientationShape(orientation, "LandscapeShape", kLandscapeShapeSize);
    auto* orientationLayout = new QHBoxLayout(orientation);
    orientationLayout->addWidget(orientationColumn);
    orientationLayout->addWidget(m_portraitShape);
    orientationLayout->addWidget(m_landscapeShape);
    // One change of choice is signalled twice, for the button going off and for the one going on.
    // ShowOrientationShape ignores the arguments and reads the checked id itself, so the order of
    // the two does not matter.
    connect(m_orientation, &QButtonGroup::idToggled, this,
            [this](int, bool) { ShowOrientationShape(); });

    auto* tabLayout = new QHBoxLayout(tab);
    tabLayout->addWidget(margins, 1);
    tabLayout->addWidget(orientation);
    return tab;
}

QWidget* TPageSetupForm::BuildNumberAndDateTab() {
    auto* tab = new QWidget;
    auto* number = new QGroupBox(QStringLiteral("Blz Nummer Opties"), tab);
    m_pageNumPos = ui::NamedButtonGroup(this, "PageNumPosGroup");
    auto* positionRow = ui::RadioRow(number, m_pageNumPos,
                                     {{"Onder", pnBottom}, {"Boven", pnTop}, {"Geen", pnNone}});
    m_waar = ui::NamedButtonGroup(this, "WaarGroup");
    auto* waarRow = ui::RadioRow(number, m_waar,
                                 {{"Links", twLinks},
                                  {"Rechts", twRechts},
                                  {"Midden", twMidden},
                                  {"Even Links", twEven_Links},
                                  {"Even Rechts", twEven_Rechts}});
    // Has to follow the RadioRow call that puts these ids into the group, because button() returns
    // null for an id the group does not have.
    m_waar->button(twEven_Links)->setToolTip(QStringLiteral("Even Blz nummers Altijd Links"));
    m_waar->button(twEven_Rechts)->setToolTip(QStringLiteral("Even Blz nummers Altijd Rechts"));
    m_spOffset = new QSpinBox(number);
    m_spOffset->setObjectName(QStringLiteral("SpOffset"));
    // The range also applies to loading: setValue moves a stored offset outside it to the nearest
    // limit, and the next store writes that limit back.
    m_spOffset->setRange(kMinBlzOffset, kMaxBlzOffset);
    m_spOffset->setToolTip(QStringLiteral("Begin bij blz nr..."));
    m_pageNumEdit = ui::NamedLineEdit(number, "PageNumEdit");
    m_pageNumFont = NamedFontButton(number, "PageNumFontBtn");
    auto* numberLayout = new QFormLayout(number);
    numberLayout->addRow(positionRow);
    numberLayout->addRow(waarRow);
    numberLayout->addRow(QStringLiteral("Begin Blz nr"), m_spOffset);
    numberLayout->addRow(QStringLiteral("Blz Nummer Tekst (%d = Blz)"), m_pageNumEdit);
    numberLayout->addRow(m_pageNumFont);

    auto* date = new QGroupBox(QStringLiteral("Datum Opties"), tab);
    m_datumPos = ui::NamedButtonGroup(this, "DatumPosGroup");
    auto* datePositionRow =
        ui::RadioRow(date, m_datumPos, {{"Onder", pnBottom}, {"Boven", pnTop}, {"Geen", pnNone}});
    m_datumAlign = ui::NamedButtonGroup(this, "DatumAlignGroup");
    auto* dateAlignRow = AlignmentRow(date, m_datumAlign);
    m_datumEdit = ui::NamedLineEdit(date, "DatumEdit");
    // A first text for the field; LoadFromOptions replaces it with either the stored text or today
    // and records which of the two it was.
    m_datumEdit->setText(QDate::currentDate().toString(DateFieldFormat()));
    auto* calendarButton = new QToolButton(date);
    calendarButton->setObjectName(QStringLiteral("DatumCalendarBtn"));
    calendarButton->setText(QStringLiteral("..."));
    connect(calendarButton, &QToolButton::clicked, this, [this] { PickDate(m_datumEdit); });
    auto* dateFieldRow = new QHBoxLayout;
    dateFieldRow->addWidget(m_datumEdit, 1);
    dateFieldRow->addWidget(calendarButton);
    auto* dateLayout = new QFormLayout(date);
    dateLayout->addRow(datePositionRow);
    dateLayout->addRow(dateAlignRow);
    dateLayout->addRow(QStringLiteral("Datum"), dateFieldRow);

    auto* tabLayout = new QHBoxLayout(tab);
    tabLayout->addWidget(number, 3);
    tabLayout->addWidget(date, 2);
    return tab;
}

QWidget* TPageSetupForm::BuildTitleTab() {
    auto* tab = new QWidget;
    auto* title = new QGroupBox(QStringLiteral("Titel Opties"), tab);
    m_titelMemo = new QTextEdit(title);
    m_titelMemo->setObjectName(QStringLiteral("TitelMemo"));
    // Pasted text loses its formatting here, in line with StoreToOptions, which keeps plain text
    // only.
    m_titelMemo->setAcceptRichText(false);
    // Without wrapping, a line on the screen is one title line, the unit into which StoreToOptions
    // splits the text.
    m_titelMemo->setLineWrapMode(QTextEdit::NoWrap);
    m_hdrMarginEdit = ui::NamedLineEdit(title, "HdrMarginEdit");
    m_headerAlign = ui::NamedButtonGroup(this, "HeaderAlignGroup");
    auto* alignRow = AlignmentRow(title, m_headerAlign);
    m_headerFont = NamedFontButton(title, "HeaderFontBtn");
    auto* titleLayout = new QFormLayout(title);
    titleLayout->addRow(QStringLiteral("T&itel"), m_titelMemo);
    titleLayout->addRow(QStringLiteral("Titel &Marge"), m_hdrMarginEdit);
    titleLayout->addRow(alignRow);
    titleLayout->addRow(m_headerFont);
    // The group also reports the button that goes off, whose id is the old alignment; only the one
    // going on may set the memo.
    connect(m_headerAlign, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) SetMemoAlignment(m_titelMemo, id);
    });

    (new QVBoxLayout(tab))->addWidget(title);
    return tab;
}

QWidget* TPageSetupForm::BuildFooterAndBodyTab() {
    auto* tab = new QWidget;
    auto* body = new QGroupBox(QStringLiteral("Body + Opties"), tab);
    m_bodyFont = NamedFontButton(body, "BodyFontBtn");
    m_lijnen = new QCheckBox(QStringLiteral("Lijnen"), body);
    m_lijnen->setObjectName(QStringLiteral("LijnenCheck"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(m_bodyFont);
    bodyLayout->addWidget(m_lijnen);
    // Keeps the font button and the check box together at the top of their box when the footer box
    // beside it is taller.
    bodyLayout->addStretch();

    auto* footer = new QGroupBox(QStringLiteral("Voetnoot O&pties"), tab);
    m_footerEdit = ui::NamedLineEdit(footer, "FooterEdit");
    m_ftrMarginEdit = ui::NamedLineEdit(footer, "FtrMarginEdit");
    m_footerAlign = ui::NamedButtonGroup(this, "FooterAlignGroup");
    auto* alignRow = AlignmentRow(footer, m_footerAlign);
    // Beside the body's "&Font..." on the same page.
    m_footerFont = NamedFontButton(footer, "FooterFontBtn", QStringLiteral("F&ont..."));
    auto* footerLayout = new QFormLayout(footer);
    footerLayout->addRow(QStringLiteral("Vo&etNoot"), m_footerEdit);
    footerLayout->addRow(QStringLiteral("Voetnoot &Marge"), m_ftrMarginEdit);
    footerLayout->addRow(alignRow);
    footerLayout->addRow(m_footerFont);

    auto* tabLayout = new QHBoxLayout(tab);
    tabLayout->addWidget(body, 1);
    tabLayout->addWidget(footer, 2);
    return tab;
}

QBoxLayout* TPageSetupForm::BuildButtonRow() {
    auto* setupButton = new QPushButton(QStringLiteral("Printer &Setup..."), this);
    setupButton->setObjectName(QStringLiteral("PrinterSetupBtn"));
    setupButton->setAutoDefault(false);
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKBtn"));
    // With auto-default off on the other buttons of this form, OK stays the one that Enter
    // presses.
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    cancelButton->setAutoDefault(false);
    connect(setupButton, &QPushButton::clicked, this, [this] {
        if (m_printer == nullptr) return;
        // Works on the printer object directly, outside StoreToOptions, so settings accepted here
        // stay even when this form is then cancelled.
        QPageSetupDialog dialog(&m_printer->Printer(), this);
        dialog.exec();
    });
    // OK goes through OKClick because storing can fail; Cancel closes at once and stores none of
    // the controls.
    connect(okButton, &QPushButton::clicked, this, &TPageSetupForm::OKClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(setupButton);
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    return row;
}

// Exactly one outline is visible after this call. With nothing checked the id is -1, which is not
// portrait, so the landscape sheet shows.
void TPageSetupForm::ShowOrientationShape() {
    const bool portrait = CheckedTag(m_orientation) == poPortrait;
    m_portraitShape->setVisible(portrait);
    m_landscapeShape->setVisible(!portrait);
}

void TPageSetupForm::SetPrinter(TPreviewPrinter* printer) {
    m_printer = printer;
    // Both pointers are set together, so they are null or valid as a pair. They refer to the
    // caller's objects: the printer must live as long as the form can still load, store or open
    // the printer set-up.
    m_options = printer != nullptr ? &printer->TextOptions() : nullptr;
}

void TPageSetupForm::SelectByTag(QButtonGroup* group, int tag) {
    QAbstractButton* button = group->button(tag);
    if (button != nullptr) {
        // Checking one button of an exclusive group unchecks the previous one.
        button->setChecked(true);
        return;
    }
    // No button stands for the value: none is checked.
    group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, hence the switch off before
    // this loop and on again after it. CheckedTag then returns -1, and StoreToOptions leaves the
    // setting alone.
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}

int TPageSetupForm::CheckedTag(const QButtonGroup* group) { return group->checkedId(); }

void TPageSetupForm::LoadFromOptions() {
    if (m_printer == nullptr || m_options == nullptr) return;
    const TTextOptions& o = *m_options;
    // The default locale decides how the margins are written; StoreToOptions uses it as well, so
    // the fields are read by the rules that filled them.
    const QLocale locale;
    SelectByTag(m_units, m_printer->Units());
    m_leftEdit->setText(FormatMargin(o.MarginLeft, locale));
    m_rightEdit->setText(FormatMargin(o.MarginRight, locale));
    m_topEdit->setText(FormatMargin(o.MarginTop, locale));
    m_botEdit->setText(FormatMargin(o.MarginBottom, locale));
    SelectByTag(m_orientation, m_printer->Orientation());
    // The group signals only changes. When the right button was already checked, or no button has
    // the tag, nothing else would bring the outlines in line.
    ShowOrientationShape();

    SelectByTag(m_pageNumPos, o.PrintPageNumber);
    SelectByTag(m_waar, o.Waar);
    m_pageNumEdit->setText(o.PageNumText);
    m_pageNumFont->ShowFont(o.PageNumFont);
    m_spOffset->setValue(o.BlzOffset);
    SelectByTag(m_datumPos, o.PrintDatum);
    SelectByTag(m_datumAlign, o.DatumAlign);
    // Without a text of the user's own the field shows today; left so, it stays the day of
    // printing, so a stored set-up does not print the same day for ever.
    m_todayShown = HasOwnDatum(o) ? QString() : QDate::currentDate().toString(DateFieldFormat());
    m_datumEdit->setText(HasOwnDatum(o) ? o.datum : m_todayShown);

    // Joined with the character at which StoreToOptions splits: three titles show as three lines.
    m_titelMemo->setPlainText(o.Headers.join(QLatin1Char('\n')));
    m_hdrMarginEdit->setText(FormatMargin(o.HeaderMargin, locale));
    SelectByTag(m_headerAlign, o.HeaderAlign);
    // Called directly because HeaderAlignGroup sends no signal when its button was already
    // checked.
    SetMemoAlignment(m_titelMemo, o.HeaderAlign);
    m_headerFont->ShowFont(o.HeaderFont);
    m_titelMemo->setFont(o.HeaderFont.font);

    m_footerEdit->setText(o.Footer);
    m_ftrMarginEdit->setText(FormatMargin(o.FooterMargin, locale));
    SelectByTag(m_footerAlign, o.FooterAlign);
    m_footerFont->ShowFont(o.FooterFont);
    m_bodyFont->ShowFont(o.BodyFont);
    m_lijnen->setChecked(o.Lijnen);
}

void TPageSetupForm::StoreToOptions() {
    if (m_printer == nullptr || m_options == nullptr) return;
    TTextOptions& o = *m_options;
    const QLocale locale;
    auto margin = [&locale](const QLineEdit* edit) {
        const std::optional<double> v = ParseMargin(edit->text(), locale);
        // The message travels as UTF-8 inside the exception, and OKClick decodes it as UTF-8; the
        // two must stay matched.
        if (!v) throw std::runtime_error(InvalidFloatMessage(edit->text()).toStdString());
        return *v;
    };
    // A group with no checked button keeps its setting.
    auto tag = [](const QButtonGroup* group, auto& target) {
        const int t = CheckedTag(group);
        // `target` is a reference, so the reference is stripped to get the type the id is cast to.
        // The -1 of an empty group fails the test and assigns nothing.
        if (t >= 0) target = static_cast<std::remove_reference_t<decltype(target)>>(t);
    };

    if (const int units = CheckedTag(m_units); units >= 0) {
        m_printer->SetUnits(static_cast<TUnits>(units));
    }
    // The order decides what a failure leaves behind. With unreadable text in TopEdit, the units
    // and the left margin are already new, while the top margin and all settings stored after it
    // are still the old ones.
    o.MarginLeft = margin(m_leftEdit);
    o.MarginTop = margin(m_topEdit);
    o.MarginRight = margin(m_rightEdit);
    o.MarginBottom = margin(m_botEdit);
    // Reached only when all four page margins were readable. The title and footer margins are read
    // further down, so a mistake there throws with the orientation already changed.
    if (const int orientation = CheckedTag(m_orientation); orientation >= 0) {
        m_printer->SetOrientation(static_cast<TPrinterOrientation>(orientation));
    }
    tag(m_pageNumPos, o.PrintPageNumber);
    tag(m_waar, o.Waar);
    o.PageNumText = m_pageNumEdit->text();
    o.PageNumFont = m_pageNumFont->Font();
    o.BlzOffset = m_spOffset->value();
    tag(m_datumPos, o.PrintDatum);
    tag(m_datumAlign, o.DatumAlign);
    // If today was shown and not edited, an empty text is stored. If today was shown and edited,
    // the edit is stored. If the user's own text was shown, m_todayShown is empty and the field is
    // stored as it stands, even when it happens to equal today's date.
    o.datum = !m_todayShown.isEmpty() && m_datumEdit->text() == m_todayShown ? QString()
                                                                             : m_datumEdit->text();
    const QString memo = m_titelMemo->toPlainText();
    // Splitting an empty text would give one empty title, so that case is handled apart. "A", "B"
    // and a final line break split into "A", "B" and "", and the step below drops the last one. It
    // drops a single empty line per store, not a whole run of them.
    o.Headers = memo.isEmpty() ? QStringList() : memo.split(QLatin1Char('\n'));
    // A last line break does not start another line.
    if (!o.Headers.isEmpty() && o.Headers.last().isEmpty()) o.Headers.removeLast();
    o.HeaderMargin = margin(m_hdrMarginEdit);
    tag(m_headerAlign, o.HeaderAlign);
    o.HeaderFont = m_headerFont->Font();
    o.Footer = m_footerEdit->text();
    o.FooterMargin = margin(m_ftrMarginEdit);
    tag(m_footerAlign, o.FooterAlign);
    o.FooterFont = m_footerFont->Font();
    o.BodyFont = m_bodyFont->Font();
    o.Lijnen = m_lijnen->isChecked();
}

void TPageSetupForm::LoadAndStore() {
    // The values really pass through the controls, so they are changed as OK would change them:
    // the offset is limited to its range and a final empty title line goes. StoreToOptions can
    // throw from here too.
    LoadFromOptions();
    StoreToOptions();
}

// The result of a runner stands in for that of exec(). Loading happens in showEvent, so a runner
// that does not show the form has to call LoadFromOptions itself if it needs the settings.
int TPageSetupForm::Run() { return m_run ? m_run(*this) : exec(); }

void TPageSetupForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window; loading then would throw away what the user has typed.
    if (!e->spontaneous()) LoadFromOptions();
}

void TPageSetupForm::ChooseFont(FontButton* button) {
    std::optional<QFont> chosen;
    if (m_chooseFont) {
        chosen = m_chooseFont(button->Font().font);
    } else {
        QFontDialog dialog(button->Font().font, this);
        // Has to precede exec(), which blocks until the font dialog is closed.
        ui::ListEachFamilyOnce(dialog);
        if (dialog.exec() == QDialog::Accepted) chosen = dialog.selectedFont();
    }
    // No font chosen, by the chooser or by cancelling the dialog: button and memo keep theirs.
    if (!chosen) return;
    button->SetChosenFont(*chosen);
    // The memo previews the title font; the other three buttons have no preview to update.
    if (button == m_headerFont) m_titelMemo->setFont(*chosen);
}

void TPageSetupForm::OKClick() {
    // A margin that is not a number keeps the dialog open with the message.
    try {
        StoreToOptions();
    } catch (const std::exception& e) {
        ui::ShowErrorBox(this, QString::fromUtf8(e.what()));
        // Returns without accept(), so the field can be corrected. Settings stored before the
        // failing field keep their new values.
        return;
    }
    // Reached only after a complete store, so an Accepted result from this path means that all the
    // controls were stored.
    accept();
}

bool ShowPageSetup(TPreviewPrinter& printer, TPageSetupForm* dialog, QWidget* parent) {
    // Deletes the temporary dialog on return, also when an exception passes through. Being deleted
    // takes it off its parent's list of children, so the parent does not delete it again.
    std::unique_ptr<TPageSetupForm> temporary;
    TPageSetupForm* form = dialog;
    if (form == nullptr) {
        temporary = std::make_unique<TPageSetupForm>(parent);
        form = temporary.get();
    }
    // Must come before Run, because showing the form loads from this printer. A dialog passed in
    // is pointed at the new printer on each call and keeps that pointer afterwards.
    form->SetPrinter(&printer);
    return form->Run() == QDialog::Accepted;
}

}  // namespace print
