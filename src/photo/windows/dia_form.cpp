/*
 * Builds the slide show window and joins its controls to the show logic in m_show. Clicks, timer
 * ticks and finished transitions are posted to m_show as commands; m_show works back on the form
 * through the view methods, which read the options, load a picture and run the transition.
 * Pictures are read ahead by m_jobs at the size of the picture area, and m_show hears through
 * PicturesArrived when one has come or that size has changed. The caption field has a path of its
 * own through CaptionEdited, which tells edits by the user from captions loaded by the program.
 */
#include "photo/windows/dia_form.h"

#include <algorithm>
#include <climits>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include "photo/picture/picture_loader.h"
#include "photo/windows/caption_text.h"
#include "photo/windows/pic_show.h"
#include "ui/ansi_qt.h"
#include "ui/drawn_icons.h"
#include "ui/error_box.h"
#include "ui/widget_factories.h"

namespace photo {
namespace {

// The limit for what the user types or pastes, not for a caption loaded from a picture. A loaded
// caption of 300 characters is shown whole, and edits can then shorten it but not take it past
// 300.
constexpr int kMaxCaption = 250;

// The names given to these helpers return as the first part of the keys in DeclareSettings, such
// as cbFotoInfo in cbFotoInfo.Checked. The keys are written out there, so a change of one does not
// carry over to the other.
QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                    bool checked = false) {
    auto* box = ui::Named(new QCheckBox(caption, parent), name);
    box->setChecked(checked);
    ui::SetHint(box, hint);
    return box;
}

QSpinBox* SpinBox(QWidget* parent, const char* name, int minimum, int maximum,
                  const QString& hint) {
    auto* spin = ui::Named(new QSpinBox(parent), name);
    spin->setRange(minimum, maximum);
    ui::SetHint(spin, hint);
    return spin;
}

QRadioButton* RadioButton(QWidget* parent, const char* name, const QString& caption,
                          const QString& hint) {
    auto* button = ui::Named(new QRadioButton(caption, parent), name);
    ui::SetHint(button, hint);
    return button;
}

QPushButton* PushButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
    auto* button = ui::Named(new QPushButton(caption, parent), name);
    ui::SetHint(button, hint);
    return button;
}

// A spinner with its label in `into`: the label before it, or with a unit the label above and
// the unit after the value.
void AddSpinRow(QVBoxLayout* into, QWidget* parent, const QString& label, QSpinBox* spin,
                const QString& unit = {}) {
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(label, parent);
    // The buddy lets the label's Alt letter, such as the S of "&Style:", put the focus in the
    // spinner.
    caption->setBuddy(spin);
    spin->setMaximumWidth(70);
    row->setSpacing(4);
    if (unit.isEmpty()) {
        row->addWidget(caption);
    } else {
        into->addWidget(caption);
    }
    row->addWidget(spin);
    if (!unit.isEmpty()) row->addWidget(new QLabel(unit, parent));
    row->addStretch();
    into->addLayout(row);
}

// Fills in the show timer and the random source when the caller gave none, so the constructor can
// use both unchecked. The random source gives 0 to n - 1, so 0, 1 or 2 for n = 3. For n of 0 or
// less it answers 0 without asking bounded, which needs a positive bound.
TDiaForm::Seams Defaults(TDiaForm::Seams seams) {
    if (!seams.showTimer) seams.showTimer = std::make_unique<QtTicker>();
    if (!seams.random) {
        seams.random = [](int n) { return n > 0 ? QRandomGenerator::global()->bounded(n) : 0; };
    }
    return seams;
}

}  // namespace

TDiaForm::TDiaForm(const QString& programDir, const QString& settingsFile, QWidget* parent)
    : TDiaForm(programDir, settingsFile, Seams{}, parent) {}

