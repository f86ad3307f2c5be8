// A stand-in for the slide-show window until it exists: an empty child window with the menu
// "&DiaShow" and no pictures.
#pragma once

#include <QList>
#include <QMenu>
#include <QWidget>

namespace app {

class DiaFormStandIn : public QWidget {
  public:
    DiaFormStandIn(const QString&, const QString&, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("DiaForm"));
        setWindowTitle(QStringLiteral("DiaForm"));
        m_menu = new QMenu(QStringLiteral("&DiaShow"), this);
        setFocusPolicy(Qt::StrongFocus);
    }
    QMenu* DiaShowMenu() const { return m_menu; }
    QList<QAction*> ToolbarActions() const { return {}; }
    bool LoadSettings() { return true; }
    bool SaveSettings() { return true; }

  private:
    QMenu* m_menu;
};

}  // namespace app
