#include "ui/error_box.h"

#include <QMessageBox>

namespace ui {
namespace {

BoxHook g_hook = nullptr;

void Show(QWidget* parent, BoxKind kind, const QString& text) {
    if (g_hook) {
        g_hook(kind, text);
        return;
    }
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::Warning,
                    QStringLiteral("Stamkijker"), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& message) {
    Show(parent, BoxKind::Error, QStringLiteral("Er is iets misgegaan:\n") + message);
}

void ShowErrorMessage(QWidget* parent, const QString& text) { Show(parent, BoxKind::Error, text); }

void ShowWarning(QWidget* parent, const QString& text) { Show(parent, BoxKind::Warning, text); }

void SetBoxHookForTests(BoxHook hook) { g_hook = hook; }

}  // namespace ui