// Members are initialised in the order the header declares them, whatever the order here. m_seams
// must stay declared before the members that take parts of it, and m_timer before m_show, which
// gets a reference to its object. The moves leave those parts of m_seams empty, so later code must
// use the members instead.
TDiaForm::TDiaForm(const QString& programDir, const QString& settingsFile, Seams seams,
                   QWidget* parent)
    : QWidget(parent),
      m_seams(Defaults(std::move(seams))),
      m_timer(std::move(m_seams.showTimer)),
      m_show(*this, *m_timer, m_seams.random),
      m_storage(settingsFile, QStringLiteral("DiaForm")),
      m_programDir(programDir),
      m_jobs(std::move(m_seams.decode), std::move(m_seams.runJob)) {
    setObjectName(QStringLiteral("DiaForm"));
    setWindowTitle(QStringLiteral("DiaShow"));
    resize(kDesignSize);
    BuildControls();
    BuildActions();
    // The controls take the transition component's own settings.
    m_style->setValue(m_picShow->Style());
    m_threaded->setChecked(m_picShow->Threaded());
    m_step->setValue(m_picShow->Step());
    m_delay->setValue(m_picShow->Delay());
    m_manualStyle->setChecked(m_picShow->Manual());
    m_scrollBar->setEnabled(m_manualStyle->isChecked());
    // Connected only now, so that the starting values set above do not run the handlers. Values
    // that LoadSettings restores later do run them, and so reach the transition component and the
    // window.
    Connect();
    DeclareSettings();
    m_timer->SetOnTick([this] { m_show.Post(TDiaCommand::Tick); });
    connect(&m_jobs, &TPictureJobs::Arrived, this, [this] { m_show.PicturesArrived(); });
    // The first picture is read once the picture area has its size (see eventFilter).
    m_picShow->installEventFilter(this);
    const QString fotos = m_programDir.isEmpty() || m_programDir.endsWith(QLatin1Char('/'))
                              ? m_programDir + QStringLiteral("Fotos")
                              : m_programDir + QStringLiteral("/Fotos");
    // A folder that cannot be read gives an error box, and the form is still finished and Created
    // still posted.
    Guard([this, &fotos] { m_show.LeesMap(fotos); });
    m_show.Post(TDiaCommand::Created);
}

// The picture area is a child widget and is deleted in the QWidget destructor, after m_show,
// m_jobs and the other members are gone. The wait lets its worker end while they still exist.
TDiaForm::~TDiaForm() { m_picShow->WaitForWorker(); }

void TDiaForm::BuildControls() {
    QWidget* pictureArea = BuildPictureArea();
    BuildSettingsPanel();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the picture area stretches. The settings panel has a fixed width, and when FullScreen
    // hides it the picture takes over its space.
    layout->addWidget(pictureArea, 1);
    layout->addWidget(m_settingsPanel);
}

QWidget* TDiaForm::BuildPictureArea() {
    auto* panel1 = ui::Named(new QWidget(this), "Panel1");
    m_splitter = ui::Named(new QSplitter(Qt::Vertical, panel1), "RxSplitter1");
    m_splitter->setHandleWidth(kSplitterWidth);
    // The transition timer is moved out of the seams here, so this method can run only once for a
    // form.
    m_picShow = new TPicShow(m_splitter, std::move(m_seams.transitionTimer));
    ui::SetHint(m_picShow, QStringLiteral("Dubbelklik voor volgende Foto"));
    m_picShow->SetDelay(10), m_picShow->SetStep(15), m_picShow->SetStyle(0);
    m_picShow->SetThreaded(false);
    BuildCaption(m_splitter);
    // The picture must be at index 0 and the caption at index 1: the handle, the stretch factor,
    // the collapsible setting and the stored splitter position all go by these numbers. Handle 1
    // is the one between the two; a QSplitter never shows handle 0.
    m_splitter->addWidget(m_picShow);
    m_splitter->addWidget(m_memo);
    // A black handle through its palette: a style sheet here would also take over the caption
    // field's colours, which turn red while it has the focus.
    QSplitterHandle* handle = m_splitter->handle(1);
    QPalette black = handle->palette();
    black.setColor(QPalette::Window, Qt::black);
    handle->setPalette(black);
    handle->setAutoFillBackground(true);
    m_splitter->setStretchFactor(0, 1);
    // The caption field is never dragged or restored out of sight.
    m_splitter->setCollapsible(1, false);
    // The caption field keeps its designed height; the picture takes the rest of the designed
    // window height, less the splitter and the scroll bar below the picture.
    m_splitter->setSizes({kDesignSize.height() - kCaptionHeight - kSplitterWidth - kScrollBarHeight,
                          kCaptionHeight});
    m_scrollBar = ui::Named(new QScrollBar(Qt::Horizontal, panel1), "ScrollBar");
    ui::SetHint(m_scrollBar, QStringLiteral("Manual Progress Controller"));
    m_scrollBar->setRange(0, 100);
    m_scrollBar->setPageStep(10);
    m_scrollBar->setEnabled(false);
    auto* layout = new QVBoxLayout(panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_scrollBar);
    return panel1;
}

