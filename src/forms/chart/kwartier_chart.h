// The kwartierstaat chart: the subject's ancestors as boxes, one row per generation with the
// subject at the bottom, each box with name, years and Kekulé number. One drawing function
// serves the screen, a picture and the printer.
#pragma once

#include <cstdint>
#include <vector>

#include <QRectF>
#include <QString>

#include "family/family.h"

class QPainter;

namespace forms {

// The generations a chart shows: at least, at most and by default.
constexpr int kChartLeastGenerations = 3;
constexpr int kChartMostGenerations = 6;
constexpr int kChartDefaultGenerations = 5;

// A known ancestor at a Kekulé number (the subject 1, the father of n 2n, the mother 2n + 1).
struct ChartBox {
    uint64_t kekule = 0;
    int person = 0;
    QString name;     // the full name
    QString years;    // "1650-1712", "* 1650", "† 1712" or ""
    QString surname;  // with its prefix: "van Dijk", for a box too narrow for the full name
};

struct KwartierChart {
    int generations = kChartDefaultGenerations;
    std::vector<ChartBox> boxes;  // in Kekulé order, known persons only
};

// The chart of `person` over `generations` (clamped to the chart's range). A person who is
// their own ancestor ends the line there; an unknown person gives an empty chart.
KwartierChart MakeKwartierChart(const family::Family& family, int person, int generations);

// The rectangle of the box at `kekule` when the whole chart fills `area`: generation g (the
// subject 0) is row g from the bottom, split in 2^g equal slots.
QRectF ChartBoxRect(uint64_t kekule, int generations, const QRectF& area);

// Draws the chart into `area` of `painter`: lines from each box to its parents, the boxes, and an
// empty frame for each unknown kwartier whose child is known. Given a `visible` rectangle, only
// what reaches into it is drawn.
void DrawKwartierChart(QPainter& painter, const QRectF& area, const KwartierChart& chart,
                       const QRectF& visible = QRectF());

// The person whose box holds `point`, 0 for none.
int ChartPersonAt(const KwartierChart& chart, const QRectF& area, const QPointF& point);

// The chart's sheets on paper: charts of up to five generations fit one sheet; more
// generations take two sheets side by side, the father's half and the mother's.
int ChartSheetCount(int generations);
// Draws sheet `sheet` (from 0) of the chart into `page`.
void DrawChartSheet(QPainter& painter, const QRectF& page, const KwartierChart& chart, int sheet);

}  // namespace forms
