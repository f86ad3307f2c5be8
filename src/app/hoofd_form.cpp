#include "app/hoofd_form.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include "app/about_dialog.h"
#include "app/command_keys.h"
#include "app/gedcom_export_command.h"
#include "app/gedzip_export_command.h"
#include "app/kwartier_chart_window.h"
#include "app/relatie_popups.h"
#include "app/report_commands.h"
#include "app/stamkijker_application.h"
#include "app/verwantschap_commands.h"
#include "app/website_command.h"
#include "app/zoek_persoon_dialog.h"
#include "data/family_database.h"
#include "data/navigatie.h"
#include "data/persoon.h"
#include "data/subject.h"
#include "forms/chart/chart_pages.h"
#include "photo/windows/dia_form.h"
#include "print/windows/page_setup_form.h"
#include "print/windows/preview_printer.h"
#include "sheet/print/sheet_pages.h"
#include "sheet/print/sheet_printing.h"
#include "sheet/windows/gezin_form.h"
#include "ui/drawn_icons.h"
#include "ui/error_box.h"
#include "ui/hints.h"
#include "ui/settings_warnings.h"

namespace app {
namespace {

const QString kCaption = QStringLiteral("Genealogie van de Familie Korvel");
const QRect kFirstPlacement(195, 183, 696, 563);
// Navigation buttons: the design's picture-only size, and the size with text labels; a label
// keeps this much room beside its caption for the button's frame.
constexpr QSize kIconButton(23, 22);
constexpr QSize kLabelButton(50, 40);
constexpr int kLabelPadding = 10;
// The two panels of the status bar are at least this wide; the first stays empty.
constexpr int kStatusPanelWidth = 50;
// A person list opens this far right of and below its tool button's top-left corner, so the
// pointer rests on the list rather than on the button.
constexpr QPoint kPopupOffset(23, 23);
// The state a closed (minimised) child window comes back in.
constexpr char kRestoreMaximized[] = "restoreMaximized";
// The version of the tool bars' stored arrangement; an arrangement of another version is not
// applied.
constexpr int kToolbarStateVersion = 1;
// The family sheet's designed client area: its size when it is not maximised.
constexpr QSize kGezinDesignSize(721, 480);

// A child window's outer size for a client area of `client`, with the frame and title bar its
// style draws.
QSize SubWindowSize(const QMdiSubWindow& window, QSize client) {
    const QStyle* style = window.style();
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QSize(client.width() + 2 * frame, client.height() + title + frame);
}

// Tool-bar docks by their names in the settings file.
struct DockName {
    Qt::ToolBarArea area;
    const char* name;
};
constexpr DockName kDocks[] = {{Qt::TopToolBarArea, "Dock971"},
                               {Qt::BottomToolBarArea, "Dock972"},
                               {Qt::LeftToolBarArea, "Dock973"},
                               {Qt::RightToolBarArea, "Dock974"}};

QString NameOfArea(Qt::ToolBarArea area) {
    for (const DockName& d : kDocks) {
        if (d.area == area) return QString::fromLatin1(d.name);
    }
    return QString();
}

Qt::ToolBarArea AreaOfName(const QString& name) {
    for (const DockName& d : kDocks) {
        if (name.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0) return d.area;
    }
    return Qt::NoToolBarArea;
}

// The five coloured groups of the navigation tool bar.
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kFuchsia(0xFF, 0x00, 0xFF);
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);

}  // namespace

