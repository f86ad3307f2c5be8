#include "photo/windows/dia_form.h"

#include <climits>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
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
#include <QVBoxLayout>

#include "photo/picture/picture_loader.h"
#include "photo/windows/caption_text.h"
#include "photo/windows/pic_show.h"
#include "ui/ansi_qt.h"
#include "ui/drawn_icons.h"
#include "ui/error_box.h"

namespace photo {
namespace {

constexpr int kMaxCaption = 250;

void Hint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
    w->setStatusTip(hint);
}

template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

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
    Connect();
    DeclareSettings();
    m_timer->SetOnTick([this] { m_show.Post(TDiaCommand::Tick); });
    connect(&m_jobs, &TPictureJobs::Arrived, this, [this] { m_show.PicturesArrived(); });
    // The first picture is read once the picture area has its size (see eventFilter).
    m_picShow->installEventFilter(this);
    const QString fotos = m_programDir.isEmpty() || m_programDir.endsWith(QLatin1Char('/'))
                              ? m_programDir + QStringLiteral("Fotos")
                              : m_programDir + QStringLiteral("/Fotos");
    Guard([this, &fotos] { m_show.LeesMap(fotos); });
    m_show.Post(TDiaCommand::Created);
}

TDiaForm::~TDiaForm() { m_picShow->WaitForWorker(); }

