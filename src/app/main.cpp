// stamkijker: the viewer of the Korvel family's genealogy.
#include <memory>

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include "app/family_folder.h"
#include "app/hoofd_form.h"
#include "app/program_halt.h"
#include "app/stamkijker_application.h"
#include "data/family_database.h"
#include "dbf/engine_error.h"
#include "dbf/platform_locale.h"
#include "dbf/termination_signals.h"
#include "dbf/tz_dbf.h"
#include "dbf/work_areas.h"
#include "ui/ansi_qt.h"
#include "ui/drawn_icons.h"
#include "ui/error_box.h"

int main(int argc, char** argv) {
    app::StamkijkerApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Stamkijker"));
    // The program's own icon on every window (dialogs and the preview included).
    QApplication::setWindowIcon(ui::DrawnIcon(ui::IconKind::Program));

    // The program speaks Dutch, whatever the machine's locale: Qt's own buttons and dialogs too.
    QTranslator qtDutch;
    if (qtDutch.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtDutch);
    }

    dbf::EngineStartup(dbf::ProcessLocale());
    dbf::InitDatasetUnit();
    // An engine error ends the program through the "Program halted." box.
    app::InstallViewerHalt();

    // Ctrl+C, a kill or the user logging out: the tables are closed (which logs out of the
    // semaphore files) before the program ends as the signal ends it. When the display goes
    // away, Qt ends the process with exit(): the tables are closed then too.
    dbf::CloseTablesAtExit();
    std::unique_ptr<QSocketNotifier> signalWatch;
    if (const int pipe = dbf::InstallTerminationHandlers(); pipe >= 0) {
        signalWatch = std::make_unique<QSocketNotifier>(pipe, QSocketNotifier::Read);
        QObject::connect(signalWatch.get(), &QSocketNotifier::activated, [] {
            if (const int signal = dbf::PendingTerminationSignal(); signal != 0) {
                dbf::EndForSignal(signal);
            }
        });
    }

    // The family's folder (tables, "Fotos", "Stamkijker.ini"), decided once, before any window
    // opens: a folder without the family's tables is reported before the slide show looks for
    // its pictures.
    app::FolderChoiceHooks hooks;
    hooks.askFolder = [] { return app::AskFamilyFolder(QDir::homePath()); };
    hooks.showError = [](const QString& text) { ui::ShowErrorMessage(nullptr, text); };
    const app::FolderChoice choice = app::ChooseFamilyFolder(QCoreApplication::arguments().mid(1),
                                                             QCoreApplication::applicationDirPath(),
                                                             app::LastFamilyFolder(), hooks);
    if (choice.exitCode) return *choice.exitCode;
    const QString programDir = choice.folder;
    app::THoofdForm* hoofd = nullptr;
    int endCode = 0;
    // The data module is made first: the main window's subject reads through it. It opens
    // nothing until the main window is first shown.
    data::TDataModule1 dm(
        programDir.toStdString(),
        [&hoofd](int code, const std::string&) {
            if (hoofd) hoofd->EndRequested(code);
        },
        [](const std::string& text) { ui::ShowWarning(nullptr, ui::FromAnsi(text)); });
    {
        app::THoofdForm window(programDir, dm, [&endCode](int code) {
            endCode = code;
            QCoreApplication::exit(code);
        });
        hoofd = &window;
        window.CreateChildWindows();
        window.show();
        const int status = application.exec();
        // A halt still waiting for its drawing ends the program now.
        app::RunPendingHalt();
        hoofd = nullptr;
        if (endCode == 0) endCode = status;
    }
    dm.SluitFamilieBestand();
    return endCode;
}