THoofdForm::THoofdForm(const QString& programDir, data::TDataModule1& dm, EndHook end)
    : m_programDir(programDir),
      m_dm(dm),
      m_end(std::move(end)),
      m_workPerson(std::make_unique<data::TPersoon>(dm, 0)),
      m_subject(std::make_unique<data::TSubject>(dm, 0)),
      m_family(std::make_unique<family::FamilyCache>(dm)),
      m_storage(programDir + QStringLiteral("/Stamkijker.ini"), QStringLiteral("HoofdForm")) {
    setObjectName(QStringLiteral("HoofdForm"));
    setWindowTitle(kCaption);
    setWindowIcon(ui::DrawnIcon(ui::IconKind::Program));
    setGeometry(kFirstPlacement);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    // The frame keeps its own size: a child window larger than it scrolls inside it instead of
    // growing the frame.
    m_mdi->setMinimumSize(50, 50);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    m_actions = CreateHoofdActions(this);
    for (QAction* a : m_actions.Relaties) {
        connect(a, &QAction::triggered, this, [this, a] { ToRelaties(a); });
    }
    connect(m_actions.Sluiten, &QAction::triggered, this, &QWidget::close);
    connect(m_actions.ToonInfo, &QAction::triggered, this, &THoofdForm::ToonInfoExecute);
    connect(m_actions.TaFoto, &QAction::triggered, this, &THoofdForm::TaFotoExecute);
    connect(m_actions.Action1, &QAction::triggered, this, &THoofdForm::Action1Execute);
    connect(m_actions.Tekstlabels1, &QAction::triggered, this, &THoofdForm::Tekstlabels1Execute);
    connect(m_actions.ApplicationShowHint1, &QAction::toggled, this,
            [](bool on) { ui::SetApplicationShowHint(on); });
    connect(m_actions.KinderenLijst, &QAction::triggered, this, &THoofdForm::ToBrsZusPopup);
    connect(m_actions.BroersZustersLijst, &QAction::triggered, this, &THoofdForm::KindpopupExecute);
    connect(m_actions.Kindpopup, &QAction::triggered, this, &THoofdForm::KindpopupExecute);
    connect(m_actions.EchtgenotenLijst, &QAction::triggered, this, &THoofdForm::ToHuwPopup);
    connect(m_actions.Terug, &QAction::triggered, this, &THoofdForm::TerugExecute);
    connect(m_actions.Vooruit, &QAction::triggered, this, &THoofdForm::VooruitExecute);
    connect(m_actions.ZoekPersoon, &QAction::triggered, this, &THoofdForm::ZoekPersoonExecute);
    m_verwantschap = new VerwantschapCommands(
        this, *m_family, m_storage, [this] { return static_cast<int>(m_subject->Refno); },
        [this](int16_t refno) { MaakSubject(refno); });
    connect(m_actions.Verwantschap, &QAction::triggered, m_verwantschap,
            &VerwantschapCommands::VerwantschapExecute);
    connect(m_actions.MaakStartpersoon, &QAction::triggered, this, [this] {
        m_verwantschap->MaakStartpersoonExecute();
        m_startPanel->setText(m_verwantschap->StartWord(m_subject->Refno));
    });
    connect(m_actions.ExporteerGedcom, &QAction::triggered, this,
            &THoofdForm::ExporteerGedcomExecute);
    connect(m_actions.ExporteerGedzip, &QAction::triggered, this,
            &THoofdForm::ExporteerGedzipExecute);
    connect(m_actions.PubliceerWebsite, &QAction::triggered, this,
            &THoofdForm::PubliceerWebsiteExecute);
    connect(m_actions.Kwartierstaat, &QAction::triggered, this, &THoofdForm::KwartierstaatExecute);
    m_reports = new ReportCommands(
        this, *m_family, [this] { return static_cast<int>(m_subject->Refno); },
        [this] { return m_gezin ? m_gezin->TextOptions() : QString(); },
        [this](print::TPreviewPrinter& printer, QWidget* parent) {
            return print::ShowPageSetup(printer, m_pageSetup, parent);
        });
    addActions(QList<QAction*>(m_actions.Relaties.begin(), m_actions.Relaties.end()));
    addActions({m_actions.Sluiten, m_actions.ToonInfo, m_actions.TaFoto, m_actions.Action1,
                m_actions.Terug, m_actions.Vooruit, m_actions.ZoekPersoon, m_actions.Verwantschap});
    UpdateHistoryActions();

    m_popups = new RelatiePopups(
        m_dm, *m_workPerson, [this] { ToonOpGezin(); }, this);

    BuildToolbars();
    BuildStatusBar();
    BuildMenus();
    connect(m_mdi, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow*) { AppEvents1ActiveFormChange(); });
    // Command keys pressed in a text field or spin box of a child window (see eventFilter).
    qApp->installEventFilter(this);

    m_storage.SetPlacementWindow(this);
    DeclareStoredProperties();
    if (auto* application = qobject_cast<StamkijkerApplication*>(QCoreApplication::instance())) {
        application->SetShowHintRule(
            [this] { return !IsGezinActive() || !m_gezin || m_gezin->HintsAllowed(); });
    }
}

THoofdForm::~THoofdForm() {
    qApp->removeEventFilter(this);
    // The child windows hide while the frame is taken down; nothing may react to that.
    disconnect(m_mdi, nullptr, this, nullptr);
    if (auto* application = qobject_cast<StamkijkerApplication*>(QCoreApplication::instance())) {
        application->SetShowHintRule(nullptr);
    }
}