void TDiaForm::BuildCaption(QWidget* parent) {
    m_memo = ui::Named(new QPlainTextEdit(parent), "Memo1");
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    m_memo->setFont(font);
    QPalette palette = m_memo->palette();
    palette.setColor(QPalette::Base, Qt::gray);
    palette.setColor(QPalette::Text, Qt::cyan);
    m_memo->setPalette(palette);
    m_memo->setPlainText(QStringLiteral("Memo1"));
    // Tab and Shift+Tab move on, as in every other field; a caption holds no tab characters.
    m_memo->setTabChangesFocus(true);
    // The text before the next edit, with which CaptionEdited compares the field. It has to equal
    // the field's content from the start, because textChanged is not connected yet when the first
    // text is set.
    m_lastCaption = m_memo->toPlainText();
    m_memo->installEventFilter(this);
}

void TDiaForm::BuildSettingsPanel() {
    m_settingsPanel = ui::Named(new QWidget(this), "Panel5");
    m_settingsPanel->setFixedWidth(kSettingsPanelWidth);
    auto* layout = new QVBoxLayout(m_settingsPanel);
    layout->addWidget(BuildStyleGroup(m_settingsPanel));
    layout->addWidget(BuildPicturesGroup(m_settingsPanel));
    layout->addLayout(BuildButtons(m_settingsPanel));
    layout->addStretch();
    // The names of the pictures shown now and before, kept out of sight.
    m_currentFilename = ui::Named(new QLabel(m_settingsPanel), "CurrentFilename");
    m_lbFoto = ui::Named(new QLabel(m_settingsPanel), "lbFoto");
    m_currentFilename->hide();
    m_lbFoto->hide();
}

QGroupBox* TDiaForm::BuildStyleGroup(QWidget* parent) {
    auto* group = ui::Named(new QGroupBox(QStringLiteral("Stijl"), parent), "GroupBox1");
    auto* layout = new QVBoxLayout(group);
    m_style =
        SpinBox(group, "Style", 0, 127, QStringLiteral("Bepaal hoe dia op scharm verschijnt"));
    AddSpinRow(layout, group, QStringLiteral("&Style:"), m_style);
    layout->addWidget(BuildAutoStyle(group));
    m_step = SpinBox(group, "Step", 1, 200, QStringLiteral("Aantal stappen"));
    // Holds only until the constructor puts the transition component's own step here; the delay
    // below goes the same way.
    m_step->setValue(1);
    AddSpinRow(layout, group, QStringLiteral("Sta&p"), m_step);
    // No bounds of its own; a delay is never negative.
    m_delay = SpinBox(group, "Delay", 0, INT_MAX, QStringLiteral("Vertraging"));
    m_delay->setValue(1);
    AddSpinRow(layout, group, QStringLiteral("D&elay:"), m_delay);
    m_threaded = CheckBox(group, "Threaded", QStringLiteral("&Threaded"),
                          QStringLiteral("Zonder interactie"));
    layout->addWidget(m_threaded);
    m_volledigScherm = CheckBox(group, "cbVolledigScherm", QStringLiteral("Volledig Scherm"),
                                QStringLiteral("Volledig scherm "));
    layout->addWidget(m_volledigScherm);
    return group;
}

// The radio buttons share a parent, so Qt lets only one of them be on at a time. Unchecking the
// group box disables them but keeps the choice: RandomStyleChecked or TurnStyleChecked can still
// be true while AutoStyleChecked is false, so a caller has to ask for both.
QGroupBox* TDiaForm::BuildAutoStyle(QWidget* parent) {
    m_autoStyle = ui::Named(new QGroupBox(QStringLiteral("Automatisch"), parent), "AutoStyle");
    m_autoStyle->setCheckable(true);
    m_autoStyle->setChecked(true);
    auto* layout = new QVBoxLayout(m_autoStyle);
    m_manualStyle = RadioButton(m_autoStyle, "ManualStyle", QStringLiteral("Handmatig"),
                                QStringLiteral("Stijl handmatig of Automatisch"));
    m_turnStyle = RadioButton(m_autoStyle, "TurnStyle", QStringLiteral("Volgende"),
                              QStringLiteral("Oplopende stijl"));
    m_turnStyle->setChecked(true);
    m_randomStyle = RadioButton(m_autoStyle, "RandomStyle", QStringLiteral("Willekeurig"),
                                QStringLiteral("Willekeurige stijl"));
    layout->addWidget(m_manualStyle);
    layout->addWidget(m_turnStyle);
    layout->addWidget(m_randomStyle);
    return m_autoStyle;
}

