// The Qt application object of the commands that draw (sheet, transition): a QGuiApplication,
// since they draw into images and PDF files only. Offscreen unless QT_QPA_PLATFORM chooses
// another platform; made on first use and kept until the process ends (the commands may end it
// with std::exit).
#pragma once

namespace cli {

void EnsureGuiApplication();

}  // namespace cli
