/*
 * Builds and runs the page setup dialog, which edits the text options, units and orientation of a
 * preview printer. ShowPageSetup points a form at the printer and runs it; showing the form copies
 * the settings into the controls, OK copies them back and closes the form, and Cancel closes it
 * without storing. In between, the controls hold the state: radio buttons carry the enum values as
 * their ids, and font buttons carry the chosen fonts. The printer has to be set before the form is
 * shown, since loading and storing do nothing without one.
 */
#include "print/page_setup_form.h"

#include <climits>
#include <cmath>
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
#include "print/preview_printer.h"
#include "ui/error_box.h"
#include "ui/font_families.h"

namespace print {
namespace {

// The form that ShowPageSetup uses when one is set. It is a plain pointer and is not deleted here,
// so whoever sets it must clear it before the form goes away.
TPageSetupForm* g_shared = nullptr;

// A row of radio buttons in one container, each with its tag as its id in `group`.
QWidget* RadioRow(QWidget* parent, QButtonGroup* group,
                  std::initializer_list<std::pair<const char*, int>> buttons,
                  bool vertical = false) {
    auto* box = new QWidget(parent);
    // The casts give both branches one type; the two layout pointers have no common type that the
    // conditional operator would find by itself.
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(box));
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [caption, tag] : buttons) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), box);
        // The group must have its name before the row is built, because the buttons' names come
        // from it: tag 1 in "UnitsGroup" gives "UnitsGroup1".
        b->setObjectName(group->objectName() + QString::number(tag));
        // With the tag as id, a setting maps straight to its button and back, without a table. The
        // tags must differ within a group, and -1 cannot be used, as Qt takes it as a request to
        // choose an id.
        group->addButton(b, tag);
        layout->addWidget(b);
    }
    layout->addStretch();
    return box;
}

QButtonGroup* Group(QObject* owner, const char* name) {
    auto* g = new QButtonGroup(owner);
    g->setObjectName(QLatin1String(name));
    return g;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// A page outline standing for an orientation.
QWidget* Shape(QWidget* parent, const char* name, int w, int h) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A plain child widget shows its parent's background; filling it with its own Window colour is
    // what makes the outline look like white paper.
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, Qt::white);
    f->setPalette(pal);
    f->setFixedSize(w, h);
    return f;
}

Qt::Alignment MemoAlignment(int tag) {
    switch (tag) {
        case taRightJustify:
            return Qt::AlignRight;
        case taCenter:
            return Qt::AlignHCenter;
        // Left is also the answer for a tag that matches no known alignment.
        default:
            return Qt::AlignLeft;
    }
}

void SetMemoAlignment(QTextEdit* memo, int tag) {
    // The alignment goes into the document's default option, so it holds for the whole memo, also
    // for lines typed later, and the text itself is not changed. The option is copied, altered and
    // set back, which keeps its other settings.
    QTextOption option = memo->document()->defaultTextOption();
    option.setAlignment(MemoAlignment(tag));
    memo->document()->setDefaultTextOption(option);
}

// The date field's format: the program's short date format with four-digit years.
QString DateFieldFormat() {
    QString format = QString::fromStdString(dbf::EngineDates().shortDateFormat);
    // Without this test a format that already has four-digit years would have them doubled: "yyyy"
    // holds "yy" twice and would become "yyyyyyyy". A format such as "dd-MM-yy" becomes
    // "dd-MM-yyyy".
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
    const QDate shown = QDate::fromString(field->text(), DateFieldFormat());
    // A field that is empty or does not follow the format opens the calendar at today instead of
    // at an invalid date.
    calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    auto* layout = new QVBoxLayout(&popup);
    layout->addWidget(calendar);
    // Either signal closes the pop-up, so one click on a day is enough and the keyboard works too.
    // Closing it in another way leaves the field's text as it was.
    QObject::connect(calendar, &QCalendarWidget::activated, &popup, &QDialog::accept);
    QObject::connect(calendar, &QCalendarWidget::clicked, &popup, &QDialog::accept);
    if (popup.exec() == QDialog::Accepted) {
        field->setText(calendar->selectedDate().toString(DateFieldFormat()));
    }
}

}  // namespace

