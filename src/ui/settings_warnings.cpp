#include "ui/settings_warnings.h"

#include <cstdio>

#include <QStringList>

namespace ui {
namespace {

// Every window's settings storage reports the same damaged file: the user sees it once.
QStringList& Unshown() {
    static QStringList texts;
    return texts;
}

}  // namespace

void ReportSettingsProblem(const QString& text) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    if (!Unshown().contains(text)) Unshown().append(text);
}

QString TakeSettingsProblems() {
    const QString joined = Unshown().join(QLatin1Char('\n'));
    Unshown().clear();
    return joined;
}

}  // namespace ui
