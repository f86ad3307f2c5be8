// The program-wide hint switch ("Toon Hint" of the main window's file menu): off means no tool
// tip anywhere in the program. Status-bar texts are not affected.
#pragma once

namespace ui {

bool ApplicationShowHint();
void SetApplicationShowHint(bool on);

}  // namespace ui
