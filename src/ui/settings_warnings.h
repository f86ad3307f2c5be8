// Problems with the settings file that the user must learn of (defaults used, settings not
// saved, a damaged file kept aside). Each is written to stderr when it happens and kept until
// the viewer takes it to show; the command-line tools only see stderr.
#pragma once

#include <QString>

namespace ui {

void ReportSettingsProblem(const QString& text);

// The problems reported since the last call, each text once, in order, one per line; empty
// when there were none.
QString TakeSettingsProblems();

}  // namespace ui
