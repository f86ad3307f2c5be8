/*
 * Builds preconfigured Qt widgets. Parents passed in own the results through Qt's object tree, so
 * callers do not delete them.
 */
#include "ui/widget_factories.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

namespace ui {

void SetHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

QButtonGroup* NamedButtonGroup(QObject* owner, const char* name) {
    auto* group = new QButtonGroup(owner);
    group->setObjectName(QLatin1String(name));
    return group;
}

QLineEdit* NamedLineEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QWidget* RadioRow(QWidget* parent, QButtonGroup* group,
                  std::initializer_list<std::pair<const char*, int>> buttons, bool vertical) {
    auto* box = new QWidget(parent);
    auto* layout =
        new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [caption, tag] : buttons) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), box);
        // Takes the group's name as it is now, so the group must be named before this call.
        button->setObjectName(group->objectName() + QString::number(tag));
        // The group does not own the button; `box` does. Tag -1 would make Qt choose an id itself.
        group->addButton(button, tag);
        layout->addWidget(button);
    }
    // Takes up spare room, keeping the buttons together at the start.
    layout->addStretch();
    return box;
}

QFrame* PaperFrame(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    // Without this the white Window colour set below would not be painted. A plain frame draws its
    // line in WindowText, hence the black.
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(palette);
    return frame;
}

}  // namespace ui
