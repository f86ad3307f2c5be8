// A message box would wait for the user and block a test. While a MessageBoxCatcher lives, every
// message box the program shows is recorded (its kind and text) and answered with OK as soon as
// its own event loop runs, as a user reading it and pressing Enter would.
#pragma once

#include <vector>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace testing_support {

enum class BoxKind { Error, Warning, Other };

struct ShownBox {
    BoxKind kind;
    QString text;
    QString title;
};

class MessageBoxCatcher : public QObject {
  public:
    MessageBoxCatcher() { QApplication::instance()->installEventFilter(this); }
    ~MessageBoxCatcher() override { QApplication::instance()->removeEventFilter(this); }
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<ShownBox>& Boxes() const { return m_boxes; }
    QStringList Texts() const {
        QStringList texts;
        for (const ShownBox& b : m_boxes) texts << b.text;
        return texts;
    }
    // The text of the last box shown, empty when none was.
    QString LastText() const { return m_boxes.empty() ? QString() : m_boxes.back().text; }
    void Clear() { m_boxes.clear(); }
    // A box the program did not show itself (a test's own record of a reported problem).
    void Add(BoxKind kind, const QString& text) { m_boxes.push_back({kind, text, {}}); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched); box != nullptr) {
                const QMessageBox::Icon icon = box->icon();
                m_boxes.push_back({icon == QMessageBox::Critical  ? BoxKind::Error
                                   : icon == QMessageBox::Warning ? BoxKind::Warning
                                                                  : BoxKind::Other,
                                   box->text(), box->windowTitle()});
                // Closing it here, inside show(), would leave exec() waiting for ever: the answer
                // comes once the box's event loop runs.
                QMetaObject::invokeMethod(
                    box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
                // Once it is gone, the window that was active before gets the keys again, as a
                // window manager gives them back.
                QPointer<QWidget> before = QApplication::activeWindow();
                connect(box, &QObject::destroyed, this, [before] {
                    if (before) QApplication::setActiveWindow(before);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::vector<ShownBox> m_boxes;
};

}  // namespace testing_support
