/*
 * Wraps Qt's event delivery, so that a tool tip can be dropped before delivery and an exception
 * from a handler ends in an error box.
 */
#include "app/stamkijker_application.h"

#include <exception>

#include <QEvent>

#include "ui/ansi_qt.h"
#include "ui/error_box.h"
#include "ui/hints.h"

namespace app {

StamkijkerApplication::StamkijkerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void AppEvents1Exception(const char* message) {
    QString text = ui::FromAnsi(message);
    // The pairs go first; replacing single carriage returns first would turn each pair into two
    // line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ui::ShowErrorBox(QApplication::activeWindow(), text);
}

bool StamkijkerApplication::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Returning true reports the event as handled, so the receiver never gets it.
        if (!ui::ApplicationShowHint() || (m_showHintRule && !m_showHintRule())) return true;
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        AppEvents1Exception(e.what());
    } catch (...) {
        AppEvents1Exception("Onbekende fout");
    }
    return true;
}

}  // namespace app
