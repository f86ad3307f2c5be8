// The Qt application object of the commands that draw (sheet, transition): a QGuiApplication on
// the offscreen platform unless QT_QPA_PLATFORM chooses another, made on first use.
#pragma once

namespace cli {

void EnsureGuiApplication();

}  // namespace cli
