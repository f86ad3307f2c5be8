// TSheetBox: the paint box inside the sheet's scroll box. It only forwards its paint, mouse,
// hint and context-menu events to the sheet window, which owns the drawing and the hit list.
#pragma once

#include <QWidget>

namespace sheet {

class TGezinForm;

class TSheetBox : public QWidget {
  public:
    TSheetBox(TGezinForm& form, QWidget* parent);

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    TGezinForm& m_form;
};

}  // namespace sheet