QGroupBox* TDiaForm::BuildPicturesGroup(QWidget* parent) {
    auto* group = ui::Named(new QGroupBox(QStringLiteral("Foto's"), parent), "GroupBox2");
    auto* layout = new QVBoxLayout(group);
    m_auto = CheckBox(group, "Auto", QStringLiteral("Show Automatisch"),
                      QStringLiteral("Start Dia show"));
    layout->addWidget(m_auto);
    m_willekeur = CheckBox(group, "cbWillekeur", QStringLiteral("Willekeurige Volgorde"),
                           QStringLiteral("Willekeurige volgorde van Foto's"));
    layout->addWidget(m_willekeur);
    m_showPause = SpinBox(group, "ShowPause", 1, 600, QStringLiteral("aantal sekonden"));
    m_showPause->setValue(2);
    AddSpinRow(layout, group, QStringLiteral("Verander Foto om de"), m_showPause,
               QStringLiteral("Seconden"));
    m_clearOldImage = CheckBox(group, "ClearOldImage", QStringLiteral("Verwijder vorige Foto"),
                               QStringLiteral("Vorige foto verwijderen of laten staan"), true);
    layout->addWidget(m_clearOldImage);
    m_chooseFolderButton = PushButton(group, "Button1", QStringLiteral("Kies Directory"),
                                      QStringLiteral("Kies directory van foto"));
    layout->addWidget(m_chooseFolderButton);
    // Starts checked because the caption field starts visible. The field follows the box's toggled
    // signal, which comes only on a change, so the two must begin in the same state.
    m_fotoInfo = CheckBox(group, "cbFotoInfo", QStringLiteral("Toon Foto Info"),
                          QStringLiteral("Tekstveld met  omschrijving van foto"), true);
    layout->addWidget(m_fotoInfo);
    return group;
}

QHBoxLayout* TDiaForm::BuildButtons(QWidget* parent) {
    auto* row = new QHBoxLayout;
    m_okButton = PushButton(parent, "BitBtn1", QStringLiteral("OK"), QStringLiteral("Ok"));
    m_btnInfoSave = PushButton(parent, "BtnInfoSave", QStringLiteral("Save Info"),
                               QStringLiteral("Bewaar tekst veld"));
    // Off until the caption's text changes for the first time; CaptionEdited turns it on, for a
    // loaded caption as well as for an edit.
    m_btnInfoSave->setEnabled(false);
    row->addWidget(m_okButton);
    row->addWidget(m_btnInfoSave);
    return row;
}

