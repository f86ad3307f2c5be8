// The program's message boxes: one OK button, Dutch texts.
#pragma once

#include <QString>

class QWidget;

namespace ui {

// The error box of everything that escapes a command: "Er is iets misgegaan:", a line break and
// the message.
void ShowErrorBox(QWidget* parent, const QString& message);
// A plain error box with `text` (for example "Kan Korvel bestanden niet openen").
void ShowErrorMessage(QWidget* parent, const QString& text);
// A warning box with `text`.
void ShowWarning(QWidget* parent, const QString& text);

}  // namespace ui