void THoofdForm::BuildToolbars() {
    m_navigatieToolbar = new QToolBar(QStringLiteral("&NavigatieToolbar"), this);
    m_navigatieToolbar->setObjectName(QStringLiteral("NavigatieToolbar"));
    m_navigatieToolbar->setIconSize(QSize(16, 16));
    const auto group = [this](std::initializer_list<QAction*> actions, const QColor& colour) {
        for (QAction* a : actions) {
            m_navigatieToolbar->addAction(a);
            QWidget* button = m_navigatieToolbar->widgetForAction(a);
            button->setFixedSize(kIconButton);
            button->setStyleSheet(
                QStringLiteral("QToolButton { background-color: %1; }").arg(colour.name()));
        }
    };
    const HoofdActions& a = m_actions;
    group({a.Sluiten}, kSilver);
    m_navigatieToolbar->addSeparator();
    using data::Commando;
    group({a.Relatie(Commando::NaarBegin), a.Relatie(Commando::Vorige),
           a.Relatie(Commando::Volgende), a.Relatie(Commando::NaarEinde)},
          kSilver);
    m_navigatieToolbar->addSeparator();
    group({a.Relatie(Commando::Vader), a.Relatie(Commando::Moeder), a.Relatie(Commando::Kind),
           a.KinderenLijst},
          kFuchsia);
    m_navigatieToolbar->addSeparator();
    group({a.Relatie(Commando::OudsteBrzs), a.Relatie(Commando::VorigeBroerZus),
           a.Relatie(Commando::VolgendeBroerZus), a.Relatie(Commando::JongsteBroerZus),
           a.BroersZustersLijst},
          kAqua);
    m_navigatieToolbar->addSeparator();
    // The design's tool bar orders the spouse buttons first, next, swap, previous, last; its
    // "&Relatie" menu orders them first, previous, swap, next, last (BuildMenus). Both orders
    // are the design's own and are kept as given.
    group({a.Relatie(Commando::EersteEchtgenoot), a.Relatie(Commando::VolgendEchtgenoot),
           a.Relatie(Commando::WisselEchtgenoot), a.Relatie(Commando::VorigeEchtgenoot),
           a.Relatie(Commando::LaatsteEchtgenoot), a.EchtgenotenLijst},
          kYellow);
    addToolBar(Qt::LeftToolBarArea, m_navigatieToolbar);

    // Back, forward and finding a person have a tool bar of their own, beside the navigation bar:
    // the navigation bar's design fills the frame's first height, and a bar at the top would
    // take height from it.
    m_zoekToolbar = new QToolBar(QStringLiteral("Zoek Toolbar"), this);
    m_zoekToolbar->setObjectName(QStringLiteral("ZoekToolbar"));
    m_zoekToolbar->setIconSize(QSize(16, 16));
    for (QAction* action : {a.Terug, a.Vooruit, a.ZoekPersoon, a.Verwantschap}) {
        m_zoekToolbar->addAction(action);
    }
    addToolBarBreak(Qt::LeftToolBarArea);
    addToolBar(Qt::LeftToolBarArea, m_zoekToolbar);

    m_fotoToolbar = new QToolBar(QStringLiteral("Foto Toolbar"), this);
    m_fotoToolbar->setObjectName(QStringLiteral("FotoToolbar"));
    m_fotoToolbar->setIconSize(QSize(16, 16));
    m_fotoToolbar->addAction(a.Sluiten);
    addToolBar(Qt::TopToolBarArea, m_fotoToolbar);
}

void THoofdForm::BuildStatusBar() {
    m_blankStatusPanel = new QLabel(this);
    m_blankStatusPanel->setObjectName(QStringLiteral("StatusPanel0"));
    m_blankStatusPanel->setFixedWidth(kStatusPanelWidth);
    m_hintPanel = new QLabel(this);
    m_hintPanel->setObjectName(QStringLiteral("StatusPanel1"));
    // The hint panel runs on to the bar's end, so a hint has all the room the bar has.
    m_hintPanel->setMinimumWidth(kStatusPanelWidth);
    // A long hint is cut at the bar's end; it never widens the window or wraps.
    m_hintPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_hintPanel->setWordWrap(false);
    m_hintPanel->setTextFormat(Qt::PlainText);
    statusBar()->setObjectName(QStringLiteral("StatusBarPro1"));
    statusBar()->addWidget(m_blankStatusPanel);
    statusBar()->addWidget(m_hintPanel, 1);
    m_startPanel = new QLabel(this);
    m_startPanel->setObjectName(QStringLiteral("StatusPanel2"));
    m_startPanel->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(m_startPanel);
}