void TDiaForm::BuildActions() {
    // The shortcut works only while the focus is in the form or one of its children, so Escape,
    // Page Up and Page Down stay free for other windows of the program. For that the action must
    // also be added to the form itself; being in the menu is not enough.
    auto make = [this](const char* name, const QString& text, const QString& hint,
                       QKeySequence key) {
        auto* a = ui::Named(new QAction(text, this), name);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    m_taEscape = make("TaEscape", QStringLiteral("Instellingen"),
                      QStringLiteral("Instellingen verbergen/tonen"), QKeySequence(Qt::Key_Escape));
    m_taEscape->setCheckable(true);
    m_taEscape->setChecked(true);
    m_taNextDia = make("TaNextDia", QStringLiteral("Volgende Foto"),
                       QStringLiteral("Volgende foto"), QKeySequence(Qt::Key_PageDown));
    m_taPriorDia = make("TaPriorDia", QStringLiteral("Vorige Foto"), QStringLiteral("Vorige foto"),
                        QKeySequence(Qt::Key_PageUp));
    // The photo tool bar shows pictures, as the navigation bar does.
    m_taPriorDia->setIcon(ui::DrawnIcon(ui::IconKind::PriorPicture));
    m_taNextDia->setIcon(ui::DrawnIcon(ui::IconKind::NextPicture));
    m_taEscape->setIcon(ui::DrawnIcon(ui::IconKind::Settings));
    m_menu = ui::Named(new QMenu(QStringLiteral("&DiaShow"), this), "MainMenu1");
    m_menu->menuAction()->setObjectName(QStringLiteral("DiaShow1"));
    m_menu->addAction(m_taNextDia);
    m_menu->addAction(m_taPriorDia);
    m_menu->addAction(m_taEscape);
    m_volledigscherm1 =
        ui::Named(new QAction(QStringLiteral("Volledig scherm"), m_menu), "Volledigscherm1");
    m_volledigscherm1->setCheckable(true);
    // Not shown in the menu, but its checked state is still one of the stored settings.
    m_volledigscherm1->setVisible(false);
    m_menu->addAction(m_volledigscherm1);
    // Replaces the first text and check given above by those that fit the full screen box. The box
    // must exist by now, so BuildControls has to run before BuildActions.
    UpdateEscape();
}

// These are the same action objects as in the menu, so a text or check set by UpdateEscape shows
// in both places.
QList<QAction*> TDiaForm::ToolbarActions() const { return {m_taPriorDia, m_taNextDia, m_taEscape}; }

void TDiaForm::Connect() {
    connect(m_taNextDia, &QAction::triggered, this, [this] { m_show.Post(TDiaCommand::NextDia); });
    connect(m_taPriorDia, &QAction::triggered, this,
            [this] { m_show.Post(TDiaCommand::PriorDia); });
    connect(m_picShow, &TPicShow::DoubleClicked, this,
            [this] { m_show.Post(TDiaCommand::ToonDia); });
    connect(m_picShow, &TPicShow::Complete, this, [this] { m_show.Post(TDiaCommand::Complete); });
    connect(m_picShow, &TPicShow::ProgressChanged, this, [this](int progress) {
        // Moving the bar sends valueChanged, which calls SetProgress with the same number. If that
        // reports the same progress again, the bar's value does not change, QScrollBar sends
        // nothing and the round ends.
        if (m_scrollBar->isEnabled()) m_scrollBar->setValue(progress);
    });
    connect(m_scrollBar, &QScrollBar::valueChanged, this,
            [this](int value) { m_picShow->SetProgress(value); });
    connect(m_picShow, &TPicShow::CustomDraw, this,
            [](const QImage& picture, QImage& screen, int progress) {
                QPainter painter(&screen);
                DrawCustomFrame(painter, picture, progress, screen.size());
            });
    auto styleChange = [this] { m_picShow->SetStyle(m_style->value()); };
    connect(m_style, &QSpinBox::valueChanged, this, styleChange);
    connect(m_showPause, &QSpinBox::valueChanged, this, styleChange);
    connect(m_step, &QSpinBox::valueChanged, this, [this](int v) { m_picShow->SetStep(v); });
    connect(m_delay, &QSpinBox::valueChanged, this, [this](int v) { m_picShow->SetDelay(v); });
    connect(m_threaded, &QCheckBox::toggled, this, [this](bool on) { m_picShow->SetThreaded(on); });
    auto autoClick = [this] { m_show.Post(TDiaCommand::ZetTimer); };
    connect(m_auto, &QCheckBox::toggled, this, autoClick);
    connect(m_willekeur, &QCheckBox::toggled, this, autoClick);
    connect(m_chooseFolderButton, &QPushButton::clicked, this, [this] { SelectFolderClick(); });
    // The box holds the full screen state. The OK button, the menu item and the Escape action only
    // set the box, and its toggled signal runs FullScreen; setting a box that is already on does
    // nothing.
    connect(m_volledigScherm, &QCheckBox::toggled, this, [this](bool on) { FullScreen(on); });
    connect(m_okButton, &QPushButton::clicked, this,
            [this] { m_volledigScherm->setChecked(true); });
    connect(m_volledigscherm1, &QAction::triggered, this,
            [this] { m_volledigScherm->setChecked(true); });
    // Qt has already flipped the action's own check when triggered arrives, so UpdateEscape sets
    // it again from the box. This is connected to triggered and not to toggled because setChecked
    // sends only toggled: UpdateEscape cannot start this handler again.
    connect(m_taEscape, &QAction::triggered, this, [this] {
        m_volledigScherm->setChecked(!m_volledigScherm->isChecked());
        UpdateEscape();
    });
    connect(m_fotoInfo, &QCheckBox::toggled, m_memo, &QWidget::setVisible);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { CaptionEdited(); });
    connect(m_btnInfoSave, &QPushButton::clicked, this,
            [this] { Guard([this] { m_show.BewaarInfo(); }); });
}

