/*
 * Keeps the switch in one process-wide flag that starts on.
 */
#include "ui/hints.h"

namespace ui {
namespace {
bool g_showHint = true;
}

bool ApplicationShowHint() { return g_showHint; }
void SetApplicationShowHint(bool on) { g_showHint = on; }

}  // namespace ui