void THoofdForm::BuildMenus() {
    m_bestand = new QMenu(QStringLiteral("&Bestand"), this);
    m_bestand->addAction(m_actions.Tekstlabels1);
    m_bestand->addAction(m_actions.ApplicationShowHint1);
    m_bestand->addAction(m_actions.ExporteerGedcom);
    m_bestand->addAction(m_actions.ExporteerGedzip);
    m_bestand->addAction(m_actions.PubliceerWebsite);
    m_bestand->addAction(m_actions.Sluiten);

    m_relatie = new QMenu(QStringLiteral("&Relatie"), this);
    const HoofdActions& a = m_actions;
    using data::Commando;
    const auto add = [&](std::initializer_list<Commando> commands) {
        for (Commando c : commands) m_relatie->addAction(a.Relatie(c));
    };
    add({Commando::NaarBegin, Commando::Vorige, Commando::Volgende, Commando::NaarEinde});
    m_relatie->addSeparator();
    add({Commando::Vader, Commando::Moeder, Commando::Kind});
    m_relatie->addSeparator();
    add({Commando::OudsteBrzs, Commando::VorigeBroerZus, Commando::VolgendeBroerZus,
         Commando::JongsteBroerZus});
    m_relatie->addSeparator();
    // The design's menu order of the spouse commands: first, previous, swap, next, last; the
    // tool bar's differs (BuildToolbars), as the design gives it.
    add({Commando::EersteEchtgenoot, Commando::VorigeEchtgenoot, Commando::WisselEchtgenoot,
         Commando::VolgendEchtgenoot, Commando::LaatsteEchtgenoot});
    m_relatie->addSeparator();
    m_relatie->addAction(a.Terug);
    m_relatie->addAction(a.Vooruit);
    m_relatie->addAction(a.ZoekPersoon);
    m_relatie->addAction(a.Verwantschap);
    m_relatie->addAction(a.MaakStartpersoon);

    m_window = new QMenu(QStringLiteral("&Window"), this);
    m_window->setObjectName(QStringLiteral("Window1"));
    connect(m_window, &QMenu::aboutToShow, this, &THoofdForm::RebuildWindowMenu);
    RebuildWindowMenu();

    m_help = new QMenu(QStringLiteral("&Help"), this);
    m_help->addAction(m_actions.ToonInfo);
    RebuildMenuBar();
}

void THoofdForm::RebuildWindowMenu() {
    m_window->clear();
    m_window->addAction(m_actions.TaFoto);
    m_window->addAction(m_actions.Action1);
    m_window->addAction(m_actions.Kwartierstaat);
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    if (!windows.isEmpty()) m_window->addSeparator();
    int i = 0;
    for (QMdiSubWindow* w : windows) {
        QAction* item =
            m_window->addAction(QStringLiteral("&%1 %2").arg(++i).arg(w->windowTitle()));
        item->setCheckable(true);
        item->setChecked(w == m_mdi->activeSubWindow());
        // A closed window chosen here comes back as Ctrl+G and Ctrl+D bring it.
        connect(item, &QAction::triggered, this, [this, w] { BringToFront(w); });
    }
}

void THoofdForm::RebuildMenuBar() {
    QMenuBar* bar = menuBar();
    bar->clear();
    bar->addMenu(m_bestand);
    bar->addMenu(m_relatie);
    QMenu* own = nullptr;
    if (IsGezinActive() && m_gezin) own = m_gezin->GezinMenu();
    if (IsDiaActive() && m_dia) own = m_dia->DiaShowMenu();
    if (own) bar->addMenu(own);
    bar->addMenu(m_window);
    bar->addMenu(m_help);
}

void THoofdForm::CreateChildWindows() {
    m_dia = new photo::TDiaForm(m_programDir, m_storage.FileName());
    m_diaWindow = m_mdi->addSubWindow(m_dia);
    m_diaWindow->setObjectName(QStringLiteral("DiaFormWindow"));
    m_diaWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_diaWindow->setWindowIcon(windowIcon());
    m_diaWindow->installEventFilter(this);
    m_diaWindow->setWindowTitle(m_dia->windowTitle());
    // The slide show opens with its designed client area (or its controls' least height),
    // centred in the frame once the frame is laid out (showEvent), unless a stored placement
    // puts it elsewhere.
    const QSize design = photo::TDiaForm::kDesignSize;
    m_diaWindow->resize(SubWindowSize(
        *m_diaWindow,
        QSize(design.width(), std::max(design.height(), m_dia->minimumSizeHint().height()))));
    for (QAction* a : m_dia->ToolbarActions()) m_fotoToolbar->addAction(a);
    m_dia->show();

    m_gezin = new sheet::TGezinForm(m_dm, m_storage.FileName(), this);
    m_gezinWindow = m_mdi->addSubWindow(m_gezin);
    m_gezinWindow->setObjectName(QStringLiteral("GezinFormWindow"));
    m_gezinWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_gezinWindow->setWindowIcon(windowIcon());
    m_gezinWindow->installEventFilter(this);
    m_gezinWindow->setWindowTitle(m_gezin->windowTitle());
    connect(m_gezin, &sheet::TGezinForm::HintTextChanged, this, &THoofdForm::SetHintPanel);
    // The sheet's printer, preview and capture answer its print, set-up and capture commands.
    auto* printing = new sheet::TSheetPrinting(*m_gezin, m_programDir);
    // The publication forms of the subject, beside the sheet's printing.
    m_gezin->GezinMenu()->addSeparator();
    for (ReportKind kind : {ReportKind::kKwartierstaat, ReportKind::kStamreeks,
                            ReportKind::kGenealogie, ReportKind::kParenteel}) {
        m_gezin->GezinMenu()->addAction(m_reports->Action(kind));
    }
    // Maximised, with its designed size to come back to when it is restored.
    m_gezinWindow->resize(SubWindowSize(*m_gezinWindow, kGezinDesignSize));
    m_gezinWindow->showMaximized();

    // The program's one page set-up dialog, made last; the sheet's set-up command shows it.
    m_pageSetup = new print::TPageSetupForm(this);
    printing->SetPageSetupForm(m_pageSetup);

    m_storage.Restore();
    const QRect diaPlace = m_diaWindow->geometry();
    m_dia->LoadSettings();
    m_centreDia = m_diaWindow->geometry() == diaPlace;
    m_gezin->LoadSettings();
    SetHintPanel(ui::TakeSettingsProblems());  // a damaged settings file, once
    AppEvents1ActiveFormChange();
}

