/*
 * Wraps the delivery of every event: tool tips may be held back, paint events are marked as
 * drawing, and exceptions end here as an error box.
 */
#include "app/stamkijker_application.h"

#include <exception>

#include <QEvent>

#include "app/program_halt.h"
#include "ui/ansi_qt.h"
#include "ui/error_box.h"
#include "ui/hints.h"
#include "ui/screen_drawing.h"

namespace app {

StamkijkerApplication::StamkijkerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void AppEvents1Exception(const char* message) {
    QString text = ui::FromAnsi(message);
    // The pair goes first; otherwise "\r\n" would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ui::ShowErrorBox(QApplication::activeWindow(), text);
}

bool StamkijkerApplication::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Returning true counts the event as handled, so the receiver never sees it.
        if (!ui::ApplicationShowHint() || (m_showHintRule && !m_showHintRule())) return true;
    }
    try {
        if (event->type() == QEvent::Paint) {
            // Makes an engine halt wait. Unwinding ends this scope before a catch block below
            // runs.
            const ui::ScreenDrawingScope drawing;
            return QApplication::notify(receiver, event);
        }
        return QApplication::notify(receiver, event);
    } catch (const HaltAfterDrawing&) {
        // The halt follows once the paint is over; the paint shows what it drew.
    } catch (const std::exception& e) {
        AppEvents1Exception(e.what());
    } catch (...) {
        AppEvents1Exception("Onbekende fout");
    }
    return true;
}

}  // namespace app
