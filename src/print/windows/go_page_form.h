// TGoPageForm: the preview's "Go to Page Number" dialog, a page number spinner with OK and
// Cancel.
#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace print {

class TGoPageForm : public QDialog {
    Q_OBJECT

  public:
    explicit TGoPageForm(QWidget* parent = nullptr);

    // "PageNum": minimum 1; its caller sets the maximum and the value.
    QSpinBox* PageNum() const { return m_pageNum; }
    QPushButton* OKBtn() const { return m_ok; }
    QPushButton* CancelBtn() const { return m_cancel; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QSpinBox* m_pageNum;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace print
