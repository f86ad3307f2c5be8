#include "print/windows/go_page_form.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace print {
namespace {

// The dialog's fixed size: room for the spinner's frame above the OK and Cancel buttons.
constexpr QSize kDialogSize(231, 116);

}  // namespace

TGoPageForm::TGoPageForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GoPageForm"));
    setWindowTitle(QStringLiteral("Go to Page Number"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    m_pageNum = new QSpinBox(frame);
    m_pageNum->setObjectName(QStringLiteral("PageNum"));
    m_pageNum->setMinimum(1);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(m_pageNum, 1);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setFixedSize(kDialogSize);
    // The number field has the focus, so a typed number goes into it; Enter still presses OK.
    m_pageNum->setFocus();
}

void TGoPageForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The value the caller set is selected: the first digit typed replaces it.
    m_pageNum->setFocus(Qt::ActiveWindowFocusReason);
    m_pageNum->selectAll();
}

}  // namespace print
