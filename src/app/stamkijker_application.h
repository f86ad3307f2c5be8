// The application object: every exception that leaves an event handler is caught here, before
// it would cross Qt's event loop, and shown in the error box; the program goes on. Tool tips are
// shown only while the program-wide hint switch and the active window's hint rule allow them.
#pragma once

#include <functional>

#include <QApplication>

namespace app {

class StamkijkerApplication : public QApplication {
    Q_OBJECT
  public:
    StamkijkerApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The active window's hint rule (the family sheet's "Toon Hint"); none: hints allowed.
    void SetShowHintRule(std::function<bool()> rule) { m_showHintRule = std::move(rule); }

  private:
    std::function<bool()> m_showHintRule;
};

// Shows `message` of an escaped exception in the error box (engine texts are Windows-1252).
void AppEvents1Exception(const char* message);

}  // namespace app
