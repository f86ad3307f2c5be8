/*
 * Shows the user a modal message in one of three forms, which differ only in icon and lead-in
 * text.
 */
#include "ui/error_box.h"

#include <QMessageBox>

namespace ui {
namespace {

void Show(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QStringLiteral("Stamkijker"), text, QMessageBox::Ok, parent);
    // Runs its own event loop, so the caller resumes only once the box is closed.
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& message) {
    Show(parent, QMessageBox::Critical, QStringLiteral("Er is iets misgegaan:\n") + message);
}

void ShowErrorMessage(QWidget* parent, const QString& text) {
    Show(parent, QMessageBox::Critical, text);
}

void ShowWarning(QWidget* parent, const QString& text) { Show(parent, QMessageBox::Warning, text); }

}  // namespace ui
