#include "cli/qt_app.h"

#include <QGuiApplication>

namespace cli {

void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    // Without a display Qt would abort; the CLI draws into images and files only.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "stamkijker-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

}  // namespace cli