bool THoofdForm::IsGezinActive() const {
    return m_gezinWindow && m_mdi->activeSubWindow() == m_gezinWindow;
}

bool THoofdForm::IsDiaActive() const {
    return m_diaWindow && m_mdi->activeSubWindow() == m_diaWindow;
}

QMenu* THoofdForm::Huwpopup() const { return m_popups->Huwpopup(); }

void THoofdForm::AppEvents1ActiveFormChange() {
    const bool gezin = IsGezinActive();
    const bool dia = IsDiaActive();
    // The chart moves the subject as the sheet does: it has the sheet's navigation bars.
    const bool chart = m_chartWindow && m_mdi->activeSubWindow() == m_chartWindow;
    m_navigatieToolbar->setVisible(gezin || chart);
    m_zoekToolbar->setVisible(gezin || chart);
    // Brought back by any path (its entry, the window list): it shows the subject of now.
    if (chart) UpdateChart();
    m_fotoToolbar->setVisible(dia);
    // While the slide show is in front, Page Up and Page Down are its own commands.
    SetRecordKeys(m_actions, !dia);
    RebuildMenuBar();
}

void THoofdForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    if (m_centreDia && m_diaWindow) {
        // The frame has its size now: the slide show goes to its middle.
        m_diaWindow->move(std::max(0, (m_mdi->width() - m_diaWindow->width()) / 2),
                          std::max(0, (m_mdi->height() - m_diaWindow->height()) / 2));
    }
    // Run once the event loop runs, so an end during start-up can leave it.
    QMetaObject::invokeMethod(this, &THoofdForm::FormShow, Qt::QueuedConnection);
}

void THoofdForm::FormShow() {
    bool opened = false;
    try {
        opened = m_dm.OpenFamilieBestand("KORVEL");
    } catch (const std::exception&) {
        opened = false;
    }
    if (m_pendingEnd) {
        // A missing table ends the program with its own code and no message.
        EndProgram(*m_pendingEnd);
        return;
    }
    m_family->Forget();  // the tables are opened afresh
    if (!opened) {
        ui::ShowErrorMessage(this, QStringLiteral("Kan Korvel bestanden niet openen"));
        EndProgram(100);
        return;
    }
    const int refno = m_storage.ReadInteger(QStringLiteral("Persoon_Refno"), 1);
    m_subject->Lees(static_cast<int16_t>(refno));
    // A stored (or default) person that is not there: the first person in number order, so that
    // a family without person 1 does not open on an empty sheet.
    if (m_subject->Refno == 0) m_subject->First();
    const QString form = m_storage.ReadString(QStringLiteral("Form"), QStringLiteral("GEZINFORM"));
    if (form.toUpper() == QLatin1String("DIAFORM")) {
        m_actions.TaFoto->trigger();
    } else {
        m_actions.Action1->trigger();
    }
    if (m_gezin) m_gezin->ShowSubject(m_subject.get());
    ToRelaties(this);
    AppEvents1ActiveFormChange();
}

void THoofdForm::EndRequested(int code) {
    if (!m_pendingEnd) m_pendingEnd = code;
}

void THoofdForm::EndProgram(int code) {
    if (m_ending) return;
    m_ending = true;
    m_dm.SluitFamilieBestand();
    if (m_end) m_end(code);
}

void THoofdForm::ToRelaties(QObject* sender) {
    std::optional<data::Commando> command;
    if (auto* action = qobject_cast<QAction*>(sender)) {
        command = data::CommandoVoorTag(action->data().toInt());
    }
    if (command) {
        data::VoerCommandoUit(*m_subject, m_dm, *command);
    } else {
        data::GemeenschappelijkeStaart(*m_subject, m_dm);
    }
    ToonOpGezin();
}

