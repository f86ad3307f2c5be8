// Which key presses belong to the program's commands rather than to the text field or spin box
// that has the focus. A command's key acts on the subject whatever child window is in front, so
// a focused field inside a child window must not take it as its own editing key.
#pragma once

#include <QList>

class QAction;
class QKeyEvent;
class QWidget;

namespace app {

// Whether `key` is the shortcut of one of `actions` that is enabled. A shifted symbol key is
// also taken as its unshifted key with Shift ("Shift+{" is "Shift+["), as the keyboard layout
// gives it: X11 reports the symbol, the commands are bound to the key.
bool IsCommandKey(const QKeyEvent& key, const QList<QAction*>& actions);

// The actions whose shortcuts reach `widget`: its own and those of every window above it, up to
// and including `top`.
QList<QAction*> ActionsAbove(const QWidget* widget, const QWidget* top);

}  // namespace app