FontButton::FontButton(QWidget* parent) : QPushButton(QStringLiteral("&Font..."), parent) {
    // In a dialog a push button is auto-default and would take the Enter key while it has the
    // focus; this leaves Enter to the OK button.
    setAutoDefault(false);
}

// Takes over the whole setting and shows it on the button, both as caption and as the button's own
// font. The caption rounds the size, so 9.6 points reads as "10 pt", while m_font keeps the exact
// value.
void FontButton::ShowFont(const ui::FontSetting& font) {
    m_font = font;
    setText(QStringLiteral("%1 %2 pt").arg(font.font.family()).arg(qRound(font.font.pointSizeF())));
    setFont(font.font);
}

void FontButton::SetChosenFont(const QFont& font) {
    m_font.font = font;
    // Settings keep sizes in points; a font given in pixels is taken at 96 per inch.
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0) {
        m_font.font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    }
    setFont(m_font.font);
}

QString FormatMargin(double value, const QLocale& locale) {
    QLocale l = locale;
    // Clearing the omit flag makes the locale write its group separators: 1234.5 becomes
    // "1,234.500" in a US English locale. The change is made on a copy, so the caller's locale
    // keeps its options.
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(value, 'f', 3);
}

std::optional<double> ParseMargin(const QString& text, const QLocale& locale) {
    bool ok = false;
    // Surrounding spaces are allowed, but the rest must be a number as a whole in this locale; an
    // empty text fails. The decimal sign is the locale's, so text from FormatMargin has to be read
    // with the same locale.
    const double v = locale.toDouble(text.trimmed(), &ok);
    // A text that reads as infinity or NaN converts without an error, so it is turned away
    // separately.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString InvalidFloatMessage(const QString& text) {
    return QStringLiteral("'%1' is geen geldig getal").arg(text);
}

TPageSetupForm::TPageSetupForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PageSetupForm"));
    setWindowTitle(QStringLiteral("Page Setup"));
    BuildControls();
    resize(510, 347);
}

