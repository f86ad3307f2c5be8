// Starts the viewer as its main() does, on the family in the folder given, and ends as soon as
// the family sheet has painted for the first time. `bench_viewer` times whole runs of it.
// Usage: viewer_start_probe DIR
#include <cstdio>
#include <cstdlib>

#include <QMessageBox>
#include <QTimer>

#include "app/hoofd_form.h"
#include "app/stamkijker_application.h"
#include "data/family_database.h"
#include "data/subject.h"
#include "dbf/platform_locale.h"
#include "dbf/tz_dbf.h"
#include "dbf/work_areas.h"
#include "sheet/windows/gezin_form.h"

namespace {

// Quits the event loop after the first paint of the sheet that showed a subject.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(app::THoofdForm& w) : m_window(w) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && m_window.GezinForm() && m_window.GezinForm()->Subject() &&
            m_window.Subject().Refno != 0) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(o, e);
    }

  private:
    app::THoofdForm& m_window;
};

// A message box would wait for a click that never comes: the run fails instead.
class NoMessageBoxes : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            if (const auto* box = qobject_cast<QMessageBox*>(o)) {
                std::fprintf(stderr, "viewer_start_probe: message box: %s\n",
                             qPrintable(box->text()));
                std::_Exit(3);
            }
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    app::StamkijkerApplication application(argc, argv);
    NoMessageBoxes noBoxes;
    application.installEventFilter(&noBoxes);
    dbf::EngineStartup(dbf::ProcessLocale());
    dbf::InitDatasetUnit();
    data::TDataModule1 dm(
        argv[1], [](int code, const std::string&) { std::exit(code); }, [](const std::string&) {});
    int status = 0;
    {
        app::THoofdForm window(QString::fromLocal8Bit(argv[1]), dm,
                               [&status](int code) { status = code; });
        window.CreateChildWindows();
        FirstPaint probe(window);
        window.GezinForm()->Box()->installEventFilter(&probe);
        window.show();
        status = application.exec();
        // Log out of the semaphore files as the program does when it closes the family, then
        // leave the settings file as it was: the next run starts the same way.
        dbf::CloseAllAreas();
        std::_Exit(status);
    }
}