// Gives m_storage a key, a reader and a writer for each setting; no value is restored until
// LoadSettings. The writers go through the controls, whose signals are connected by then, so a
// restored full screen box also changes the window. A changed key no longer finds the value stored
// under the old one.
void TDiaForm::DeclareSettings() {
    auto checked = [this](const char* prop, QAbstractButton* box) {
        m_storage.AddBool(
            QString::fromLatin1(prop), [box] { return box->isChecked(); },
            [box](bool on) { box->setChecked(on); });
    };
    auto value = [this](const char* prop, QSpinBox* spin) {
        m_storage.AddInt(
            QString::fromLatin1(prop), [spin] { return spin->value(); },
            [spin](int v) { spin->setValue(v); });
    };
    m_storage.AddBool(
        QStringLiteral("AutoStyle.Checked"), [this] { return m_autoStyle->isChecked(); },
        [this](bool on) { m_autoStyle->setChecked(on); });
    checked("cbFotoInfo.Checked", m_fotoInfo);
    checked("cbVolledigScherm.Checked", m_volledigScherm);
    checked("cbWillekeur.Checked", m_willekeur);
    checked("ClearOldImage.Checked", m_clearOldImage);
    value("Delay.Value", m_delay);
    QAction* diaShow1 = m_menu->menuAction();
    m_storage.AddBool(
        QStringLiteral("DiaShow1.Checked"), [diaShow1] { return diaShow1->isChecked(); },
        [diaShow1](bool on) {
            // A menu action shows a check only when it is checkable, so a stored "on" makes it
            // checkable first. A stored "off" leaves that property as it is.
            diaShow1->setCheckable(on || diaShow1->isCheckable());
            diaShow1->setChecked(on);
        });
    checked("RandomStyle.Checked", m_randomStyle);
    m_storage.AddBool(
        QStringLiteral("RemoveCaption2000X1.Enabled"), [this] { return m_removeCaption; },
        [this](bool on) { m_removeCaption = on; });
    m_storage.AddInt(
        QStringLiteral("RxSplitter1.Top"), [this] { return m_splitter->sizes().value(0); },
        [this](int top) {
            // Stored at another scale or window size, the position may leave the caption no
            // room: it keeps at least its designed height (or what the picture area leaves).
            const QList<int> sizes = m_splitter->sizes();
            const int total = sizes.value(0) + sizes.value(1);
            // Were kCaptionHeight 80, a stored top of 560 in a total of 600 would become 520,
            // leaving the caption its 80. In a total of only 100 the caption would be given half,
            // 50. A negative top, or a splitter that has no size yet, changes nothing.
            const int caption = std::min(kCaptionHeight, total / 2);
            if (top >= 0 && total > 0) {
                top = std::min(top, total - caption);
                m_splitter->setSizes({top, total - top});
            }
        });
    value("ShowPause.Value", m_showPause);
    value("Step.Value", m_step);
    value("Style.Value", m_style);
    checked("Threaded.Checked", m_threaded);
    checked("TurnStyle.Checked", m_turnStyle);
    m_storage.AddBool(
        QStringLiteral("Volledigscherm1.Checked"),
        [this] { return m_volledigscherm1->isChecked(); },
        [this](bool on) { m_volledigscherm1->setChecked(on); });
}

bool TDiaForm::LoadSettings() {
    // In an MDI area the frame around the form is what has a place and size, so that is the window
    // to store. The parent is looked up at this moment: call this after the form has been put in
    // its sub window.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    m_storage.SetPlacementWindow(sub != nullptr ? static_cast<QWidget*>(sub) : this);
    return m_storage.Restore();
}

bool TDiaForm::SaveSettings() { return m_storage.Save(); }

// For handlers that may throw and are started from a signal or the constructor. An exception must
// not pass through Qt's event loop, so it ends here in an error box. Only exceptions derived from
// std::exception are caught.
void TDiaForm::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ui::ShowErrorBox(this, QString::fromStdString(e.what()));
    }
}

void TDiaForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. The show is not started again for that, only when the program itself shows the
    // form.
    if (event->spontaneous()) return;
    m_show.Post(TDiaCommand::ToonDia);
}

// Only watches: the event always goes on to the base class, which lets it through, so both widgets
// still handle it themselves. The queued call has the form as its context, and Qt drops it if the
// form is gone before its turn.
bool TDiaForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picShow &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        // Pictures are read at the size they are shown: a waiting command may now ask for its
        // pictures. After the picture area's own resize handling, not inside it.
        QMetaObject::invokeMethod(
            this, [this] { m_show.PicturesArrived(); }, Qt::QueuedConnection);
    }
    if (watched == m_memo &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Red while the caption is being edited, gray again after.
        QPalette palette = m_memo->palette();
        palette.setColor(QPalette::Base, event->type() == QEvent::FocusIn ? Qt::red : Qt::gray);
        m_memo->setPalette(palette);
    }
    return QWidget::eventFilter(watched, event);
}

