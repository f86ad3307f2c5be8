#include "sheet/windows/sheet_box.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>

#include "sheet/windows/gezin_form.h"

namespace sheet {

TSheetBox::TSheetBox(TGezinForm& form, QWidget* parent) : QWidget(parent), m_form(form) {
    setObjectName(QStringLiteral("Box"));
    setMouseTracking(true);
    // The sheet is painted in full from the last build; nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TSheetBox::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        m_form.BoxHint(static_cast<QHelpEvent*>(e));
        return true;
    }
    return QWidget::event(e);
}

void TSheetBox::paintEvent(QPaintEvent* e) { m_form.BoxPaint(e); }

void TSheetBox::mousePressEvent(QMouseEvent* e) { m_form.BoxMouseDown(e); }

// A double click is a second press on the sheet as the first one left it.
void TSheetBox::mouseDoubleClickEvent(QMouseEvent* e) { m_form.BoxMouseDown(e); }

void TSheetBox::mouseMoveEvent(QMouseEvent* e) { m_form.BoxMouseMove(e); }

void TSheetBox::mouseReleaseEvent(QMouseEvent* e) { m_form.BoxMouseUp(e); }

void TSheetBox::contextMenuEvent(QContextMenuEvent* e) { m_form.BoxContextMenu(e); }

}  // namespace sheet