void TDiaForm::BuildControls() {
    auto* panel1 = Named(new QWidget(this), "Panel1");
    m_splitter = Named(new QSplitter(Qt::Vertical, panel1), "RxSplitter1");
    m_splitter->setHandleWidth(kSplitterWidth);
    m_picShow = new TPicShow(m_splitter, std::move(m_seams.transitionTimer));
    Hint(m_picShow, QStringLiteral("Dubbelklik voor volgende Foto"));
    m_picShow->SetDelay(10), m_picShow->SetStep(15), m_picShow->SetStyle(0);
    m_picShow->SetThreaded(false);
    m_memo = Named(new QPlainTextEdit(m_splitter), "Memo1");
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    m_memo->setFont(font);
    QPalette palette = m_memo->palette();
    palette.setColor(QPalette::Base, Qt::gray);
    palette.setColor(QPalette::Text, Qt::cyan);
    m_memo->setPalette(palette);
    m_memo->setPlainText(QStringLiteral("Memo1"));
    m_lastCaption = m_memo->toPlainText();
    m_memo->installEventFilter(this);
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
    // The caption field keeps its designed height; the picture takes the rest of the designed
    // window height, less the splitter and the scroll bar below the picture.
    m_splitter->setSizes({kDesignSize.height() - kCaptionHeight - kSplitterWidth - kScrollBarHeight,
                          kCaptionHeight});
    m_scrollBar = Named(new QScrollBar(Qt::Horizontal, panel1), "ScrollBar");
    Hint(m_scrollBar, QStringLiteral("Manual Progress Controller"));
    m_scrollBar->setRange(0, 100);
    m_scrollBar->setPageStep(10);
    m_scrollBar->setEnabled(false);
    auto* left = new QVBoxLayout(panel1);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(m_splitter, 1);
    left->addWidget(m_scrollBar);

    m_settingsPanel = Named(new QWidget(this), "Panel5");
    m_settingsPanel->setFixedWidth(kSettingsPanelWidth);
    auto* right = new QVBoxLayout(m_settingsPanel);

    auto* group1 = Named(new QGroupBox(QStringLiteral("Stijl"), m_settingsPanel), "GroupBox1");
    auto* g1 = new QVBoxLayout(group1);
    auto spinRow = [&](QWidget* parent, QVBoxLayout* into, const QString& label, QSpinBox* spin,
                       const QString& after = {}) {
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(label, parent);
        l->setBuddy(spin);
        spin->setMaximumWidth(70);
        row->setSpacing(4);
        if (after.isEmpty()) {
            row->addWidget(l);
        } else {
            into->addWidget(l);  // the long label above, its unit after the value
        }
        row->addWidget(spin);
        if (!after.isEmpty()) row->addWidget(new QLabel(after, parent));
        row->addStretch();
        into->addLayout(row);
    };
    m_style = Named(new QSpinBox(group1), "Style");
    m_style->setRange(0, 127);
    Hint(m_style, QStringLiteral("Bepaal hoe dia op scharm verschijnt"));
    spinRow(group1, g1, QStringLiteral("&Style:"), m_style);
    m_autoStyle = Named(new QGroupBox(QStringLiteral("Automatisch"), group1), "AutoStyle");
    m_autoStyle->setCheckable(true);
    m_autoStyle->setChecked(true);
    auto* radios = new QVBoxLayout(m_autoStyle);
    m_manualStyle =
        Named(new QRadioButton(QStringLiteral("Handmatig"), m_autoStyle), "ManualStyle");
    Hint(m_manualStyle, QStringLiteral("Stijl handmatig of Automatisch"));
    m_turnStyle = Named(new QRadioButton(QStringLiteral("Volgende"), m_autoStyle), "TurnStyle");
    Hint(m_turnStyle, QStringLiteral("Oplopende stijl"));
    m_turnStyle->setChecked(true);
    m_randomStyle =
        Named(new QRadioButton(QStringLiteral("Willekeurig"), m_autoStyle), "RandomStyle");
    Hint(m_randomStyle, QStringLiteral("Willekeurige stijl"));
    radios->addWidget(m_manualStyle);
    radios->addWidget(m_turnStyle);
    radios->addWidget(m_randomStyle);
    g1->addWidget(m_autoStyle);
    m_step = Named(new QSpinBox(group1), "Step");
    m_step->setRange(1, 200);
    m_step->setValue(1);
    Hint(m_step, QStringLiteral("Aantal stappen"));
    spinRow(group1, g1, QStringLiteral("Sta&p"), m_step);
    m_delay = Named(new QSpinBox(group1), "Delay");
    m_delay->setRange(0, INT_MAX);  // no bounds of its own; a delay is never negative
    m_delay->setValue(1);
    Hint(m_delay, QStringLiteral("Vertraging"));
    spinRow(group1, g1, QStringLiteral("&Delay:"), m_delay);
    m_threaded = Named(new QCheckBox(QStringLiteral("&Threaded"), group1), "Threaded");
    Hint(m_threaded, QStringLiteral("Zonder interactie"));
    g1->addWidget(m_threaded);
    m_volledigScherm =
        Named(new QCheckBox(QStringLiteral("Volledig Scherm"), group1), "cbVolledigScherm");
    Hint(m_volledigScherm, QStringLiteral("Volledig scherm "));
    g1->addWidget(m_volledigScherm);
    right->addWidget(group1);

    auto* group2 = Named(new QGroupBox(QStringLiteral("Foto's"), m_settingsPanel), "GroupBox2");
    auto* g2 = new QVBoxLayout(group2);
    m_auto = Named(new QCheckBox(QStringLiteral("Show Automatisch"), group2), "Auto");
    Hint(m_auto, QStringLiteral("Start Dia show"));
    g2->addWidget(m_auto);
    m_willekeur =
        Named(new QCheckBox(QStringLiteral("Willekeurige Volgorde"), group2), "cbWillekeur");
    Hint(m_willekeur, QStringLiteral("Willekeurige volgorde van Foto's"));
    g2->addWidget(m_willekeur);
    m_showPause = Named(new QSpinBox(group2), "ShowPause");
    m_showPause->setRange(1, 600);
    m_showPause->setValue(2);
    Hint(m_showPause, QStringLiteral("aantal sekonden"));
    spinRow(group2, g2, QStringLiteral("Verander Foto om de"), m_showPause,
            QStringLiteral("Seconden"));
    m_clearOldImage =
        Named(new QCheckBox(QStringLiteral("Verwijder vorige Foto"), group2), "ClearOldImage");
    m_clearOldImage->setChecked(true);
    Hint(m_clearOldImage, QStringLiteral("Vorige foto verwijderen of laten staan"));
    g2->addWidget(m_clearOldImage);
    m_chooseFolderButton =
        Named(new QPushButton(QStringLiteral("Kies Directory"), group2), "Button1");
    Hint(m_chooseFolderButton, QStringLiteral("Kies directory van foto"));
    g2->addWidget(m_chooseFolderButton);
    m_fotoInfo = Named(new QCheckBox(QStringLiteral("Toon Foto Info"), group2), "cbFotoInfo");
    m_fotoInfo->setChecked(true);
    Hint(m_fotoInfo, QStringLiteral("Tekstveld met  omschrijving van foto"));
    g2->addWidget(m_fotoInfo);
    right->addWidget(group2);

    auto* buttons = new QHBoxLayout;
    m_okButton = Named(new QPushButton(QStringLiteral("OK"), m_settingsPanel), "BitBtn1");
    Hint(m_okButton, QStringLiteral("Ok"));
    m_btnInfoSave =
        Named(new QPushButton(QStringLiteral("Save Info"), m_settingsPanel), "BtnInfoSave");
    Hint(m_btnInfoSave, QStringLiteral("Bewaar tekst veld"));
    m_btnInfoSave->setEnabled(false);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_btnInfoSave);
    right->addLayout(buttons);
    right->addStretch();
    m_currentFilename = Named(new QLabel(m_settingsPanel), "CurrentFilename");
    m_lbFoto = Named(new QLabel(m_settingsPanel), "lbFoto");
    m_currentFilename->hide();
    m_lbFoto->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel1, 1);
    layout->addWidget(m_settingsPanel);
}

