#include "ui/error_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "dbf/engine_error.h"
#include "ui/ansi_qt.h"
#include "ui/screen_drawing.h"

namespace ui {
namespace {

void Show(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    if (InsideScreenDrawing()) {
        // The box's own event loop would paint the drawing window again from inside its
        // paint: it opens after the drawing, from the event loop.
        QPointer<QWidget> guardedParent(parent);
        const bool hadParent = parent != nullptr;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guardedParent, hadParent, icon, text] {
                if (hadParent && guardedParent.isNull()) return;  // its window is gone
                Show(guardedParent.data(), icon, text);
            },
            Qt::QueuedConnection);
        return;
    }
    QMessageBox box(icon, QStringLiteral("Stamkijker"), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& message) {
    Show(parent, QMessageBox::Critical, QStringLiteral("Er is iets misgegaan:\n") + message);
}

void ShowInformation(QWidget* parent, const QString& text) {
    Show(parent, QMessageBox::Information, text);
}

void ShowErrorMessage(QWidget* parent, const QString& text) {
    Show(parent, QMessageBox::Critical, text);
}

void ShowWarning(QWidget* parent, const QString& text) { Show(parent, QMessageBox::Warning, text); }

void ShowProgramHalted(const std::string& ansiMessage) {
    // The cut counts Windows-1252 characters, one byte each, before the breaks are changed.
    QString text = FromAnsi(dbf::MessageBoxText(ansiMessage));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Program halted."), text,
                    QMessageBox::Ok);
    box.exec();
}

}  // namespace ui