// Creates the controls once, from the constructor, when no printer is set yet. Values therefore
// come later from LoadFromOptions, and handlers that need the printer look it up when they run.
void TPageSetupForm::BuildControls() {
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    // "Blz Marges": units, margins, orientation.
    auto* margesTab = new QWidget;
    auto* marges = new QGroupBox(QStringLiteral("Blz Marges"), margesTab);
    m_units = Group(this, "UnitsGroup");
    auto* unitRow =
        RadioRow(marges, m_units, {{"&Inches", unInches}, {"&Centimeters", unCentimeters}});
    m_leftEdit = Edit(marges, "LeftEdit");
    m_rightEdit = Edit(marges, "RightEdit");
    m_topEdit = Edit(marges, "TopEdit");
    m_botEdit = Edit(marges, "BotEdit");
    auto* margesLayout = new QFormLayout(marges);
    margesLayout->addRow(unitRow);
    margesLayout->addRow(QStringLiteral("&Links"), m_leftEdit);
    margesLayout->addRow(QStringLiteral("&Rechts"), m_rightEdit);
    margesLayout->addRow(QStringLiteral("&Boven"), m_topEdit);
    margesLayout->addRow(QStringLiteral("&Onder"), m_botEdit);
    auto* orient = new QGroupBox(QStringLiteral("Blz Orientatie"), margesTab);
    m_orientation = Group(this, "OrientationGroup");
    auto* orientRow = RadioRow(orient, m_orientation,
                               {{"&Portret", poPortrait}, {"Land&schap", poLandscape}}, true);
    m_portraitShape = Shape(orient, "PortraitShape", 30, 42);
    m_landscapeShape = Shape(orient, "LandscapeShape", 42, 30);
    auto* orientLayout = new QHBoxLayout(orient);
    orientLayout->addWidget(orientRow);
    orientLayout->addWidget(m_portraitShape);
    orientLayout->addWidget(m_landscapeShape);
    auto* margesTabLayout = new QHBoxLayout(margesTab);
    margesTabLayout->addWidget(marges, 1);
    margesTabLayout->addWidget(orient);
    // The signal comes both for the button that goes off and for the one that comes on, so the
    // handler asks the group for its checked button instead of relying on the arguments. With none
    // checked, the landscape outline is shown.
    connect(m_orientation, &QButtonGroup::idToggled, this, [this](int, bool) {
        const bool portrait = CheckedTag(m_orientation) == poPortrait;
        m_portraitShape->setVisible(portrait);
        m_landscapeShape->setVisible(!portrait);
    });

    // "&Nummer + Datum": page number and date.
    auto* nummerTab = new QWidget;
    auto* nummer = new QGroupBox(QStringLiteral("Blz Nummer Opties"), nummerTab);
    m_pageNumPos = Group(this, "PageNumPosGroup");
    auto* posRow =
        RadioRow(nummer, m_pageNumPos, {{"Onder", pnBottom}, {"Boven", pnTop}, {"Geen", pnNone}});
    m_waar = Group(this, "WaarGroup");
    auto* waarRow = RadioRow(nummer, m_waar,
                             {{"Links", twLinks},
                              {"Rechts", twRechts},
                              {"Midden", twMidden},
                              {"Even Links", twEven_Links},
                              {"Even Rechts", twEven_Rechts}});
    // The buttons are looked up by tag, so this has to come after RadioRow has added them to the
    // group.
    m_waar->button(twEven_Links)->setToolTip(QStringLiteral("Even Blz nummers Altijd Links"));
    m_waar->button(twEven_Rechts)->setToolTip(QStringLiteral("Even Blz nummers Altijd Rechts"));
    m_spOffset = new QSpinBox(nummer);
    m_spOffset->setObjectName(QStringLiteral("SpOffset"));
    // A spin box runs from 0 to 99 by default and would clamp a stored offset outside that,
    // turning 150 into 99, which OK would then store. The full int range lets each value through
    // unchanged.
    m_spOffset->setRange(INT_MIN, INT_MAX);
    m_spOffset->setToolTip(QStringLiteral("Begin bij blz nr..."));
    m_pageNumEdit = Edit(nummer, "PageNumEdit");
    m_pageNumFont = new FontButton(nummer);
    m_pageNumFont->setObjectName(QStringLiteral("PageNumFontBtn"));
    auto* nummerLayout = new QFormLayout(nummer);
    nummerLayout->addRow(posRow);
    nummerLayout->addRow(waarRow);
    nummerLayout->addRow(QStringLiteral("Begin Blz nr"), m_spOffset);
    nummerLayout->addRow(QStringLiteral("Blz Nummer Tekst (%d = Blz)"), m_pageNumEdit);
    nummerLayout->addRow(m_pageNumFont);
    auto* datum = new QGroupBox(QStringLiteral("Datum Opties"), nummerTab);
    m_datumPos = Group(this, "DatumPosGroup");
    auto* datumPosRow =
        RadioRow(datum, m_datumPos, {{"Onder", pnBottom}, {"Boven", pnTop}, {"Geen", pnNone}});
    m_datumAlign = Group(this, "DatumAlignGroup");
    auto* datumAlignRow =
        RadioRow(datum, m_datumAlign,
                 {{"Links", taLeftJustify}, {"Rechts", taRightJustify}, {"Midden", taCenter}});
    m_datumEdit = Edit(datum, "DatumEdit");
    // Only a starting text: LoadFromOptions replaces it with the stored one when a printer is set.
    m_datumEdit->setText(QDate::currentDate().toString(DateFieldFormat()));
    auto* calendarBut = new QToolButton(datum);
    calendarBut->setObjectName(QStringLiteral("DatumCalendarBtn"));
    calendarBut->setText(QStringLiteral("..."));
    connect(calendarBut, &QToolButton::clicked, this, [this] { PickDate(m_datumEdit); });
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_datumEdit, 1);
    dateRow->addWidget(calendarBut);
    auto* datumLayout = new QFormLayout(datum);
    datumLayout->addRow(datumPosRow);
    datumLayout->addRow(datumAlignRow);
    datumLayout->addRow(QStringLiteral("Datum"), dateRow);
    auto* nummerTabLayout = new QHBoxLayout(nummerTab);
    nummerTabLayout->addWidget(nummer, 3);
    nummerTabLayout->addWidget(datum, 2);

    // "&Titel ": title lines.
    auto* titelTab = new QWidget;
    auto* titel = new QGroupBox(QStringLiteral("Titel Opties"), titelTab);
    m_titelMemo = new QTextEdit(titel);
    m_titelMemo->setObjectName(QStringLiteral("TitelMemo"));
    // The titles are stored as plain strings, so formatting in pasted text is dropped at once.
    // Without wrapping, each line seen in the memo is one title line.
    m_titelMemo->setAcceptRichText(false);
    m_titelMemo->setLineWrapMode(QTextEdit::NoWrap);
    m_hdrMarginEdit = Edit(titel, "HdrMarginEdit");
    m_headerAlign = Group(this, "HeaderAlignGroup");
    auto* headerAlignRow =
        RadioRow(titel, m_headerAlign,
                 {{"Links", taLeftJustify}, {"Rechts", taRightJustify}, {"Midden", taCenter}});
    m_headerFont = new FontButton(titel);
    m_headerFont->setObjectName(QStringLiteral("HeaderFontBtn"));
    auto* titelLayout = new QFormLayout(titel);
    titelLayout->addRow(QStringLiteral("&Titel"), m_titelMemo);
    titelLayout->addRow(QStringLiteral("Titel &Marge"), m_hdrMarginEdit);
    titelLayout->addRow(headerAlignRow);
    titelLayout->addRow(m_headerFont);
    (new QVBoxLayout(titelTab))->addWidget(titel);
    connect(m_headerAlign, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Only the button that comes on may set the alignment; acting on the one going off as well
        // would apply the old alignment too.
        if (checked) SetMemoAlignment(m_titelMemo, id);
    });

    // "&Voetnote / Body": body font, footer.
    auto* voetTab = new QWidget;
    auto* body = new QGroupBox(QStringLiteral("Body + Opties"), voetTab);
    m_bodyFont = new FontButton(body);
    m_bodyFont->setObjectName(QStringLiteral("BodyFontBtn"));
    m_lijnen = new QCheckBox(QStringLiteral("Lijnen"), body);
    m_lijnen->setObjectName(QStringLiteral("LijnenCheck"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(m_bodyFont);
    bodyLayout->addWidget(m_lijnen);
    bodyLayout->addStretch();
    auto* voet = new QGroupBox(QStringLiteral("&Voetnoot Opties"), voetTab);
    m_footerEdit = Edit(voet, "FooterEdit");
    m_ftrMarginEdit = Edit(voet, "FtrMarginEdit");
    m_footerAlign = Group(this, "FooterAlignGroup");
    auto* footerAlignRow =
        RadioRow(voet, m_footerAlign,
                 {{"Links", taLeftJustify}, {"Rechts", taRightJustify}, {"Midden", taCenter}});
    m_footerFont = new FontButton(voet);
    m_footerFont->setObjectName(QStringLiteral("FooterFontBtn"));
    auto* voetLayout = new QFormLayout(voet);
    voetLayout->addRow(QStringLiteral("Voet&Noot"), m_footerEdit);
    voetLayout->addRow(QStringLiteral("Voetnoot &Marge"), m_ftrMarginEdit);
    voetLayout->addRow(footerAlignRow);
    voetLayout->addRow(m_footerFont);
    auto* voetTabLayout = new QHBoxLayout(voetTab);
    voetTabLayout->addWidget(body, 1);
    voetTabLayout->addWidget(voet, 2);

    m_pages->addTab(margesTab, QStringLiteral("Blz Marges"));
    m_pages->addTab(nummerTab, QStringLiteral("&Nummer + Datum"));
    m_pages->addTab(titelTab, QStringLiteral("&Titel "));
    m_pages->addTab(voetTab, QStringLiteral("&Voetnote / Body"));
    // Tabs count from 0, so the dialog opens on the page number and date tab.
    m_pages->setCurrentIndex(1);

    for (FontButton* b : {m_pageNumFont, m_headerFont, m_bodyFont, m_footerFont}) {
        // `b` is captured by value because the loop variable changes with each round; a reference
        // would not outlive the loop.
        connect(b, &QPushButton::clicked, this, [this, b] { ChooseFont(b); });
    }

    auto* setupBut = new QPushButton(QStringLiteral("Printer &Setup..."), this);
    setupBut->setObjectName(QStringLiteral("PrinterSetupBtn"));
    setupBut->setAutoDefault(false);
    auto* okBut = new QPushButton(QStringLiteral("OK"), this);
    okBut->setObjectName(QStringLiteral("OKBtn"));
    okBut->setDefault(true);
    auto* cancelBut = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBut->setObjectName(QStringLiteral("CancelBtn"));
    cancelBut->setAutoDefault(false);
    auto* defaultBut = new QPushButton(QStringLiteral("Set &Default"), this);
    defaultBut->setObjectName(QStringLiteral("DefaultBtn"));
    defaultBut->hide();
    connect(setupBut, &QPushButton::clicked, this, [this] {
        if (m_printer == nullptr) return;
        // This dialog works on the printer itself and not on the form's controls, so what is
        // accepted there does not wait for the form's OK.
        QPageSetupDialog dialog(&m_printer->Printer(), this);
        dialog.exec();
    });
    connect(okBut, &QPushButton::clicked, this, &TPageSetupForm::OKClick);
    connect(cancelBut, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(setupBut);
    buttons->addWidget(defaultBut);
    buttons->addStretch();
    buttons->addWidget(okBut);
    buttons->addWidget(cancelBut);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
}

// Keeps pointers to the printer and to its own text options, so storing changes the printer's
// options directly. Neither is owned: the printer must outlive their use by the form. Null clears
// both.
void TPageSetupForm::SetPrinter(TPreviewPrinter* printer) {
    m_printer = printer;
    m_options = printer != nullptr ? &printer->TextOptions() : nullptr;
}

void TPageSetupForm::SelectByTag(QButtonGroup* group, int tag) {
    QAbstractButton* button = group->button(tag);
    if (button != nullptr) {
        button->setChecked(true);
        return;
    }
    // No button stands for the value: none is checked.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}

int TPageSetupForm::CheckedTag(const QButtonGroup* group) { return group->checkedId(); }

void TPageSetupForm::LoadFromOptions() {
    if (m_printer == nullptr || m_options == nullptr) return;
    const TTextOptions& o = *m_options;
    // The default locale is used here and in StoreToOptions, so a margin is read back by the same
    // rules it was written with.
    const QLocale locale;
    SelectByTag(m_units, m_printer->Units());
    m_leftEdit->setText(FormatMargin(o.MarginLeft, locale));
    m_rightEdit->setText(FormatMargin(o.MarginRight, locale));
    m_topEdit->setText(FormatMargin(o.MarginTop, locale));
    m_botEdit->setText(FormatMargin(o.MarginBottom, locale));
    SelectByTag(m_orientation, m_printer->Orientation());
    // Set here as well as in the toggle handler: when the right button is already checked, or no
    // button matches, checking may send no signal and the outlines would not be updated.
    const bool portrait = CheckedTag(m_orientation) == poPortrait;
    m_portraitShape->setVisible(portrait);
    m_landscapeShape->setVisible(!portrait);

    SelectByTag(m_pageNumPos, o.PrintPageNumber);
    SelectByTag(m_waar, o.Waar);
    m_pageNumEdit->setText(o.PageNumText);
    m_pageNumFont->ShowFont(o.PageNumFont);
    m_spOffset->setValue(o.BlzOffset);
    SelectByTag(m_datumPos, o.PrintDatum);
    SelectByTag(m_datumAlign, o.DatumAlign);
    m_datumEdit->setText(o.datum);

    m_titelMemo->setPlainText(o.Headers.join(QLatin1Char('\n')));
    m_hdrMarginEdit->setText(FormatMargin(o.HeaderMargin, locale));
    SelectByTag(m_headerAlign, o.HeaderAlign);
    // Needed besides the toggle handler for the same reason: no signal comes when the matching
    // button was already checked.
    SetMemoAlignment(m_titelMemo, o.HeaderAlign);
    m_headerFont->ShowFont(o.HeaderFont);
    // The memo shows the titles in their own font; ChooseFont keeps this up when another one is
    // picked.
    m_titelMemo->setFont(o.HeaderFont.font);

    m_footerEdit->setText(o.Footer);
    m_ftrMarginEdit->setText(FormatMargin(o.FooterMargin, locale));
    SelectByTag(m_footerAlign, o.FooterAlign);
    m_footerFont->ShowFont(o.FooterFont);
    m_bodyFont->ShowFont(o.BodyFont);
    m_lijnen->setChecked(o.Lijnen);
}

// Copies the controls back into the printer's options. Throws std::runtime_error, quoting the
// text, at the first margin field that holds no number; OKClick turns that into a message.
void TPageSetupForm::StoreToOptions() {
    if (m_printer == nullptr || m_options == nullptr) return;
    TTextOptions& o = *m_options;
    const QLocale locale;
    auto margin = [&locale](const QLineEdit* edit) {
        const std::optional<double> v = ParseMargin(edit->text(), locale);
        if (!v) throw std::runtime_error(InvalidFloatMessage(edit->text()).toStdString());
        return *v;
    };
    // A group with no checked button keeps its setting.
    auto tag = [](const QButtonGroup* group, auto& target) {
        const int t = CheckedTag(group);
        // Ids start at 0, so 0 is a real choice and only a negative id means that nothing is
        // checked. The cast goes to the type of the field passed in, which lets one helper serve
        // the different enums.
        if (t >= 0) target = static_cast<std::remove_reference_t<decltype(target)>>(t);
    };

    if (const int units = CheckedTag(m_units); units >= 0) {
        m_printer->SetUnits(static_cast<TUnits>(units));
    }
    o.MarginLeft = margin(m_leftEdit);
    o.MarginTop = margin(m_topEdit);
    o.MarginRight = margin(m_rightEdit);
    o.MarginBottom = margin(m_botEdit);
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
    o.datum = m_datumEdit->text();
    const QString memo = m_titelMemo->toPlainText();
    // An empty memo gives an empty list. "A\nB\n" splits into "A", "B" and an empty string, and
    // the step below removes that last one; only one is removed, so "A\n\n" keeps one empty line
    // after "A".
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

// Passes the settings through the controls without showing the form. Margins come back as their
// text has them, with three decimals: 1.23456 is stored as 1.235.
void TPageSetupForm::LoadAndStore() {
    LoadFromOptions();
    StoreToOptions();
}

// A runner set in m_run takes the place of the modal loop and gives the dialog's result itself.
// The settings are loaded by showEvent, so a runner that does not show the form has to load them
// in another way.
int TPageSetupForm::Run() { return m_run ? m_run(*this) : exec(); }

void TPageSetupForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading then would overwrite what the user has typed.
    if (!e->spontaneous()) LoadFromOptions();
}

// Asks for a font, starting from the button's present one, through m_chooseFont when it is set and
// the font dialog otherwise. The choice stays in the button until StoreToOptions collects it; an
// empty answer changes nothing.
void TPageSetupForm::ChooseFont(FontButton* button) {
    std::optional<QFont> chosen;
    if (m_chooseFont) {
        chosen = m_chooseFont(button->Font().font);
    } else {
        QFontDialog dialog(button->Font().font, this);
        ui::ListEachFamilyOnce(dialog);
        if (dialog.exec() == QDialog::Accepted) chosen = dialog.selectedFont();
    }
    if (!chosen) return;
    button->SetChosenFont(*chosen);
    if (button == m_headerFont) m_titelMemo->setFont(*chosen);
}

void TPageSetupForm::OKClick() {
    // A margin that is not a number keeps the dialog open with the message.
    try {
        StoreToOptions();
    } catch (const std::exception& e) {
        // The message was made with toStdString, which gives UTF-8, so it is decoded as UTF-8 to
        // keep accented letters in the quoted text.
        ui::ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    // Reached only when all settings were stored; it ends the dialog with Accepted, which
    // ShowPageSetup reports as true.
    accept();
}

void SetPageSetupForm(TPageSetupForm* form) { g_shared = form; }

TPageSetupForm* PageSetupForm() { return g_shared; }

bool ShowPageSetup(TPreviewPrinter& printer, QWidget* parent) {
    // Declared outside the branch so that a form made here lives until Run has returned. With a
    // shared form it stays empty, and `parent` is not used.
    std::unique_ptr<TPageSetupForm> temporary;
    TPageSetupForm* form = g_shared;
    if (form == nullptr) {
        temporary = std::make_unique<TPageSetupForm>(parent);
        form = temporary.get();
    }
    form->SetPrinter(&printer);
    return form->Run() == QDialog::Accepted;
}

}  // namespace print
