// The kwartierstaat chart on paper: landscape sheets between the page set-up's margins, with
// its decorations; more generations take more sheets that fit together side by side.
#pragma once

#include "forms/chart/kwartier_chart.h"

namespace print {
class TPageRecorder;
}

namespace forms {

// Records the chart as a new landscape document of `printer`. Returns the number of pages.
int LayOutChartOnPages(const KwartierChart& chart, print::TPageRecorder& printer);

}  // namespace forms