void THoofdForm::GemeenschappelijkeStaart() {
    data::GemeenschappelijkeStaart(*m_subject, m_dm);
    ToonOpGezin();
}

void THoofdForm::ToonOpGezin() {
    SubjectChanged();
    if (IsGezinActive() && m_gezin) m_gezin->ShowSubject(m_subject.get());
}

void THoofdForm::SubjectMoved() { SubjectChanged(); }

void THoofdForm::SubjectChanged() {
    m_history.Visit(m_subject->Refno);
    UpdateHistoryActions();
    UpdateStartPanel();
    UpdateChart();
}

void THoofdForm::UpdateStartPanel() {
    if (!m_startPanel || !m_verwantschap) return;
    if (m_verwantschap->StartPersoon() <= 0) {
        m_startPanel->clear();
        return;
    }
    if (m_family->Kept()) {
        m_startPanel->setText(m_verwantschap->StartWord(m_subject->Refno));
        return;
    }
    // The first word needs the whole family: read after the first sheet is drawn, so the start
    // does not wait for it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_startPanel) m_startPanel->setText(m_verwantschap->StartWord(m_subject->Refno));
        },
        Qt::QueuedConnection);
}

QString THoofdForm::StartStatus() const { return m_startPanel ? m_startPanel->text() : QString(); }

void THoofdForm::UpdateHistoryActions() {
    m_actions.Terug->setEnabled(m_history.CanGoBack());
    m_actions.Vooruit->setEnabled(m_history.CanGoForward());
}

void THoofdForm::MaakSubject(int16_t refno) {
    data::KiesPersoon(*m_subject, m_dm, refno);
    ToonOpGezin();
}

void THoofdForm::KwartierstaatExecute() {
    if (!m_chart) {
        m_chart = new KwartierChartWindow(m_storage.FileName(), [this] { return m_family->Get(); });
        m_chartWindow = m_mdi->addSubWindow(m_chart);
        m_chartWindow->setObjectName(QStringLiteral("KwartierstaatFormWindow"));
        m_chartWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        m_chartWindow->setWindowIcon(windowIcon());
        m_chartWindow->setWindowTitle(m_chart->windowTitle());
        // Closed, it is minimised as the other children are, and the sheet comes to the front.
        m_chartWindow->installEventFilter(this);
        connect(m_chart, &KwartierChartWindow::PersonChosen, this,
                [this](int person) { MaakSubject(static_cast<int16_t>(person)); });
        connect(m_chart, &KwartierChartWindow::PrintRequested, this, &THoofdForm::PrintChart);
        connect(m_chart, &KwartierChartWindow::HintTextChanged, this, &THoofdForm::SetHintPanel);
    }
    BringToFront(m_chartWindow);
    UpdateChart();
}