void TDiaForm::BuildActions() {
    auto make = [this](const char* name, const QString& text, const QString& hint,
                       QKeySequence key) {
        auto* a = Named(new QAction(text, this), name);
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
    m_menu = Named(new QMenu(QStringLiteral("&DiaShow"), this), "MainMenu1");
    m_menu->menuAction()->setObjectName(QStringLiteral("DiaShow1"));
    m_menu->addAction(m_taNextDia);
    m_menu->addAction(m_taPriorDia);
    m_menu->addAction(m_taEscape);
    m_volledigscherm1 =
        Named(new QAction(QStringLiteral("Volledig scherm"), m_menu), "Volledigscherm1");
    m_volledigscherm1->setCheckable(true);
    m_volledigscherm1->setVisible(false);
    m_menu->addAction(m_volledigscherm1);
    UpdateEscape();
}

QList<QAction*> TDiaForm::ToolbarActions() const { return {m_taPriorDia, m_taNextDia, m_taEscape}; }

void TDiaForm::Connect() {
    connect(m_taNextDia, &QAction::triggered, this, [this] { m_show.Post(TDiaCommand::NextDia); });
    connect(m_taPriorDia, &QAction::triggered, this,
            [this] { m_show.Post(TDiaCommand::PriorDia); });
    connect(m_picShow, &TPicShow::DoubleClicked, this,
            [this] { m_show.Post(TDiaCommand::ToonDia); });
    connect(m_picShow, &TPicShow::Complete, this, [this] { m_show.Post(TDiaCommand::Complete); });
    connect(m_picShow, &TPicShow::ProgressChanged, this, [this](int progress) {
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
    connect(m_volledigScherm, &QCheckBox::toggled, this, [this](bool on) { FullScreen(on); });
    connect(m_okButton, &QPushButton::clicked, this,
            [this] { m_volledigScherm->setChecked(true); });
    connect(m_volledigscherm1, &QAction::triggered, this,
            [this] { m_volledigScherm->setChecked(true); });
    connect(m_taEscape, &QAction::triggered, this, [this] {
        m_volledigScherm->setChecked(!m_volledigScherm->isChecked());
        UpdateEscape();
    });
    connect(m_fotoInfo, &QCheckBox::toggled, m_memo, &QWidget::setVisible);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { CaptionEdited(); });
    connect(m_btnInfoSave, &QPushButton::clicked, this,
            [this] { Guard([this] { m_show.BewaarInfo(); }); });
}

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
            const QList<int> sizes = m_splitter->sizes();
            const int total = sizes.value(0) + sizes.value(1);
            if (top >= 0 && top <= total) m_splitter->setSizes({top, total - top});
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
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    m_storage.SetPlacementWindow(sub != nullptr ? static_cast<QWidget*>(sub) : this);
    return m_storage.Restore();
}

bool TDiaForm::SaveSettings() { return m_storage.Save(); }

void TDiaForm::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ui::ShowErrorBox(this, QString::fromStdString(e.what()));
    }
}

void TDiaForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    m_show.Post(TDiaCommand::ToonDia);
}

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

void TDiaForm::CaptionEdited() {
    if (m_adjustingCaption) return;
    QString text = m_memo->toPlainText();
    // A text from a picture's comment is shown whole; the user's edits keep to the limit and to
    // the characters Windows-1252 can store.
    if (!m_memo->property("settingCaption").toBool()) {
        const CaptionEdit edit =
            LimitCaptionEdit(m_lastCaption, text, m_memo->textCursor().position(), kMaxCaption);
        if (edit.text != text) {
            // The kept text in place of the edit's, as one more step of the undo history.
            m_adjustingCaption = true;
            QTextCursor cursor = m_memo->textCursor();
            cursor.beginEditBlock();
            cursor.select(QTextCursor::Document);
            cursor.insertText(edit.text);
            cursor.endEditBlock();
            cursor.setPosition(edit.cursor);
            m_memo->setTextCursor(cursor);
            m_adjustingCaption = false;
            text = m_memo->toPlainText();
        }
        if (text == m_lastCaption) return;  // nothing of the edit was kept
    }
    m_lastCaption = text;
    m_show.CaptionChanged();
    m_btnInfoSave->setEnabled(true);
}

void TDiaForm::SelectFolderClick() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Kies Directory"), m_show.FotoMap(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty()) return;
    m_show.Post(TDiaCommand::FolderChosen, folder);
}

void TDiaForm::FullScreen(bool on) {
    // Maximised both ways; no caption bar and no settings panel in full screen.
    m_removeCaption = on;
    m_settingsPanel->setVisible(!on);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowFlag(Qt::FramelessWindowHint, on);
        sub->showMaximized();
    }
    UpdateEscape();
}

void TDiaForm::UpdateEscape() {
    const bool on = m_volledigScherm->isChecked();
    m_taEscape->setChecked(on);
    m_taEscape->setText(on ? QStringLiteral("Volledig Scherm") : QStringLiteral("Instellingen"));
}

void TDiaForm::WaitForPictures() {
    QCoreApplication::sendPostedEvents(this);
    while (!m_show.Idle() && m_jobs.Reading()) {
        m_jobs.WaitForJobs();
        QCoreApplication::sendPostedEvents(&m_jobs);
        QCoreApplication::sendPostedEvents(this);
    }
}

QSize TDiaForm::PictureBox() const {
    // Before the picture area is shown its size is not yet its laid-out size.
    return m_picShow->isVisible() ? m_picShow->DeviceSize() : QSize();
}

bool TDiaForm::PictureRead(const std::string& path) {
    const QSize box = PictureBox();
    return !box.isEmpty() && m_jobs.Ready(path, box);
}

void TDiaForm::ReadPictures(const std::vector<std::string>& paths) {
    const QSize box = PictureBox();
    if (box.isEmpty()) return;  // not laid out yet: read once it has its size
    m_jobs.KeepOnly(paths, box);
    for (const std::string& path : paths) m_jobs.Want(path, box);
}

void TDiaForm::ShowError(const QString& message) { ui::ShowErrorBox(this, message); }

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
void TDiaForm::SetStyleValue(int style) { m_style->setValue(style); }

void TDiaForm::LoadPicture(const std::string& path) {
    const QSize box = PictureBox().isEmpty() ? m_picShow->DeviceSize() : PictureBox();
    if (m_jobs.Ready(path, box)) {
        const TPictureJobs::Result read = m_jobs.Take(path, box);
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
    m_memo->setProperty("settingCaption", true);
    m_memo->setPlainText(text);
    m_memo->setProperty("settingCaption", false);
}

bool TDiaForm::AskSaveCaption() {
    if (m_seams.askSaveCaption) return m_seams.askSaveCaption();
    return QMessageBox::question(this, QStringLiteral("Gegevens Bewaren"),
                                 QStringLiteral("Gegevens zijn veranderd.\nBewaren ?"),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TDiaForm::Warn(const QString& text) { ui::ShowWarning(this, text); }

void TDiaForm::SetRecentNames(const QString& current, const QString& before) {
    m_currentFilename->setText(current);
    m_lbFoto->setText(before);
}

}  // namespace photo
