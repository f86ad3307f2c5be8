// The Qt application object of the commands that draw: a QGuiApplication for the commands that
// draw into images (sheet, transition), a QApplication for printing (the page set-up dialog's
// load-and-store pass needs widgets). Offscreen unless QT_QPA_PLATFORM chooses another
// platform; made on first use and kept until the process ends (the commands may end it with
// std::exit).
#pragma once

namespace cli {

void EnsureGuiApplication();
void EnsureWidgetApplication();

}  // namespace cli