// Runs on each textChanged, which has three sources. An edit by the user is checked and, where
// needed, corrected; a caption set by SetCaptionText is taken as it is; the change made by the
// correction itself is skipped through m_adjustingCaption, or it would be checked as a new edit.
// When nothing of an edit remains, such as a paste of only characters that cannot be stored, the
// caption does not count as changed.
void TDiaForm::CaptionEdited() {
    if (m_adjustingCaption) return;
    QString text = m_memo->toPlainText();
    // A text from a picture's comment is shown whole; the user's edits keep to the limit and to
    // the characters Windows-1252 can store.
    if (!m_memo->property("settingCaption").toBool()) {
        // With 248 characters in the field and 5 pasted, there is room for 250 - 248 = 2: the
        // first two are kept and the cursor is put after them. The cursor position tells where the
        // edit ended, which the two texts alone cannot when equal characters stand side by side.
        const CaptionEdit edit =
            LimitCaptionEdit(m_lastCaption, text, m_memo->textCursor().position(), kMaxCaption);
        if (!edit.dropped.isEmpty()) {
            ShowNotice(QStringLiteral("Weggelaten: %1 (tekens die de omschrijving van een foto "
                                      "niet kan bewaren)")
                           .arg(edit.dropped));
        }
        if (edit.text != text) {
            // The kept text in place of the edit's, as one more step of the undo history.
            m_adjustingCaption = true;
            QTextCursor cursor = m_memo->textCursor();
            cursor.beginEditBlock();
            cursor.select(QTextCursor::Document);
            cursor.insertText(edit.text);
            cursor.endEditBlock();
            // insertText leaves the cursor at the end of the whole text, so without this, typing
            // in the middle of a full caption would throw the user to its end.
            cursor.setPosition(edit.cursor);
            m_memo->setTextCursor(cursor);
            m_adjustingCaption = false;
            text = m_memo->toPlainText();
        }
        if (text == m_lastCaption) return;  // nothing of the edit was kept
    }
    // Done for a loaded caption too, so that the user's next edit is compared with that caption
    // and not with the one of the previous picture. CaptionChanged is called in both cases without
    // saying which it was.
    m_lastCaption = text;
    m_show.CaptionChanged();
    m_btnInfoSave->setEnabled(true);
}

void TDiaForm::SelectFolderClick() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Kies Directory"), m_show.FotoMap(), QFileDialog::ShowDirsOnly);
    // An empty path means the dialog was cancelled; the present folder stays.
    if (folder.isEmpty()) return;
    m_show.Post(TDiaCommand::FolderChosen, folder);
}

void TDiaForm::FullScreen(bool on) {
    // Maximised both ways; no caption bar and no settings panel in full screen.
    m_removeCaption = on;
    m_settingsPanel->setVisible(!on);
    // Without an MDI sub window around the form, only the panel and the Escape action change.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowFlag(Qt::FramelessWindowHint, on);
        sub->showMaximized();
    }
    UpdateEscape();
}

// Brings the action in line with the full screen box. It reads the box and never sets it, so it
// can be called from the box's own handler.
void TDiaForm::UpdateEscape() {
    const bool on = m_volledigScherm->isChecked();
    m_taEscape->setChecked(on);
    m_taEscape->setText(on ? QStringLiteral("Volledig Scherm") : QStringLiteral("Instellingen"));
}

// An empty size means "not known yet". PictureRead and ReadPictures then do nothing, and the Show
// or Resize event seen by eventFilter gives m_show its next chance.
QSize TDiaForm::PictureBox() const {
    // Before the picture area is shown its size is not yet its laid-out size.
    return m_picShow->isVisible() ? m_picShow->DeviceSize() : QSize();
}

// Asks for the picture at the present size of the area, so the answer can change when the window
// is resized. A failed read can count as ready as well: LoadPicture finds its error in the result.
bool TDiaForm::PictureRead(const std::string& path) {
    const QSize box = PictureBox();
    return !box.isEmpty() && m_jobs.Ready(path, box);
}

void TDiaForm::ReadPictures(const std::vector<std::string>& paths) {
    const QSize box = PictureBox();
    if (box.isEmpty()) return;  // not laid out yet: read once it has its size
    // The list replaces the earlier one: what is not on it is given up before the new pictures are
    // asked for.
    m_jobs.KeepOnly(paths, box);
    for (const std::string& path : paths) m_jobs.Want(path, box);
}

void TDiaForm::ShowError(const QString& message) { ui::ShowErrorBox(this, message); }

void TDiaForm::ShowNotice(const QString& message) {
    // Up the parents to the main window, whose status bar shows it.
    QStatusTipEvent tip(message);
    QApplication::sendEvent(this, &tip);
}

