// The program's message boxes: one OK button, Dutch texts. A box asked for while a window draws
// on screen opens once the drawing is over (the call returns at once then).
#pragma once

#include <string>

#include <QString>

class QWidget;

namespace ui {

// The error box of everything that escapes a command: "Er is iets misgegaan:", a line break and
// the message.
void ShowErrorBox(QWidget* parent, const QString& message);
// A plain error box with `text` (for example "Kan Korvel bestanden niet openen").
void ShowErrorMessage(QWidget* parent, const QString& text);
// An information box with `text` (a summary at the end of a command).
void ShowInformation(QWidget* parent, const QString& text);
// A warning box with `text`.
void ShowWarning(QWidget* parent, const QString& text);

// The "Program halted." box of an engine error: the engine's Windows-1252 message cut to 255
// characters, its CR LF breaks as lines. It returns once the box is answered, so the caller can
// end the program; it is never called while a window draws (the halt waits for the drawing).
void ShowProgramHalted(const std::string& ansiMessage);

}  // namespace ui
