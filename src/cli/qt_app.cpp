#include "cli/qt_app.h"

#include <QApplication>
#include <QGuiApplication>

namespace cli {
namespace {

template <typename Application>
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    // Without a display Qt would abort; the CLI draws into images and files only.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "stamkijker-cli";
    static char* argv[] = {name, nullptr};
    static Application* app = new Application(argc, argv);
    (void)app;
}

}  // namespace

void EnsureGuiApplication() { EnsureApplication<QGuiApplication>(); }

void EnsureWidgetApplication() { EnsureApplication<QApplication>(); }

}  // namespace cli
