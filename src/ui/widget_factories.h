// Small builders for the controls the dialogs make again and again: each gives a widget its
// object name (the name the settings file and the tests know it by) and the few properties that
// every use of it shares.
#pragma once

#include <initializer_list>
#include <utility>

#include <QString>

class QButtonGroup;
class QFrame;
class QLineEdit;
class QObject;
class QWidget;

namespace ui {

// `widget`, named `name` (the name its stored settings and tests know it by).
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The same text as tool tip and status-bar hint.
void SetHint(QWidget* widget, const QString& hint);

// An exclusive button group owned by `owner`, named `name`.
QButtonGroup* NamedButtonGroup(QObject* owner, const char* name);

// A line edit named `name`.
QLineEdit* NamedLineEdit(QWidget* parent, const char* name);

// A row (or, `vertical`, a column) of radio buttons in one container. Each button joins `group`
// with its tag as id and is named after the group with the tag appended ("UnitsGroup1").
QWidget* RadioRow(QWidget* parent, QButtonGroup* group,
                  std::initializer_list<std::pair<const char*, int>> buttons,
                  bool vertical = false);

// A white box with a thin black outline: a sheet of paper on screen.
QFrame* PaperFrame(QWidget* parent, const char* name);

}  // namespace ui