// When m_show throws, the answer is no: the window stays open after the error box, so a caption
// that could not be saved is still there to be saved again.
bool TDiaForm::MayClose() {
    try {
        return m_show.MayClose();
    } catch (const std::exception& e) {
        ui::ShowErrorBox(this, QString::fromStdString(e.what()));
        return false;
    }
}

// --- TDiaView ---

bool TDiaForm::AutoChecked() const { return m_auto->isChecked(); }
bool TDiaForm::WillekeurChecked() const { return m_willekeur->isChecked(); }
int TDiaForm::ShowPause() const { return m_showPause->value(); }
bool TDiaForm::AutoStyleChecked() const { return m_autoStyle->isChecked(); }
bool TDiaForm::RandomStyleChecked() const { return m_randomStyle->isChecked(); }
bool TDiaForm::TurnStyleChecked() const { return m_turnStyle->isChecked(); }
bool TDiaForm::ClearOldImageChecked() const { return m_clearOldImage->isChecked(); }
bool TDiaForm::FotoInfoChecked() const { return m_fotoInfo->isChecked(); }
int TDiaForm::StyleValue() const { return m_style->value(); }
// Goes through the spinner, so that its valueChanged hands the style to the transition component
// and both show the same. The spinner keeps to its range of 0 to 127: a style of 130 becomes 127.
void TDiaForm::SetStyleValue(int style) { m_style->setValue(style); }

void TDiaForm::LoadPicture(const std::string& path) {
    // While the area is not visible PictureBox is empty; the size it has at that moment is then
    // used, since the caller needs a picture now.
    const QSize box = PictureBox().isEmpty() ? m_picShow->DeviceSize() : PictureBox();
    if (m_jobs.Ready(path, box)) {
        const TPictureJobs::Result read = m_jobs.Take(path, box);
        // A picture read ahead brings its failure along as text. It is thrown here as the picture
        // reader's own exception type, so the caller can treat both ways of loading alike.
        if (!read.error.isEmpty()) throw EPictureError(read.error.toStdString());
        m_picShow->SetPicture(read.picture);
        return;
    }
    // Not read ahead (a command run outside Post): read here.
    m_picShow->SetPicture(LoadFittedFile(path, box));
}

void TDiaForm::Execute() { m_picShow->Execute(); }
void TDiaForm::StopTransition() { m_picShow->Stop(); }
void TDiaForm::ClearPicture() { m_picShow->Clear(); }
bool TDiaForm::Busy() const { return m_picShow->Busy(); }
QString TDiaForm::CaptionText() const { return m_memo->toPlainText(); }

void TDiaForm::SetCaptionText(const QString& text) {
    // setPlainText sends textChanged before it returns, so CaptionEdited runs while this mark is
    // set and leaves the text uncut. setPlainText also clears the undo history: undo cannot bring
    // back the caption of an earlier picture.
    m_memo->setProperty("settingCaption", true);
    m_memo->setPlainText(text);
    m_memo->setProperty("settingCaption", false);
}

TSaveAnswer TDiaForm::AskSaveCaption() {
    // An answer function given in the seams replaces the box, so the question can be settled
    // without a window.
    if (m_seams.askSaveCaption) return m_seams.askSaveCaption();
    return AskSaveCaptionBox(this);
}

TSaveAnswer TDiaForm::AskSaveCaptionBox(QWidget* parent) {
    // A box of the window, not of the slide show: the slide show's own Escape (full screen) must
    // not take the box's key.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Gegevens Bewaren"),
                    QStringLiteral("Gegevens zijn veranderd.\nBewaren ?"),
                    QMessageBox::Yes | QMessageBox::No,
                    parent != nullptr ? parent->window() : nullptr);
    // A box of Yes and No takes Escape for No, which would drop what was typed: Escape goes to a
    // cancel button of its own, out of sight.
    QAbstractButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->hide();
    box.setEscapeButton(cancel);
    box.exec();
    // Save and Discard need a click on their own button. Whatever else ends the box, such as
    // Escape or closing it, counts as Cancel, so no caption is dropped without a clear No.
    if (box.clickedButton() == box.button(QMessageBox::Yes)) return TSaveAnswer::Save;
    if (box.clickedButton() == box.button(QMessageBox::No)) return TSaveAnswer::Discard;
    return TSaveAnswer::Cancel;
}

void TDiaForm::Warn(const QString& text) { ui::ShowWarning(this, text); }

void TDiaForm::SetRecentNames(const QString& current, const QString& before) {
    // The labels are hidden and serve only to hold the two names.
    m_currentFilename->setText(current);
    m_lbFoto->setText(before);
}

}  // namespace photo