void THoofdForm::UpdateChart() {
    if (!m_chart || !m_chartWindow || !m_chartWindow->isVisible()) return;
    try {
        m_chart->ShowPerson(m_subject->Refno);
    } catch (const std::exception& e) {
        ui::ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void THoofdForm::PrintChart() {
    if (!m_chart) return;
    try {
        print::TPreviewPrinter printer;
        sheet::LoadSheetPrinter(printer, m_gezin ? m_gezin->TextOptions() : QString());
        printer.SetTitle(QStringLiteral("Kwartierstaat"));
        const forms::KwartierChart chart = m_chart->View()->Chart();
        printer.SetLayOut([&printer, &chart] { forms::LayOutChartOnPages(chart, printer); });
        forms::LayOutChartOnPages(chart, printer);
        if (m_chartPreview) {
            m_chartPreview(printer);
        } else {
            printer.Preview(this);
        }
    } catch (const std::exception& e) {
        ui::ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void THoofdForm::ZoekPersoonExecute() {
    if (!m_zoekPersoon) {
        m_zoekPersoon = new ZoekPersoonDialog(*m_family, this);
        connect(m_zoekPersoon, &ZoekPersoonDialog::PersonChosen, this, &THoofdForm::MaakSubject);
    }
    m_zoekPersoon->show();
    m_zoekPersoon->raise();
    m_zoekPersoon->activateWindow();
}

void THoofdForm::ExporteerGedcomExecute() {
    const QString done = ExporteerGedcom(this, *m_family, m_programDir);
    // The export walked the tables: the subject table goes back on the subject.
    data::GemeenschappelijkeStaart(*m_subject, m_dm);
    if (!done.isEmpty()) SetHintPanel(done);
}

void THoofdForm::ExporteerGedzipExecute() {
    const QString done = ExporteerGedzip(this, *m_family, m_programDir);
    data::GemeenschappelijkeStaart(*m_subject, m_dm);
    if (!done.isEmpty()) SetHintPanel(done);
}

void THoofdForm::PubliceerWebsiteExecute() {
    // The stored start person, else the subject.
    const int start = m_verwantschap && m_verwantschap->StartPersoon() > 0
                          ? m_verwantschap->StartPersoon()
                          : m_subject->Refno;
    const QString done = PubliceerWebsite(this, *m_family, m_programDir, start, m_websiteHooks);
    data::GemeenschappelijkeStaart(*m_subject, m_dm);
    if (!done.isEmpty()) SetHintPanel(done);
}

void THoofdForm::TerugExecute() {
    if (!m_history.CanGoBack()) return;
    MaakSubject(m_history.Back());
}

void THoofdForm::VooruitExecute() {
    if (!m_history.CanGoForward()) return;
    MaakSubject(m_history.Forward());
}

void THoofdForm::ToonKinderenLijst(data::TSubject& subject, QPoint globalPos) {
    m_popups->ToonKinderenLijst(subject, globalPos);
}

void THoofdForm::ToonBroersZustersLijst(data::TSubject& subject, const QPoint& globalPos) {
    m_popups->ToonBroersZustersLijst(subject, globalPos);
}

void THoofdForm::ToonEchtgenotenLijst(data::TSubject& subject, QPoint globalPos) {
    m_popups->ToonEchtgenotenLijst(subject, globalPos);
}

QPoint THoofdForm::PopupPositie(QAction* button) const {
    const QWidget* w = m_navigatieToolbar->widgetForAction(button);
    if (!w) return frameGeometry().topLeft() + kPopupOffset;
    return w->pos() + frameGeometry().topLeft() + kPopupOffset;
}

// The tool-bar handlers' names are crossed: ToBrsZusPopup opens the children list,
// KindpopupExecute the brothers and sisters (the names are the design's handler names).
void THoofdForm::ToBrsZusPopup() {
    ToonKinderenLijst(*m_subject, PopupPositie(m_actions.KinderenLijst));
}

void THoofdForm::KindpopupExecute() {
    ToonBroersZustersLijst(*m_subject, PopupPositie(m_actions.BroersZustersLijst));
}

void THoofdForm::ToHuwPopup() {
    ToonEchtgenotenLijst(*m_subject, PopupPositie(m_actions.EchtgenotenLijst));
}

void THoofdForm::Tekstlabels1Execute() {
    const bool labels = m_actions.Tekstlabels1->isChecked();
    m_navigatieToolbar->setUpdatesEnabled(false);
    for (QAction* a : m_navigatieToolbar->actions()) {
        if (a->isSeparator()) continue;
        auto* button = qobject_cast<QToolButton*>(m_navigatieToolbar->widgetForAction(a));
        if (!button) continue;
        button->setToolButtonStyle(labels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        if (labels) {
            // 50 x 40 as designed, wider where the caption needs it, so no caption is cut.
            const int caption = button->fontMetrics().horizontalAdvance(button->text());
            button->setFixedSize(std::max(kLabelButton.width(), caption + kLabelPadding),
                                 kLabelButton.height());
        } else {
            button->setFixedSize(kIconButton);
        }
    }
    m_navigatieToolbar->setUpdatesEnabled(true);
}

void THoofdForm::ToonInfoExecute() {
    AboutDialog dialog(this);
    dialog.exec();
}

void THoofdForm::TaFotoExecute() { BringToFront(m_diaWindow); }

void THoofdForm::Action1Execute() { BringToFront(m_gezinWindow); }

// After `closed` was minimised: the other child window, when it is open, comes to the front, and
// takes over the whole frame when the closed one filled it (the other one had been taken out of
// its maximised state only because the closed one came in front of it).
void THoofdForm::ActivateTheOtherChild(QMdiSubWindow* closed, bool closedWasMaximized) {
    QMdiSubWindow* other = closed == m_gezinWindow ? m_diaWindow.data() : m_gezinWindow.data();
    if (!other || other->isMinimized() || !other->isVisible()) return;
    if (closedWasMaximized) other->showMaximized();
    m_mdi->setActiveSubWindow(other);
}

// Shows a child window, restored from a close (minimised) to the state it had, and activates it.
void THoofdForm::BringToFront(QMdiSubWindow* window) {
    if (!window) return;
    const bool closed = window->isMinimized();
    const bool maximise = closed && window->property(kRestoreMaximized).toBool();
    if (closed) {
        window->showNormal();
    } else {
        window->show();
    }
    // Activated first: activating a window takes a maximised one out of that state, and a
    // window in front of a maximised one is maximised with it.
    m_mdi->setActiveSubWindow(window);
    if (maximise && !window->isMaximized()) window->showMaximized();
}

bool THoofdForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && !m_ending &&
        (watched == m_gezinWindow || watched == m_diaWindow || watched == m_chartWindow)) {
        // A child window that the user closes (its close button, Ctrl+W) is minimised, not
        // destroyed: "Gegevens" and "Dia's" bring it back as it was.
        auto* window = static_cast<QMdiSubWindow*>(watched);
        const bool maximised = window->isMaximized();
        if (!window->isMinimized()) window->setProperty(kRestoreMaximized, maximised);
        event->ignore();
        window->showMinimized();
        ActivateTheOtherChild(window, maximised);
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // A focused field inside a child window would take the key as its own editing key
        // (Ctrl+X as cut, Up as a line up): the command's key wins.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && m_mdi->isAncestorOf(widget) &&
            IsCommandKey(*static_cast<QKeyEvent*>(event), ActionsAbove(widget, this))) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void THoofdForm::SetHintPanel(const QString& text) {
    // A status panel shows one line: a hint's lines are joined (its tool tip keeps them).
    static const QRegularExpression kLineBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    m_hintPanel->setText(text.trimmed().replace(kLineBreaks, QStringLiteral(" | ")));
}

bool THoofdForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        SetHintPanel(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void THoofdForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    m_storage.TrackNormalGeometry();
}

void THoofdForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    m_storage.TrackNormalGeometry();
}

void THoofdForm::DeclareStoredProperties() {
    QToolBar* tb = m_navigatieToolbar;
    const QString p = QStringLiteral("NavigatieToolbar.");
    m_storage.AddBool(
        p + QStringLiteral("ActivateParent"), [] { return true; }, [](bool) {});
    m_storage.AddString(
        p + QStringLiteral("DefaultDock"), [] { return QStringLiteral("Dock971"); },
        [](const QString&) {});
    m_storage.AddString(
        p + QStringLiteral("DockedTo"),
        [this, tb] { return tb->isFloating() ? QString() : NameOfArea(toolBarArea(tb)); },
        [this, tb](const QString& name) {
            // Added again to the area it is in, it would join the last tool bar line there.
            const Qt::ToolBarArea area = AreaOfName(name);
            if (area != Qt::NoToolBarArea && area != toolBarArea(tb)) addToolBar(area, tb);
        });
    m_storage.AddInt(
        p + QStringLiteral("DockPos"),
        [tb] { return (tb->orientation() == Qt::Vertical) ? tb->y() : tb->x(); }, [](int) {});
    m_storage.AddInt(
        p + QStringLiteral("DockRow"), [] { return 0; }, [](int) {});
    m_storage.AddString(
        p + QStringLiteral("LastDock"), [this, tb] { return NameOfArea(toolBarArea(tb)); },
        [](const QString&) {});
    // Which tool bar shows follows the active window; the stored value is kept for the file.
    m_storage.AddBool(
        p + QStringLiteral("Visible"), [tb] { return tb->isVisible(); }, [](bool) {});
    // Every tool bar's edge, line and place, as the frame arranged them; applied after the
    // navigation bar's own edge above, so that it wins. A value the frame cannot read leaves the
    // tool bars as they are.
    m_storage.AddString(
        QStringLiteral("Toolbars.State"),
        [this] { return QString::fromLatin1(saveState(kToolbarStateVersion).toBase64()); },
        [this](const QString& text) {
            restoreState(QByteArray::fromBase64(text.toLatin1()), kToolbarStateVersion);
        });
    m_storage.AddBool(
        QStringLiteral("ApplicationShowHint1.Checked"),
        [this] { return m_actions.ApplicationShowHint1->isChecked(); },
        [this](bool on) { m_actions.ApplicationShowHint1->setChecked(on); });
}

void THoofdForm::FormStorage1SavePlacement() {
    m_storage.WriteInteger(QStringLiteral("Persoon_Refno"), m_subject->Refno);
    m_storage.WriteString(QStringLiteral("Form"),
                          IsDiaActive() ? QStringLiteral("DiaForm") : QStringLiteral("GezinForm"));
}

void THoofdForm::closeEvent(QCloseEvent* event) {
    if (m_ending) {
        // An end during start-up writes nothing: no person was shown yet.
        event->accept();
        return;
    }
    // An edited caption is stored or dropped as the user answers; Escape keeps the program.
    if (m_dia && !m_dia->MayClose()) {
        event->ignore();
        return;
    }
    if (m_gezin) m_gezin->SaveSettings();
    if (m_dia) m_dia->SaveSettings();
    m_storage.Save();
    FormStorage1SavePlacement();
    if (const QString problems = ui::TakeSettingsProblems(); !problems.isEmpty()) {
        ui::ShowWarning(this, problems);  // the settings were not saved
    }
    event->accept();
}

}  // namespace app
