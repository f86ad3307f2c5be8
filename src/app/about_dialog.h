// The about box of the help menu.
#pragma once

#include <QDialog>

namespace app {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace app
